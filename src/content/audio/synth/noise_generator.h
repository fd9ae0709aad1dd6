// Seeded noise: white, pink (equal energy per octave) and brown (a soft rumble).
#pragma once

#include <cstdint>

#include "engine/core/random.h"

namespace Content {

class NoiseGenerator {
public:
    explicit NoiseGenerator(uint64_t seed) : _random(seed) {}

    // Uniform in [-1, 1).
    float White() { return _random.Value() * 2.0f - 1.0f; }
    // About +-1 at its loudest.
    float Pink();
    float Brown();
    // Uniform in [0, 1), for the small random choices of a sound (its own stream, not the game's).
    float Value() { return _random.Value(); }

private:
    Engine::Random _random;
    float _pink[7] = {};
    float _brown = 0.0f;
};

}  // namespace Content
