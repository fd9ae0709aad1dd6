// One-finger drag.
#include "input/gestures/pan_gesture.h"

#include <glm/geometric.hpp>

namespace Corvane::InputGestures {

void PanGesture::ProcessTouches(const Touches& touches) {
    switch (_state) {
        case State::Ready:
            // With several fingers down the gesture stays Ready, so lifting all but one can start
            // a pan with the finger that is left.
            if (touches.size() == 1) {
                if (!IsInputEnabled()) {
                    _state = State::Failed;
                    break;
                }
                _trackedId = touches[0].Id;
                _beginPosition = _previousPosition = touches[0].Position;
                _state = State::Recognizing;
            }
            break;
        case State::Recognizing: {
            const InputGesturesTouch* touch = FindTouchById(touches, _trackedId);
            if (touch == nullptr || touches.size() != 1 || !IsInputEnabled()) {
                _state = State::Failed;
                break;
            }
            // The previous position is still the start point here, so subscribers see the whole
            // distance covered: 12 pixels if the finger is 12 away. The first dragging event comes
            // a frame later at the earliest.
            if (glm::distance(_beginPosition, touch->Position) > _minPanDistancePixels) {
                _currentPosition = touch->Position;
                _state = State::RecognizedAndRecognizing;
                GestureRecognizedEvent.Raise(*this);
            }
            break;
        }
        case State::RecognizedAndRecognizing: {
            const InputGesturesTouch* touch = FindTouchById(touches, _trackedId);
            if (touch != nullptr && touches.size() == 1) {
                if (!IsInputEnabled()) {
                    Complete();
                    break;
                }
                _previousPosition = _currentPosition;
                _currentPosition = touch->Position;
                // Raised each frame the drag goes on, even for a resting finger, when previous and
                // current are equal.
                GestureDraggingEvent.Raise(*this);
            } else {
                Complete();
            }
            break;
        }
        case State::Recognized:
        case State::Failed:
            break;
    }
    // Runs after the switch, so a finger lifted before the threshold fails above and is back to
    // Ready within the same call.
    AbstractGesture::ProcessTouches(touches);
}

void PanGesture::Complete() {
    // Set before the event, so subscribers see the drag as over. A finger still down may start a
    // new pan next frame, measured from where it is then; if the veto still holds, that frame
    // fails it instead.
    _state = State::Ready;
    GestureCompleteEvent.Raise(*this);
}

}  // namespace Corvane::InputGestures
