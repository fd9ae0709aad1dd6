// What the twist and the pinch share: two fingers put down at least `MinDistanceBetweenTouchesPixels`
// apart are tracked by id; once the gesture's own threshold is passed it drags while exactly those two
// fingers are down, and completes as soon as that stops being so. Positions are pixels.
#pragma once

#include <array>

#include "input/gestures/abstract_gesture.h"

namespace Corvane::InputGestures {

class TwoFingerGesture : public AbstractGesture {
public:
    static constexpr float MinDistanceBetweenTouchesPixels = 10.0f;

    using Pair = std::array<glm::vec2, 2>;

    using AbstractGesture::AbstractGesture;

    const Pair& BeginPositionPixels() const { return _beginPositionPixels; }
    const Pair& PreviousPositionPixels() const { return _previousPositionPixels; }
    const Pair& CurrentPositionPixels() const { return _currentPositionPixels; }

    void ProcessTouches(const Touches& touches) override;

protected:
    // The gesture's own threshold, checked while recognising.
    virtual bool ThresholdPassed() const = 0;
    // Whether the owner's veto also ends the gesture while it is still being recognised.
    virtual bool VetoWhileRecognizing() const = 0;
    // After the positions moved on: where the gesture's centre now is.
    virtual void UpdateCenter() = 0;
    virtual void OnTrackingStarted() {}
    virtual void RaiseRecognized() = 0;
    virtual void RaiseDragging() = 0;
    virtual void RaiseComplete() = 0;

    // Keeps a centre on the screen, each coordinate on its own.
    static glm::vec2 ClampToScreen(glm::vec2 point);

    std::array<int, 2> _trackedId{InputGesturesTouch::InvalidId, InputGesturesTouch::InvalidId};
    Pair _beginPositionPixels{};
    Pair _previousPositionPixels{};
    Pair _currentPositionPixels{};
    glm::vec2 _centerPositionPixels{0.0f};

private:
    // Both tracked fingers, or false when either is gone.
    bool FindTracked(const Touches& touches, Pair& positions) const;
    void UpdatePositions(const Pair& positions);
};

}  // namespace Corvane::InputGestures
