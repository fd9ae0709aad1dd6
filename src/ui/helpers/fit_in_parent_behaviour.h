// Shrinks its object, never grows it, so that its rectangle fits inside its parent's with a margin on
// every side: a window laid out for the reference screen still shows whole, its title and close key
// included, at the largest interface size or on a squat window.
#pragma once

#include "engine/scene/component.h"

class FitInParentBehaviour final : public Engine::Component {
public:
    // Reference units kept free on every side.
    float Margin = 16.0f;

    // Sets the object's scale from the two rectangles as they are now.
    void Fit();
    // What the last fit set: 1 when the rectangle fits as laid out.
    float Scale() const { return _scale; }

protected:
    void OnEnable() override { Fit(); }
    // After every Update: the interface size or the window may have changed during the frame.
    void LateUpdate() override { Fit(); }

private:
    float _scale = 1.0f;
};
