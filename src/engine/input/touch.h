// One finger on the screen during the current frame. Positions are pixels from the bottom left.
#pragma once

#include <glm/vec2.hpp>

#include "engine/input/touch_phase.h"

namespace Engine {

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    // Movement since the previous frame.
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace Engine
