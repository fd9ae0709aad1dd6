// What a backend needs to sound one audio source this frame, worked out by the audio system.
#pragma once

#include <glm/vec3.hpp>

namespace Engine {

struct AudioVoiceSettings {
    // Source volume times its mixer group's gain; 0 while muted.
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    // -1 left to 1 right; used only for 2D sound (spatialBlend 0).
    float stereoPan = 0.0f;
    // 0 plain 2D sound, 1 fully positioned in the world.
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    float dopplerLevel = 1.0f;
    // World position (engine axes: x right, y up, z forward).
    glm::vec3 position{0.0f};
};

}  // namespace Engine
