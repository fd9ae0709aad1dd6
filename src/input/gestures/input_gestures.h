// The gesture hub: once per frame it gathers the fingers that are down (every finger the platform
// reports, and the left mouse button as finger 0 on the desktop) and hands the same list to every
// gesture in the order they were added. After the last finger leaves, each gesture sees one empty
// list, so it can finish; while nothing touches the screen, no gesture is called at all.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "input/gestures/abstract_gesture.h"

namespace Corvane::InputGestures {

class InputGestures final : public Engine::Component {
public:
    // Not owned: the gestures live with their owners (the camera controllers), which outlive the
    // frames that use them. Gestures are never removed.
    void AddGesture(AbstractGesture* gesture) { _gestures.push_back(gesture); }

    // This frame's touches, as the gestures were given them.
    const Touches& CurrentTouches() const { return _touches; }

    // One frame of gesture work. Update() calls it; tests may too.
    void ProcessFrame();

protected:
    void Update() override { ProcessFrame(); }

private:
    std::vector<AbstractGesture*> _gestures;
    // Cleared and refilled every frame; its capacity grows only when more fingers than ever are down,
    // so a steady frame does not allocate.
    Touches _touches;
    bool _processTouches = false;
};

}  // namespace Corvane::InputGestures
