// Small geometry the gestures and the camera share: 2D line intersection, turning a point about an
// axis, a point inside a set of planes, and the screen's centre.
#pragma once

#include <span>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/plane.h"

namespace Corvane {

class MathUtils {
public:
    MathUtils() = delete;

    // A 2D line through an origin along a direction; the direction is normalised when it is built.
    struct Line2D {
        glm::vec2 origin{0.0f};
        glm::vec2 direction{1.0f, 0.0f};

        Line2D() = default;
        Line2D(glm::vec2 lineOrigin, glm::vec2 lineDirection);
    };

    // Lines closer to parallel than this do not meet.
    static constexpr float _floatThreshold = 0.0001f;

    // False, with the outputs untouched, when the lines are (nearly) parallel.
    static bool LineLineIntersection2D(const Line2D& line0, const Line2D& line1, glm::vec2& intersection);
    // Also the distances along each line's direction to the meeting point.
    static bool LineLineIntersection2D(const Line2D& line0, const Line2D& line1, glm::vec2& intersection,
                                       float& parameterOnRay0, float& parameterOnRay1);

    static glm::vec3 RotatePointAround(glm::vec3 point, glm::vec3 pivot, glm::vec3 axisDirection, float angleDegrees);
    // True when the point is on the positive side of every plane.
    static bool TestPlanesPoint(std::span<const Engine::Plane> planes, glm::vec3 point);

    // (width / 2, 0, height / 2): the centre on the ground-like x-z layout the camera code uses.
    static glm::vec3 ScreenCenter();
    static glm::vec2 ScreenCenter2D();
};

}  // namespace Corvane
