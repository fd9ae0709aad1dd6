// A one-finger flick in one direction: longer than `MinSwipeDistance`, fast enough, and no more than
// about 37 degrees off its direction. A flick that is long enough but too slow keeps waiting.
#pragma once

#include "input/gestures/abstract_gesture.h"
#include "input/gestures/gesture_event.h"

namespace Corvane::InputGestures {

class SwipeGesture final : public AbstractGesture {
public:
    enum class Direction { FromLeftToRight = 0, FromRightToLeft = 1, FromUpToDown = 2, FromDownToUp = 3 };

    static constexpr float MinSwipeDistancePixels = 10.0f;
    static constexpr float MinSwipeSpeedPixelsPerSecond = 10.0f;
    // cos of about 37 degrees.
    static constexpr float MinSwipeAngleCos = 0.8f;

    using AbstractGesture::AbstractGesture;

    Direction SwipeDirection = Direction::FromLeftToRight;

    GestureEvent<SwipeGesture> GestureRecognizedEvent;
    GestureEvent<SwipeGesture> GestureDraggingEvent;
    GestureEvent<SwipeGesture> GestureCompleteEvent;

    // Fractions of the longer screen side (per second for the speed).
    void SetMinSwipeDistance(float fraction) { _minSwipeDistancePixels = ScreenPercentsToPixels(fraction); }
    void SetMinSwipeSpeed(float fraction) { _minSwipeSpeedPixelsPerSecond = ScreenPercentsToPixels(fraction); }

    glm::vec2 DragStartPosition() const { return PixelsToScreenPercents(_beginPosition); }
    glm::vec2 DragCurrentPosition() const { return PixelsToScreenPercents(_currentPosition); }
    glm::vec2 DragDelta() const { return PixelsToScreenPercents(_currentPosition - _beginPosition); }

    static glm::vec2 DirectionVector(Direction direction);

    void ProcessTouches(const Touches& touches) override;

private:
    float _minSwipeSpeedPixelsPerSecond = MinSwipeSpeedPixelsPerSecond;
    float _minSwipeDistancePixels = MinSwipeDistancePixels;
    int _trackedId = InputGesturesTouch::InvalidId;
    glm::vec2 _beginPosition{0.0f};
    float _beginTime = 0.0f;
    glm::vec2 _currentPosition{0.0f};
};

}  // namespace Corvane::InputGestures
