// A uniform random source. Unseeded (from the OS) by default; tests seed it so that every roll
// repeats. Integer ranges include min and exclude max. The engine's Runtime holds the one the game
// draws from; the game session hands it to the rules.
#pragma once

#include <cstdint>
#include <random>

namespace Engine {

class Random {
public:
    Random();
    explicit Random(uint64_t seed) { Seed(seed); }

    void Seed(uint64_t seed) { _engine.seed(seed); }
    // Reseeds from the operating system's entropy.
    void Reseed();

    // Uniform in [min, max); returns min when max <= min.
    int Range(int min, int max);
    // Uniform in [min, max) for floats; returns min when max <= min.
    float Range(float min, float max);
    // Uniform in [0, 1).
    float Value();
    double NextDouble();

private:
    uint64_t Below(uint64_t bound);

    std::mt19937_64 _engine;
};

}  // namespace Engine
