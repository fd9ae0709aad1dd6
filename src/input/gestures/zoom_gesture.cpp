// Two-finger pinch.
#include "input/gestures/zoom_gesture.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace Corvane::InputGestures {

namespace {

float Spread(const TwoFingerGesture::Pair& fingers) {
    return glm::distance(fingers[0], fingers[1]);
}

// A ratio of two finger distances; fingers that met leave the zoom where it is.
float Ratio(float numerator, float denominator) {
    return denominator > 0.0f ? numerator / denominator : 1.0f;
}

}  // namespace

float ZoomGesture::ZoomFactor() const {
    return Ratio(Spread(_currentPositionPixels), _beginDistancePixels);
}

float ZoomGesture::ZoomDeltaFactor() const {
    return Ratio(Spread(_currentPositionPixels), Spread(_previousPositionPixels));
}

void ZoomGesture::OnTrackingStarted() {
    _beginDistancePixels = Spread(_beginPositionPixels);
}

// The absolute change lets spreading and pinching both qualify: from 100 pixels, 111 or 89 passes
// a minimum of 10.
bool ZoomGesture::ThresholdPassed() const {
    return std::abs(Spread(_currentPositionPixels) - _beginDistancePixels) > _minDistanceChangePixels;
}

// Finds the point that divides the finger line in the same proportion in both frames. With the
// current fingers at 0 and 100 and the previous ones projected to 20 and 80, a is 20, b is 80 and
// d is 40, so the centre lies at 100 * 20 / 40 = 50. If the first finger stayed still, a is 0 and
// the centre is that finger.
void ZoomGesture::UpdateCenter() {
    const glm::vec2 c0 = _currentPositionPixels[0];
    const glm::vec2 v = _currentPositionPixels[1] - c0;
    const float m = glm::length(v);
    if (m < 0.001f) {
        _centerPositionPixels = c0;
        return;
    }
    const glm::vec2 u = v / m;
    const float a = glm::dot(u, _previousPositionPixels[0] - c0);
    const float b = glm::dot(u, _previousPositionPixels[1] - c0);
    const float d = m + a - b;
    // The finger distance did not change, so no single point is fixed; the last centre stays.
    if (std::abs(d) < 0.001f) {
        return;
    }
    _centerPositionPixels = ClampToScreen(c0 + u * (m * a / d));
}

}  // namespace Corvane::InputGestures
