// Fits the interface to screens of any shape: on a screen wider than the layout's reference the
// scaler follows the height, on a narrower one the width, so nothing is pushed off the screen.
#pragma once

#include "engine/scene/component.h"

namespace Utils {

class CanvasAspectMatcher : public Engine::Component {
protected:
    // Sets the match of the CanvasScaler on its object (a warning when there is none).
    void Awake() override;
};

}  // namespace Utils
