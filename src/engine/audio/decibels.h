// Volume levels as the mixer speaks them: decibels, where 0 dB is full volume and -80 dB is silence.
#pragma once

namespace Engine {

class Decibels {
public:
    Decibels() = delete;

    // At and below this the level is silence, not merely very quiet.
    static constexpr float kSilent = -80.0f;
    // The loudest level a mixer group takes: a fourfold gain and a bit.
    static constexpr float kMax = 20.0f;

    // 10^(dB / 20); exactly 0 at kSilent and below, so a silenced group is truly silent.
    static float ToLinear(float decibels);
    // 20 log10(gain); kSilent for a gain of 0.0001 or less.
    static float FromLinear(float gain);
};

}  // namespace Engine
