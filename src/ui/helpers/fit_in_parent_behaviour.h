// Keeps a window inside the rectangle it stands in: when the parent is smaller than the window plus
// a margin on every side (a large interface scale, a narrow window), the window is scaled down evenly
// until it fits; otherwise it keeps its own size. Looked at after every frame's updates.
#pragma once

#include "engine/scene/component.h"

class FitInParentBehaviour : public Engine::Component {
public:
    // In the parent's units, kept free on every side.
    float Margin = 16.0f;

    // The scale it last applied, at most 1.
    float AppliedScale() const { return _applied; }

protected:
    void LateUpdate() override;

private:
    float _applied = 1.0f;
};
