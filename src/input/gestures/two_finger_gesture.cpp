// Two-finger tracking shared by the twist and the pinch.
#include "input/gestures/two_finger_gesture.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/input/screen.h"

namespace Corvane::InputGestures {

// Runs the whole state machine for the derived gestures, which supply the threshold, the centre
// and the events through the virtual hooks. Recognizing ends in failure when a finger is lost or
// added; after recognition the same change completes the gesture.
void TwoFingerGesture::ProcessTouches(const Touches& touches) {
    switch (_state) {
        case State::Ready:
            // Two fingers that land too close leave the state Ready, so tracking can still start
            // once they have moved apart.
            if (touches.size() == 2 &&
                glm::distance(touches[0].Position, touches[1].Position) >= MinDistanceBetweenTouchesPixels) {
                if (!IsInputEnabled()) {
                    _state = State::Failed;
                    break;
                }
                for (int i = 0; i < 2; ++i) {
                    _trackedId[i] = touches[i].Id;
                    _beginPositionPixels[i] = _previousPositionPixels[i] = _currentPositionPixels[i] = touches[i].Position;
                }
                // The hook runs after the positions are stored because the pinch measures its
                // starting distance from them.
                OnTrackingStarted();
                _state = State::Recognizing;
            }
            break;
        case State::Recognizing: {
            Pair positions{};
            if (!FindTracked(touches, positions) || touches.size() != 2 ||
                (VetoWhileRecognizing() && !IsInputEnabled())) {
                _state = State::Failed;
                break;
            }
            // The threshold compares the fingers as they are now with where they began.
            const Pair previous = _currentPositionPixels;
            _currentPositionPixels = positions;
            if (ThresholdPassed()) {
                // ThresholdPassed needed the new positions in place. Putting the old ones back
                // lets UpdatePositions move them into previous; otherwise previous would equal
                // current, and the first drag would report no change.
                _currentPositionPixels = previous;
                _state = State::RecognizedAndRecognizing;
                UpdatePositions(positions);
                RaiseRecognized();
                // Recognition and the first drag are raised in the same frame, with the same
                // positions and centre.
                RaiseDragging();
            }
            break;
        }
        case State::RecognizedAndRecognizing: {
            Pair positions{};
            if (FindTracked(touches, positions) && touches.size() == 2) {
                UpdatePositions(positions);
                RaiseDragging();
            } else {
                // Positions and centre keep the values of the last drag for the completion
                // handlers.
                _state = State::Ready;
                RaiseComplete();
            }
            break;
        }
        case State::Recognized:
        case State::Failed:
            break;
    }
    AbstractGesture::ProcessTouches(touches);
}

// On false, positions may be half filled, so callers use it only after true.
bool TwoFingerGesture::FindTracked(const Touches& touches, Pair& positions) const {
    for (int i = 0; i < 2; ++i) {
        const InputGesturesTouch* touch = FindTouchById(touches, _trackedId[i]);
        if (touch == nullptr) {
            return false;
        }
        positions[i] = touch->Position;
    }
    return true;
}

// The old current pair must be saved before it is overwritten, and UpdateCenter comes last because
// it compares both pairs.
void TwoFingerGesture::UpdatePositions(const Pair& positions) {
    _previousPositionPixels = _currentPositionPixels;
    _currentPositionPixels = positions;
    UpdateCenter();
}

// A width of 1920 allows x from 0 to 1919. std::clamp needs an upper bound not below the lower
// one, so both screen sides must be at least 1.
glm::vec2 TwoFingerGesture::ClampToScreen(glm::vec2 point) {
    const float maxX = static_cast<float>(Engine::Screen::Width() - 1);
    const float maxY = static_cast<float>(Engine::Screen::Height() - 1);
    return {std::clamp(point.x, 0.0f, maxX), std::clamp(point.y, 0.0f, maxY)};
}

}  // namespace Corvane::InputGestures
