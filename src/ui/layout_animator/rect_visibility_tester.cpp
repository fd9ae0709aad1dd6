#include "ui/layout_animator/rect_visibility_tester.h"

#include "engine/ui/rect_transform.h"

namespace Utils::LayoutAnimator::Utils {

RectVisibilityTester::RectVisibilityTester(const Engine::UI::RectTransform& viewport,
                                           const Engine::UI::RectTransform& layoutParent, float tolerance)
    : _tolerance(tolerance) {
    const std::array<glm::vec3, 4> world = viewport.GetWorldCorners();
    for (std::size_t i = 0; i < world.size(); ++i) {
        _viewportCorners[i] = layoutParent.WorldToLocal(world[i]);
    }
    _bounds = {_viewportCorners[0].x - tolerance, _viewportCorners[0].y - tolerance,
               _viewportCorners[2].x + tolerance, _viewportCorners[2].y + tolerance};
}

bool RectVisibilityTester::IsVisible(const Engine::UI::RectTransform& element) {
    // Where the layout put the entry's pivot in its parent's space; the anchored position alone
    // would only be that when the container's pivot sits on the entry's anchor.
    const glm::vec3 at = element.LayoutLocalPosition();
    const Engine::Rect rect = element.GetRect();
    const float xMin = at.x + rect.xMin();
    const float xMax = at.x + rect.xMax();
    const float yMin = at.y + rect.yMin();
    const float yMax = at.y + rect.yMax();
    _rectCorners = {glm::vec3(xMin, yMin, 0.0f), glm::vec3(xMin, yMax, 0.0f), glm::vec3(xMax, yMax, 0.0f),
                    glm::vec3(xMax, yMin, 0.0f)};

    const bool acrossX = InsideX(xMin) || InsideX(xMax) || (xMin < _bounds[0] && xMax >= _bounds[2]);
    const bool acrossY = InsideY(yMin) || InsideY(yMax) || (yMin < _bounds[1] && yMax >= _bounds[3]);
    return acrossX && acrossY;
}

}  // namespace Utils::LayoutAnimator::Utils
