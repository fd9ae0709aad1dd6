// The base of every gesture: a state machine fed with the same list of touches once per frame by the
// hub. Its owner may veto it through an input-enabled check (the camera freezes while a popup is up).
// A gesture that has failed or been recognised returns to Ready only on a frame without touches, so a
// vetoed finger can never start it half way through.
#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "input/gestures/input_gestures_touch.h"

namespace Corvane::InputGestures {

using InputEnabledCheck = std::function<bool()>;
using Touches = std::vector<InputGesturesTouch>;

class AbstractGesture {
public:
    enum class State { Ready = 0, Recognizing = 1, RecognizedAndRecognizing = 2, Recognized = 3, Failed = 4 };

    explicit AbstractGesture(InputEnabledCheck inputEnabledCheck = {});
    virtual ~AbstractGesture() = default;

    AbstractGesture(const AbstractGesture&) = delete;
    AbstractGesture& operator=(const AbstractGesture&) = delete;

    State GetState() const { return _state; }
    bool IsRecognizedAndRecognizing() const { return _state == State::RecognizedAndRecognizing; }

    // Called by the hub only. Each gesture runs its own step, then the base rule.
    virtual void ProcessTouches(const Touches& touches);

    // Screen fractions are of the longer side of the screen, so a threshold means the same in
    // portrait and landscape.
    static float PixelsToScreenPercents(float pixels);
    static glm::vec2 PixelsToScreenPercents(glm::vec2 pixels);
    static float ScreenPercentsToPixels(float fraction);
    static const InputGesturesTouch* FindTouchById(const Touches& touches, int id);

protected:
    // No check, or a check that says yes.
    bool IsInputEnabled() const;

    State _state = State::Ready;
    InputEnabledCheck _inputEnabledCheckDelegate;
};

}  // namespace Corvane::InputGestures
