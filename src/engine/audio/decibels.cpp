// Decibel conversions.
#include "engine/audio/decibels.h"

#include <cmath>

namespace Engine {

float Decibels::ToLinear(float decibels) {
    if (decibels <= kSilent) {
        return 0.0f;
    }
    return std::pow(10.0f, decibels / 20.0f);
}

float Decibels::FromLinear(float gain) {
    // 0.0001 is -80 dB; anything quieter reads as silence.
    if (gain <= 0.0001f) {
        return kSilent;
    }
    return 20.0f * std::log10(gain);
}

}  // namespace Engine
