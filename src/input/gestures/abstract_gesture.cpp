// The base of every gesture: the state it is in, the veto, and the screen-unit helpers.
#include "input/gestures/abstract_gesture.h"

#include <algorithm>

#include "engine/input/screen.h"

namespace Corvane::InputGestures {

namespace {

float LongerScreenSide() {
    return static_cast<float>(std::max(Engine::Screen::Width(), Engine::Screen::Height()));
}

}  // namespace

AbstractGesture::AbstractGesture(InputEnabledCheck inputEnabledCheck)
    : _inputEnabledCheckDelegate(std::move(inputEnabledCheck)) {}

// A gesture still in one of the recognizing states is left alone even on an empty list; its own
// step has to end it first.
void AbstractGesture::ProcessTouches(const Touches& touches) {
    if (touches.empty() && (_state == State::Recognized || _state == State::Failed)) {
        _state = State::Ready;
    }
}

bool AbstractGesture::IsInputEnabled() const {
    return !_inputEnabledCheckDelegate || _inputEnabledCheckDelegate();
}

// The result is a fraction, not a number out of 100: on a 1920 by 1080 screen, 96 pixels give 96 /
// 1920 = 0.05.
float AbstractGesture::PixelsToScreenPercents(float pixels) {
    return pixels / LongerScreenSide();
}

glm::vec2 AbstractGesture::PixelsToScreenPercents(glm::vec2 pixels) {
    return pixels / LongerScreenSide();
}

float AbstractGesture::ScreenPercentsToPixels(float fraction) {
    return fraction * LongerScreenSide();
}

// The result points into the caller's list and is good only until that list changes. Between
// frames keep the id, not the pointer.
const InputGesturesTouch* AbstractGesture::FindTouchById(const Touches& touches, int id) {
    auto found = std::find_if(touches.begin(), touches.end(), [id](const InputGesturesTouch& t) { return t.Id == id; });
    return found != touches.end() ? &*found : nullptr;
}

}  // namespace Corvane::InputGestures
