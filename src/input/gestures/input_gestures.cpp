// The gesture hub.
#include "input/gestures/input_gestures.h"

#include "engine/input/input.h"

namespace Corvane::InputGestures {

void InputGestures::ProcessFrame() {
    _touches.clear();
    for (const Engine::Touch& touch : Engine::Input::Touches()) {
        // A lifting finger is dropped at once, so gestures notice it by its absence and are not
        // given its final position.
        if (touch.phase == Engine::TouchPhase::Ended || touch.phase == Engine::TouchPhase::Canceled) {
            continue;
        }
        _touches.emplace_back(touch.fingerId, touch.position);
    }
    if (!_touches.empty() || _processTouches) {
        for (AbstractGesture* gesture : _gestures) {
            gesture->ProcessTouches(_touches);
        }
    }
    // Set last, because the test above needs the previous frame's value.
    _processTouches = !_touches.empty();
}

}  // namespace Corvane::InputGestures
