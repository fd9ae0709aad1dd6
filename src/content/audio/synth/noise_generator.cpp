#include "content/audio/synth/noise_generator.h"

namespace Content {

float NoiseGenerator::Pink() {
    // A sum of one-pole filtered white noise (a well-known economical pink filter).
    const float white = White();
    _pink[0] = 0.99886f * _pink[0] + white * 0.0555179f;
    _pink[1] = 0.99332f * _pink[1] + white * 0.0750759f;
    _pink[2] = 0.96900f * _pink[2] + white * 0.1538520f;
    _pink[3] = 0.86650f * _pink[3] + white * 0.3104856f;
    _pink[4] = 0.55000f * _pink[4] + white * 0.5329522f;
    _pink[5] = -0.7616f * _pink[5] - white * 0.0168980f;
    const float pink =
        _pink[0] + _pink[1] + _pink[2] + _pink[3] + _pink[4] + _pink[5] + _pink[6] + white * 0.5362f;
    _pink[6] = white * 0.115926f;
    return pink * 0.11f;
}

float NoiseGenerator::Brown() {
    // Leaky integration keeps the walk from drifting away.
    _brown = (_brown + 0.02f * White()) * 0.998f;
    return _brown * 3.5f;
}

}  // namespace Content
