#include "ui/helpers/fit_in_parent_behaviour.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"

void FitInParentBehaviour::LateUpdate() {
    auto* rect = GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    Engine::UI::RectTransform* parent = rect != nullptr ? rect->ParentRect() : nullptr;
    if (parent == nullptr) {
        return;
    }
    const glm::vec2 own = rect->Size();
    const glm::vec2 room = parent->Size() - 2.0f * Margin;
    if (own.x <= 0.0f || own.y <= 0.0f || room.x <= 0.0f || room.y <= 0.0f) {
        return;
    }
    const float scale = std::min({1.0f, room.x / own.x, room.y / own.y});
    if (scale != _applied) {
        _applied = scale;
        GetTransform()->SetLocalScale(glm::vec3(scale, scale, 1.0f));
    }
}
