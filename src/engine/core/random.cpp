#include "engine/core/random.h"

namespace Engine {

Random::Random() { Reseed(); }

void Random::Reseed() {
    std::random_device device;
    const uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
    _engine.seed(seed);
}

// Unbiased draw in [0, bound) by rejection: the result does not depend on the library's distributions,
// so a seed gives the same game on every platform.
uint64_t Random::Below(uint64_t bound) {
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t value;
    do {
        value = _engine();
    } while (value >= limit);
    return value % bound;
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(Below(span)));
}

double Random::NextDouble() { return static_cast<double>(_engine() >> 11) * 0x1.0p-53; }

float Random::Value() {
    // 24 random bits: every float in [0, 1) on that grid, never 1.
    return static_cast<float>(_engine() >> 40) * 0x1.0p-24f;
}

float Random::Range(float min, float max) {
    if (max <= min) {
        return min;
    }
    return min + (max - min) * Value();
}

}  // namespace Engine
