// Whether a list entry's rectangle shows in the list's viewport, tested in the layout container's
// local space so that one conversion of the viewport serves every entry of a frame.
//
// The bounds are the viewport's bottom-left and top-right corners widened by the tolerance on every
// side. An entry shows when one of its corners lies inside them (minimum included, maximum excluded,
// on both axes), or when it reaches across them on an axis: an entry taller than the view that
// covers it is on screen although all four of its corners are off it.
#pragma once

#include <array>
#include <glm/vec3.hpp>

namespace Engine::UI {
class RectTransform;
}

namespace Utils::LayoutAnimator::Utils {

class RectVisibilityTester {
public:
    // The entries tested later must be children of layoutParent.
    RectVisibilityTester(const Engine::UI::RectTransform& viewport,
                         const Engine::UI::RectTransform& layoutParent, float tolerance);

    bool IsVisible(const Engine::UI::RectTransform& element);

    // x minimum, y minimum, x maximum, y maximum, in the layout container's local space.
    const std::array<float, 4>& Bounds() const { return _bounds; }
    float Tolerance() const { return _tolerance; }

private:
    bool InsideX(float x) const { return x >= _bounds[0] && x < _bounds[2]; }
    bool InsideY(float y) const { return y >= _bounds[1] && y < _bounds[3]; }

    // The corners of the entry tested last: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> _rectCorners{};
    // The viewport's corners in the layout container's local space, in the same order.
    std::array<glm::vec3, 4> _viewportCorners{};
    std::array<float, 4> _bounds{};
    float _tolerance = 0.0f;
};

}  // namespace Utils::LayoutAnimator::Utils
