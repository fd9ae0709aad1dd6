#include "ui/helpers/fit_in_parent_behaviour.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"

namespace {

// Below this a window would be unreadable anyway; a parent with no room yet (laid out later) gets it.
constexpr float kSmallestScale = 0.25f;

}  // namespace

void FitInParentBehaviour::Fit() {
    auto* rect = GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    Engine::UI::RectTransform* parent = rect != nullptr ? rect->ParentRect() : nullptr;
    if (parent == nullptr) {
        return;
    }
    const glm::vec2 own = rect->Size();
    const glm::vec2 room = parent->Size() - glm::vec2(2.0f * Margin);
    float scale = 1.0f;
    if (own.x > 0.0f && own.y > 0.0f && room.x > 0.0f && room.y > 0.0f) {
        scale = std::clamp(std::min(room.x / own.x, room.y / own.y), kSmallestScale, 1.0f);
    }
    if (scale != _scale || GetTransform()->LocalScale().x != scale) {
        _scale = scale;
        GetTransform()->SetLocalScale({scale, scale, 1.0f});
    }
}
