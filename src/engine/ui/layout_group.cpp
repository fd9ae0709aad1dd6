// What every layout group shares.
#include "engine/ui/layout_group.h"

#include "engine/ui/component_kinds.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

// Supplies the steps concrete groups build on: finding the children, turning an anchor into
// fractions and pinning a child. AlignmentFraction depends on TextAnchor being declared row by
// row: MiddleRight is 5, giving (1, 0.5).
glm::vec2 AlignmentFraction(TextAnchor anchor) {
    int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

void LayoutGroup::CollectChildren(std::vector<RectTransform*>& out) const {
    out.clear();
    const Transform* transform = GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i) {
        GameObject* child = transform->GetChild(i)->GetGameObject();
        if (!child->ActiveSelf()) {
            continue;
        }
        if (auto* rect = RectOf(*child)) {
            out.push_back(rect);
        }
    }
}

void LayoutGroup::PlaceAt(RectTransform& child, float x, float y) {
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    glm::vec2 size = child.SizeDelta();
    glm::vec2 pivot = child.Pivot();
    // Anchored y runs up, hence the minus. A 100 by 40 child with a centred pivot placed at (10,
    // 20) gets (60, -40).
    child.SetAnchoredPosition({x + pivot.x * size.x, -(y + (1.0f - pivot.y) * size.y)});
}

RectTransform* LayoutGroup::OwnRect() const {
    return RectOf(*GetGameObject());
}

}  // namespace Engine::UI
