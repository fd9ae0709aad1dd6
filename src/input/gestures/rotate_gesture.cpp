// Two-finger twist.
#include "input/gestures/rotate_gesture.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "input/gestures/math_utils.h"

namespace Corvane::InputGestures {

namespace {

glm::vec2 FingerVector(const TwoFingerGesture::Pair& fingers) {
    return fingers[1] - fingers[0];
}

}  // namespace

// The cross product gives the sign and the dot product tells acute from obtuse, so atan2 covers
// the full turn: from (1, 0) to (0, 1) they are 1 and 0, giving 90. A vector of almost no length
// has no direction and yields 0.
float RotateGesture::SignedAngle2D(glm::vec2 from, glm::vec2 to) {
    if (glm::length(from) < 1e-5f || glm::length(to) < 1e-5f) {
        return 0.0f;
    }
    const float cross = from.x * to.y - from.y * to.x;
    return glm::degrees(std::atan2(cross, glm::dot(from, to)));
}

// Measuring from the current line back to the first makes a counter-clockwise twist of 30 degrees
// read as -30.
float RotateGesture::RotateAngleDegrees() const {
    return SignedAngle2D(FingerVector(_currentPositionPixels), FingerVector(_beginPositionPixels));
}

float RotateGesture::RotateDeltaAngleDegrees() const {
    return SignedAngle2D(FingerVector(_currentPositionPixels), FingerVector(_previousPositionPixels));
}

bool RotateGesture::ThresholdPassed() const {
    return std::abs(SignedAngle2D(FingerVector(_currentPositionPixels), FingerVector(_beginPositionPixels))) >
           MinAngleChange;
}

void RotateGesture::UpdateCenter() {
    const MathUtils::Line2D previous(_previousPositionPixels[0], FingerVector(_previousPositionPixels));
    const MathUtils::Line2D current(_currentPositionPixels[0], FingerVector(_currentPositionPixels));
    // The intersection goes into a local, so the last centre stands when the lines do not meet.
    glm::vec2 meeting = _centerPositionPixels;
    if (MathUtils::LineLineIntersection2D(previous, current, meeting)) {
        _centerPositionPixels = meeting;
    }
    // Nearly parallel lines can meet far outside the screen.
    _centerPositionPixels = ClampToScreen(_centerPositionPixels);
}

}  // namespace Corvane::InputGestures
