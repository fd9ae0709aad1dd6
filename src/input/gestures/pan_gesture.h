// One finger dragged further than a threshold. Recognised once the finger has moved more than
// `MinPanDistancePixels` from where it went down; drags while it stays the only finger; completes when
// it is lifted, a second finger comes down, or the owner vetoes it.
#pragma once

#include "input/gestures/abstract_gesture.h"
#include "input/gestures/gesture_event.h"

namespace Corvane::InputGestures {

class PanGesture final : public AbstractGesture {
public:
    static constexpr float MinPanDistancePixels = 10.0f;

    using AbstractGesture::AbstractGesture;

    GestureEvent<PanGesture> GestureRecognizedEvent;
    GestureEvent<PanGesture> GestureDraggingEvent;
    GestureEvent<PanGesture> GestureCompleteEvent;

    // A fraction of the longer screen side.
    void SetMinPanDistance(float fraction) { _minPanDistancePixels = ScreenPercentsToPixels(fraction); }
    float MinPanDistancePixelsNow() const { return _minPanDistancePixels; }

    glm::vec2 DragStartPositionPixels() const { return _beginPosition; }
    glm::vec2 DragPreviousPositionPixels() const { return _previousPosition; }
    glm::vec2 DragCurrentPositionPixels() const { return _currentPosition; }
    glm::vec2 DragStartPosition() const { return PixelsToScreenPercents(_beginPosition); }
    glm::vec2 DragPreviousPosition() const { return PixelsToScreenPercents(_previousPosition); }
    glm::vec2 DragCurrentPosition() const { return PixelsToScreenPercents(_currentPosition); }

    void ProcessTouches(const Touches& touches) override;

private:
    void Complete();

    float _minPanDistancePixels = MinPanDistancePixels;
    int _trackedId = InputGesturesTouch::InvalidId;
    glm::vec2 _beginPosition{0.0f};
    glm::vec2 _previousPosition{0.0f};
    glm::vec2 _currentPosition{0.0f};
};

}  // namespace Corvane::InputGestures
