#include "content/audio/synth/reverb.h"

#include <algorithm>
#include <cmath>

namespace Content {

namespace {

// Mutually prime delay lengths (in samples at 44.1 kHz), so the echoes blur instead of ringing.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassLengths[] = {556, 441, 341, 225};
// The combs sum eight signals that each feed back near unity: scale the input down to match.
constexpr float kInputGain = 0.015f;
constexpr float kWetScale = 3.0f;

// Tails that have died away would otherwise sink into denormal floats, which are slow to compute.
float Flush(float value) {
    return std::fabs(value) < 1e-15f ? 0.0f : value;
}

size_t Scaled(int length, float sampleRate) {
    return std::max<size_t>(1, static_cast<size_t>(static_cast<float>(length) * sampleRate / 44100.0f));
}

}  // namespace

Reverb::Reverb(float sampleRate, Settings settings)
    : _settings(settings), _feedback(0.7f + 0.28f * std::clamp(settings.RoomSize, 0.0f, 1.0f)) {
    for (int length : kCombLengths) {
        _combs.push_back(Comb{std::vector<float>(Scaled(length, sampleRate), 0.0f)});
    }
    for (int length : kAllpassLengths) {
        _allpasses.push_back(Allpass{std::vector<float>(Scaled(length, sampleRate), 0.0f)});
    }
    const size_t preDelay = static_cast<size_t>(std::max(0.0f, settings.PreDelaySeconds) * sampleRate);
    _preDelay.assign(std::max<size_t>(1, preDelay), 0.0f);
}

float Reverb::Process(float input) {
    const float delayed = _preDelay[_preDelayIndex];
    _preDelay[_preDelayIndex] = input;
    _preDelayIndex = (_preDelayIndex + 1) % _preDelay.size();

    const float damping = std::clamp(_settings.Damping, 0.0f, 1.0f);
    const float in = delayed * kInputGain;
    float wet = 0.0f;
    for (Comb& comb : _combs) {
        const float out = comb.Buffer[comb.Index];
        comb.Store = Flush(out * (1.0f - damping) + comb.Store * damping);
        comb.Buffer[comb.Index] = in + comb.Store * _feedback;
        comb.Index = comb.Index + 1 == comb.Buffer.size() ? 0 : comb.Index + 1;
        wet += out;
    }
    for (Allpass& allpass : _allpasses) {
        const float buffered = allpass.Buffer[allpass.Index];
        allpass.Buffer[allpass.Index] = Flush(wet + buffered * 0.5f);
        wet = buffered - wet;
        allpass.Index = allpass.Index + 1 == allpass.Buffer.size() ? 0 : allpass.Index + 1;
    }
    return input * _settings.Dry + wet * _settings.Wet * kWetScale;
}

}  // namespace Content
