// A tap, or several taps in a row: each press must last between `MinPressTime` and `MaxPressTime`
// seconds and stay within `MaxPressDistance` of where the first went down, and the pauses between
// presses last at most `MaxPauseTime`. Times are engine time.
#pragma once

#include "input/gestures/abstract_gesture.h"
#include "input/gestures/gesture_event.h"

namespace Corvane::InputGestures {

class PressGesture final : public AbstractGesture {
public:
    static constexpr float MinPressDistancePixels = 10.0f;

    using AbstractGesture::AbstractGesture;

    float MinPressTime = 0.0f;
    float MaxPressTime = 0.5f;
    float MaxPauseTime = 1.0f;
    int RequiredPressCount = 1;

    GestureEvent<PressGesture> GestureRecognizedEvent;

    // A fraction of the longer screen side.
    void SetMaxPressDistance(float fraction) { _maxPressDistancePixels = ScreenPercentsToPixels(fraction); }
    // Where the sequence began, as a screen fraction.
    glm::vec2 Position() const { return PixelsToScreenPercents(_beginPosition); }
    int PressCount() const { return _pressCount; }

    void ProcessTouches(const Touches& touches) override;

private:
    void Track(const InputGesturesTouch& touch, float now, bool restart);
    void StepWaiting(const Touches& touches, float now);
    void StepPressed(const Touches& touches, float now);

    float _maxPressDistancePixels = MinPressDistancePixels;
    int _trackedId = InputGesturesTouch::InvalidId;
    float _beginTime = 0.0f;
    glm::vec2 _beginPosition{0.0f};
    int _pressCount = 0;
};

}  // namespace Corvane::InputGestures
