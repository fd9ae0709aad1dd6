// How a particle system emits and moves its particles: smoke, steam and exhaust. Plain data, set by
// the scene before the system plays.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/color.h"

namespace Engine {

enum class EmitShape { Point, Sphere };

struct ParticleSettings {
    // Seconds of one emission cycle; a looping system starts the next at once.
    float duration = 5.0f;
    bool looping = true;
    // Play starts as if one whole cycle had already run, so the plume is full from the first frame.
    bool prewarm = false;
    // Plays at the first frame, and each time the system is enabled again.
    bool playOnAwake = true;

    // Particles a second.
    float emissionRate = 10.0f;
    // No more alive at once (the oldest are kept, new ones are not emitted).
    int maxParticles = 200;
    EmitShape shape = EmitShape::Point;
    // For EmitShape::Sphere: particles start anywhere inside it, around the object's position.
    float radius = 0.5f;

    // Seconds each particle lives.
    float lifetime = 3.0f;
    // Along the object's up axis, give or take speedSpread, within spreadAngle degrees of it.
    float startSpeed = 1.6f;
    float speedSpread = 0.2f;
    float spreadAngle = 10.0f;
    // World units a second squared, added to the velocity: a gentle upward pull for smoke.
    glm::vec3 acceleration{0.0f, 0.2f, 0.0f};

    // Side length at birth and at death, linear in between.
    float startSize = 0.5f;
    float endSize = 2.0f;
    // Multiplied by the material's _BaseColor.
    Color color = Color::White();
    // Alpha rises from 0 to maxAlpha over the first fadeIn of life (a fraction), then falls to 0.
    float fadeIn = 0.15f;
    float maxAlpha = 0.8f;
};

}  // namespace Engine
