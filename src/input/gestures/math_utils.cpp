// Small shared geometry.
#include "input/gestures/math_utils.h"

#include <glm/geometric.hpp>

#include "engine/input/screen.h"
#include "engine/scene/math.h"

namespace Corvane {

namespace {

glm::vec2 NormalizeOrZero(glm::vec2 v) {
    const float length = glm::length(v);
    // A vector too short to have a usable direction becomes zero. A line built from one gives a
    // zero denominator in the intersection below, so it meets nothing.
    return length < Engine::Math::kNormalizeEpsilon ? glm::vec2(0.0f) : v / length;
}

}  // namespace

MathUtils::Line2D::Line2D(glm::vec2 lineOrigin, glm::vec2 lineDirection)
    : origin(lineOrigin), direction(NormalizeOrZero(lineDirection)) {}

bool MathUtils::LineLineIntersection2D(const Line2D& line0, const Line2D& line1, glm::vec2& intersection) {
    float t0 = 0.0f;
    float t1 = 0.0f;
    return LineLineIntersection2D(line0, line1, intersection, t0, t1);
}

bool MathUtils::LineLineIntersection2D(const Line2D& line0, const Line2D& line1, glm::vec2& intersection,
                                       float& parameterOnRay0, float& parameterOnRay1) {
    const glm::vec2 o0 = line0.origin;
    const glm::vec2 d0 = line0.direction;
    const glm::vec2 o1 = line1.origin;
    const glm::vec2 d1 = line1.direction;
    // The 2D cross product of the directions. As built they have unit length, so this is the sine
    // of the angle between the lines, and the threshold is in effect an angle.
    const float den = d1.x * d0.y - d1.y * d0.x;
    if (den > -_floatThreshold && den < _floatThreshold) {
        return false;
    }
    // Example: origin (0, 0) along (1, 0) and origin (3, -2) along (0, 1) give den = -1, t0 = 3
    // and a second parameter of 2, meeting at (3, 0). The lines run both ways, so a parameter is
    // negative when the meeting point lies behind its origin.
    const float t0 = ((o1.y - o0.y) * d1.x - (o1.x - o0.x) * d1.y) / den;
    intersection = o0 + d0 * t0;
    parameterOnRay0 = t0;
    parameterOnRay1 = ((o1.y - o0.y) * d0.x - (o1.x - o0.x) * d0.y) / den;
    return true;
}

glm::vec3 MathUtils::RotatePointAround(glm::vec3 point, glm::vec3 pivot, glm::vec3 axisDirection, float angleDegrees) {
    // The rotation turns about the origin, so the pivot is subtracted first and added back
    // afterwards.
    return Engine::Math::AngleAxis(angleDegrees, axisDirection) * (point - pivot) + pivot;
}

bool MathUtils::TestPlanesPoint(std::span<const Engine::Plane> planes, glm::vec3 point) {
    for (const Engine::Plane& plane : planes) {
        // A point exactly on a plane counts as outside. With no planes the answer is true.
        if (glm::dot(plane.normal, point) + plane.distance <= 0.0f) {
            return false;
        }
    }
    return true;
}

glm::vec3 MathUtils::ScreenCenter() {
    return {Engine::Screen::Width() / 2.0f, 0.0f, Engine::Screen::Height() / 2.0f};
}

glm::vec2 MathUtils::ScreenCenter2D() {
    return {Engine::Screen::Width() / 2.0f, Engine::Screen::Height() / 2.0f};
}

}  // namespace Corvane
