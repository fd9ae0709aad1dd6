// Where the ears are: the audio listener's world position and facing, in engine axes.
#pragma once

#include <glm/vec3.hpp>

namespace Engine {

struct AudioListenerPose {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

}  // namespace Engine
