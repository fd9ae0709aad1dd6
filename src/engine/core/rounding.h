// Every integer rounding of the rules: a float to the nearest integer, halves to the even neighbour.
#pragma once

#include <cmath>

namespace Engine {

inline int RoundToInt(float value) {
    const float floor = std::floor(value);
    const float diff = value - floor;
    float result;
    if (diff > 0.5f) {
        result = floor + 1.0f;
    } else if (diff < 0.5f) {
        result = floor;
    } else {
        result = std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
    }
    return static_cast<int>(result);
}

}  // namespace Engine
