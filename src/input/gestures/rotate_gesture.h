// Two fingers twisted by more than `MinAngleChange` degrees. The centre is where the finger line of
// the previous frame meets that of the current one: the point the twist turns about.
#pragma once

#include "input/gestures/gesture_event.h"
#include "input/gestures/two_finger_gesture.h"

namespace Corvane::InputGestures {

class RotateGesture final : public TwoFingerGesture {
public:
    using TwoFingerGesture::TwoFingerGesture;

    float MinAngleChange = 5.0f;

    GestureEvent<RotateGesture> GestureRecognizedEvent;
    GestureEvent<RotateGesture> GestureDraggingEvent;
    GestureEvent<RotateGesture> GestureCompleteEvent;

    glm::vec2 RotateCenterPositionPixels() const { return _centerPositionPixels; }
    glm::vec2 RotateCenterPosition() const { return PixelsToScreenPercents(_centerPositionPixels); }
    // From the current finger line to the one the gesture began with; counter-clockwise is positive.
    float RotateAngleDegrees() const;
    // From the current finger line to the previous frame's, at most 180 in size.
    float RotateDeltaAngleDegrees() const;

    // Signed angle between two 2D directions, counter-clockwise positive, in (-180, 180].
    static float SignedAngle2D(glm::vec2 from, glm::vec2 to);

protected:
    bool ThresholdPassed() const override;
    bool VetoWhileRecognizing() const override { return true; }
    void UpdateCenter() override;
    void RaiseRecognized() override { GestureRecognizedEvent.Raise(*this); }
    void RaiseDragging() override { GestureDraggingEvent.Raise(*this); }
    void RaiseComplete() override { GestureCompleteEvent.Raise(*this); }
};

}  // namespace Corvane::InputGestures
