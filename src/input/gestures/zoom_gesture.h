// Two fingers spread or pinched by more than `MinDistanceChangePixels`. `ZoomDeltaFactor` is how much
// the finger distance grew since the previous frame; the centre is the point on the finger line that
// keeps its place between the fingers, so the world under it stays put while zooming.
#pragma once

#include "input/gestures/gesture_event.h"
#include "input/gestures/two_finger_gesture.h"

namespace Corvane::InputGestures {

class ZoomGesture final : public TwoFingerGesture {
public:
    static constexpr float MinDistanceChangePixels = 10.0f;

    using TwoFingerGesture::TwoFingerGesture;

    GestureEvent<ZoomGesture> GestureRecognizedEvent;
    GestureEvent<ZoomGesture> GestureDraggingEvent;
    GestureEvent<ZoomGesture> GestureCompleteEvent;

    // A fraction of the longer screen side.
    void SetMinDistanceChange(float fraction) { _minDistanceChangePixels = ScreenPercentsToPixels(fraction); }

    glm::vec2 ZoomCenterPositionPixels() const { return _centerPositionPixels; }
    glm::vec2 ZoomCenterPosition() const { return PixelsToScreenPercents(_centerPositionPixels); }
    // Current finger distance over the distance the gesture began with.
    float ZoomFactor() const;
    // Current finger distance over the previous frame's.
    float ZoomDeltaFactor() const;

protected:
    bool ThresholdPassed() const override;
    bool VetoWhileRecognizing() const override { return false; }
    void UpdateCenter() override;
    void OnTrackingStarted() override;
    void RaiseRecognized() override { GestureRecognizedEvent.Raise(*this); }
    void RaiseDragging() override { GestureDraggingEvent.Raise(*this); }
    void RaiseComplete() override { GestureCompleteEvent.Raise(*this); }

private:
    float _minDistanceChangePixels = MinDistanceChangePixels;
    float _beginDistancePixels = 0.0f;
};

}  // namespace Corvane::InputGestures
