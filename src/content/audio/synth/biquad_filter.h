// Second-order filters (the usual cookbook shapes) for shaping noise and tone colour.
#pragma once

namespace Content {

enum class FilterType { LowPass, HighPass, BandPass, Peak };

class BiquadFilter {
public:
    // q: resonance (0.707 is flat for low and high pass); gainDb only matters for Peak.
    BiquadFilter(FilterType type, float sampleRate, float frequency, float q = 0.7071f, float gainDb = 0.0f);

    // Changes the shape without clearing the state, so a sweep stays smooth.
    void Set(float frequency, float q, float gainDb = 0.0f);
    float Process(float input);
    void Reset();

private:
    FilterType _type;
    float _sampleRate;
    float _b0 = 1.0f, _b1 = 0.0f, _b2 = 0.0f, _a1 = 0.0f, _a2 = 0.0f;
    float _z1 = 0.0f, _z2 = 0.0f;
};

}  // namespace Content
