// The benchmark scene's own random numbers: a 32-bit linear congruential generator, so that the
// layout is the same on every machine and standard library, which the shared random source does not
// promise.
#pragma once

#include <cstdint>

namespace Engine {

class BenchLcg {
public:
    static constexpr uint32_t kDefaultSeed = 12345;

    explicit BenchLcg(uint32_t seed = kDefaultSeed) : _state(seed) {}

    // Steps the state (s = s * 1664525 + 1013904223, mod 2^32) and returns it.
    uint32_t NextState();
    // The next draw: the new state over 2^32, in [0, 1).
    double Next();

    uint32_t State() const { return _state; }

private:
    uint32_t _state;
};

}  // namespace Engine
