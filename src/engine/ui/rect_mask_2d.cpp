// Clip rectangles of masks and the ray-cast test against them.
#include "engine/ui/rect_mask_2d.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/scene/game_object.h"
#include "engine/ui/component_kinds.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

// Clips by screen-aligned boxes. ClipRect boxes the world corners, so a rotated mask clips to its
// bounding box, and IsVisibleAt tests a point against each active mask from the object up to the
// root.
Engine::Rect RectMask2D::ClipRect() const {
    const RectTransform* rect = RectOf(*GetGameObject());
    if (rect == nullptr) {
        return {};
    }
    const auto corners = rect->GetWorldCorners();
    // Starting from a real corner, not zero, keeps the origin out of the box.
    glm::vec2 low(corners[0]), high(corners[0]);
    for (const glm::vec3& corner : corners) {
        low = glm::min(low, glm::vec2(corner));
        high = glm::max(high, glm::vec2(corner));
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Engine::Rect RectMask2D::Intersect(const Engine::Rect& a, const Engine::Rect& b) {
    const float left = std::max(a.xMin(), b.xMin());
    const float bottom = std::max(a.yMin(), b.yMin());
    const float right = std::min(a.xMax(), b.xMax());
    const float top = std::min(a.yMax(), b.yMax());
    // Rectangles that only share an edge count as not meeting. Spans 0 to 100 and 60 to 160
    // overlap from 60 to 100.
    if (right <= left || top <= bottom) {
        return {left, bottom, 0.0f, 0.0f};
    }
    return {left, bottom, right - left, top - bottom};
}

bool RectMask2D::IsVisibleAt(const GameObject& object, glm::vec2 screenPoint) {
    // By index: this runs for every graphic of every ray cast and must not allocate.
    for (const Transform* at = object.GetTransform(); at != nullptr; at = at->Parent()) {
        const GameObject* holder = at->GetGameObject();
        for (std::size_t i = 0; i < holder->ComponentCount(); ++i) {
            auto* mask = As<RectMask2D>(holder->GetComponentAt(i));
            // The clip rectangle is tested last because computing it syncs the mask's whole parent
            // chain.
            if (mask != nullptr && mask->IsActiveAndEnabled() && !mask->ClipRect().Contains(screenPoint)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace Engine::UI
