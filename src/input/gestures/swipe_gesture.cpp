// One-finger directional flick.
#include "input/gestures/swipe_gesture.h"

#include <glm/geometric.hpp>

#include "engine/scene/time.h"

namespace Corvane::InputGestures {

// The vectors have length 1, which lets ProcessTouches read the dot product with the normalised
// travel as a cosine. Y grows upwards here. A value outside the enum falls through to
// left-to-right.
glm::vec2 SwipeGesture::DirectionVector(Direction direction) {
    switch (direction) {
        case Direction::FromLeftToRight:
            return {1.0f, 0.0f};
        case Direction::FromRightToLeft:
            return {-1.0f, 0.0f};
        case Direction::FromUpToDown:
            return {0.0f, -1.0f};
        case Direction::FromDownToUp:
            return {0.0f, 1.0f};
    }
    return {1.0f, 0.0f};
}

void SwipeGesture::ProcessTouches(const Touches& touches) {
    const auto now = static_cast<float>(Engine::Time::TimeSinceStart());
    switch (_state) {
        case State::Ready:
            if (touches.size() == 1) {
                if (!IsInputEnabled()) {
                    _state = State::Failed;
                    break;
                }
                _trackedId = touches[0].Id;
                _beginPosition = touches[0].Position;
                _beginTime = now;
                _state = State::Recognizing;
            }
            break;
        case State::Recognizing: {
            const InputGesturesTouch* touch = FindTouchById(touches, _trackedId);
            // A second finger ends the attempt just as lifting the tracked one does.
            if (touch == nullptr || touches.size() != 1) {
                _state = State::Failed;
                break;
            }
            const glm::vec2 travel = touch->Position - _beginPosition;
            const float distance = glm::length(travel);
            // Passing a minimum of zero or more also guarantees a non-zero length for the division
            // below.
            if (distance > _minSwipeDistancePixels) {
                // For left-to-right, a travel of (30, 10) gives a cosine of about 0.95 and passes,
                // while (30, 30) gives about 0.71 and fails for good.
                if (glm::dot(travel / distance, DirectionVector(SwipeDirection)) < MinSwipeAngleCos) {
                    _state = State::Failed;
                    break;
                }
                const float elapsed = now - _beginTime;
                // This is the average speed since the finger went down: 50 pixels in 0.5 seconds
                // is 100 per second. Too slow leaves the state alone, so the next frame tests
                // again. A zero elapsed time counts as fast enough and avoids the division.
                if (elapsed <= 0.0f || distance / elapsed >= _minSwipeSpeedPixelsPerSecond) {
                    _currentPosition = touch->Position;
                    _state = State::RecognizedAndRecognizing;
                    GestureRecognizedEvent.Raise(*this);
                }
            }
            break;
        }
        case State::RecognizedAndRecognizing: {
            const InputGesturesTouch* touch = FindTouchById(touches, _trackedId);
            if (touch != nullptr && touches.size() == 1) {
                _currentPosition = touch->Position;
                GestureDraggingEvent.Raise(*this);
            } else {
                // _currentPosition is left as the last drag set it, so completion handlers read
                // that position and not the one of the frame that ended the swipe.
                _state = State::Ready;
                GestureCompleteEvent.Raise(*this);
            }
            break;
        }
        case State::Recognized:
        case State::Failed:
            break;
    }
    AbstractGesture::ProcessTouches(touches);
}

}  // namespace Corvane::InputGestures
