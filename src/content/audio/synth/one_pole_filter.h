// The gentlest filter: a single pole, for smoothing and for taking the edge off a tone.
#pragma once

#include <cmath>
#include <numbers>

namespace Content {

class OnePoleFilter {
public:
    OnePoleFilter(float sampleRate, float cutoff) { SetCutoff(sampleRate, cutoff); }

    void SetCutoff(float sampleRate, float cutoff) {
        _coefficient = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / sampleRate);
    }
    float LowPass(float input) {
        _state += _coefficient * (input - _state);
        return _state;
    }
    float HighPass(float input) { return input - LowPass(input); }

private:
    float _coefficient = 1.0f;
    float _state = 0.0f;
};

}  // namespace Content
