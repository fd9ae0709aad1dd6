// Combining nested interaction groups.
#include "engine/ui/canvas_group.h"

#include "engine/scene/math.h"
#include "engine/ui/component_kinds.h"

namespace Engine::UI {

namespace {

// Calls visit(group) for every counting group from object upwards; stops after one that ignores its
// parents, or when visit returns false.
template <typename Visit>
void WalkGroups(const GameObject& object, Visit visit) {
    for (const Transform* at = object.GetTransform(); at != nullptr; at = at->Parent()) {
        bool stop = false;
        // By index: this runs for every graphic of every ray cast and must not allocate.
        const GameObject* holder = at->GetGameObject();
        for (std::size_t i = 0; i < holder->ComponentCount(); ++i) {
            auto* group = As<CanvasGroup>(holder->GetComponentAt(i));
            if (group == nullptr || !group->IsActiveAndEnabled()) {
                continue;
            }
            if (!visit(*group)) {
                return;
            }
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) {
            return;
        }
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = Math::Clamp01(alpha);
}

float CanvasGroup::CombinedAlpha(const GameObject& object) {
    float alpha = 1.0f;
    WalkGroups(object, [&](const CanvasGroup& group) {
        alpha *= group.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& group) {
        allowed = group.Interactable();
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& group) {
        allowed = group.BlocksRaycasts();
        return allowed;
    });
    return allowed;
}

}  // namespace Engine::UI
