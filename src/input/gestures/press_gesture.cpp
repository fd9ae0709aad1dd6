// Taps and multi-taps.
#include "input/gestures/press_gesture.h"

#include <glm/geometric.hpp>

#include "engine/scene/time.h"

namespace Corvane::InputGestures {

// While Recognizing, _trackedId splits the state in two: a valid id means a finger is down and
// StepPressed runs, InvalidId means a pause between presses and StepWaiting runs. Starting takes
// exactly one touch, so two fingers landing together leave the gesture Ready.
void PressGesture::ProcessTouches(const Touches& touches) {
    const auto now = static_cast<float>(Engine::Time::TimeSinceStart());
    switch (_state) {
        case State::Ready:
            if (touches.size() == 1) {
                if (!IsInputEnabled()) {
                    _state = State::Failed;
                    break;
                }
                Track(touches[0], now, true);
                _state = State::Recognizing;
            }
            break;
        case State::Recognizing:
            if (!IsInputEnabled()) {
                _state = State::Failed;
            } else if (_trackedId == InputGesturesTouch::InvalidId) {
                StepWaiting(touches, now);
            } else {
                StepPressed(touches, now);
            }
            break;
        case State::RecognizedAndRecognizing:
        case State::Recognized:
        case State::Failed:
            break;
    }
    AbstractGesture::ProcessTouches(touches);
}

// A restart makes this touch the first press of a new sequence. Without it _beginPosition and
// _pressCount stay, so later presses are still measured from where the first went down.
void PressGesture::Track(const InputGesturesTouch& touch, float now, bool restart) {
    _trackedId = touch.Id;
    _beginTime = now;
    if (restart) {
        _beginPosition = touch.Position;
        _pressCount = 0;
    }
}

// Between two presses: the next finger must come down soon enough and close enough.
void PressGesture::StepWaiting(const Touches& touches, float now) {
    const float elapsed = now - _beginTime;
    if (touches.size() == 1) {
        if (elapsed > MaxPauseTime) {
            // A lone finger found after the pause ran out becomes press one of a new sequence;
            // without one the gesture fails below.
            Track(touches[0], now, true);
        } else if (glm::distance(touches[0].Position, _beginPosition) <= _maxPressDistancePixels) {
            Track(touches[0], now, false);
        } else {
            _state = State::Failed;
        }
    } else if (elapsed > MaxPauseTime) {
        _state = State::Failed;
    }
}

// A finger is pressing: it must not wander, and it must be lifted within the press time.
void PressGesture::StepPressed(const Touches& touches, float now) {
    if (const InputGesturesTouch* touch = FindTouchById(touches, _trackedId)) {
        if (glm::distance(touch->Position, _beginPosition) > _maxPressDistancePixels) {
            _state = State::Failed;
        }
        // The hold time is not looked at while the finger is down, so an overlong press fails only
        // when it is lifted.
        return;
    }
    // With the default limits, down at 10.0 and gone at 10.3 gives 0.3, which lies within 0 to 0.5
    // and counts.
    const float held = now - _beginTime;
    if (held < MinPressTime || held > MaxPressTime) {
        _state = State::Failed;
        return;
    }
    _trackedId = InputGesturesTouch::InvalidId;
    ++_pressCount;
    if (_pressCount >= RequiredPressCount) {
        _state = State::Recognized;
        GestureRecognizedEvent.Raise(*this);
    } else {
        // From here _beginTime marks the lift, so StepWaiting measures the pause and not the
        // press.
        _beginTime = now;
    }
}

}  // namespace Corvane::InputGestures
