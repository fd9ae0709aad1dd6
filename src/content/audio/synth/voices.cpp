/*
 * Synthesizes single notes and hits, each into a new buffer whose length is fixed before the first
 * sample is computed. Loudness comes from factors multiplied up sample by sample (Pluck, Bell),
 * from an Envelope rendered in advance (Pad, Bass) or from exponentials of the elapsed time
 * (SoftKick, Shaker, Click). Oscillators, filters and noise live only for one call, and the random
 * parts draw on the seed the caller passes.
 */
#include "content/audio/synth/voices.h"

#include <algorithm>
#include <cmath>

#include "content/audio/synth/biquad_filter.h"
#include "content/audio/synth/envelope.h"
#include "content/audio/synth/noise_generator.h"
#include "content/audio/synth/one_pole_filter.h"
#include "content/audio/synth/oscillator.h"
#include "content/audio/synth/signal_ops.h"
#include "content/audio/synth/sine_table.h"

namespace Content::Voices {

namespace {

// Keeps a fading factor from sinking into denormal floats, which are many times slower to compute;
// below 1e-6 (-120 dB) nothing of it can be heard.
float Settle(float value) {
    return value < 1e-6f ? 0.0f : value;
}

// Per-sample factor of an exponential fall with time constant `seconds`.
float DecayFactor(float seconds, int sampleRate) {
    // `seconds` is the time to fall to about 37 %, not to silence, and must be above 0. For 0.002
    // s at 44100 Hz that is 88.2 samples and a factor of 0.9887.
    return std::exp(-1.0f / (seconds * static_cast<float>(sampleRate)));
}

std::vector<float> Buffer(float seconds, int sampleRate) {
    // The minimum of 1 also catches negative lengths, which would turn into a huge size_t.
    return std::vector<float>(static_cast<size_t>(std::max(1, SecondsToSamples(seconds, sampleRate))), 0.0f);
}

}  // namespace

std::vector<float> Pluck(int sampleRate, float hz, float seconds, float decay, float brightness) {
    std::vector<float> out = Buffer(seconds, sampleRate);
    const double step = hz / static_cast<double>(sampleRate);
    // The modulation dies away faster than the tone: bright at the pluck, mellow as it rings.
    const float indexFall = DecayFactor(0.08f + 0.1f * decay, sampleRate);
    const float ampFall = DecayFactor(decay, sampleRate);
    const float attackFall = DecayFactor(0.002f, sampleRate);
    float index = brightness;
    float amp = 1.0f;
    float attack = 1.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const double phase = step * static_cast<double>(i);
        // The modulator runs at twice the note's frequency, which puts the sidebands on the odd
        // harmonics: 3, 5, 7 and so on.
        const float mod = index * SineTable::Cycles(2.0 * phase);
        // `index` is a depth in radians, but the table takes cycles, hence the division by 2 pi:
        // an index of 2 swings the phase by up to 0.318 cycles. `attack` falls from 1, so 1 -
        // attack starts the note at 0.
        out[i] = (1.0f - attack) * amp * SineTable::Cycles(phase + mod / 6.283185307);
        index = Settle(index * indexFall);
        amp = Settle(amp * ampFall);
        attack = Settle(attack * attackFall);
    }
    // No fade-in is needed because the first sample is already 0; the fade-out covers a tone still
    // ringing when the buffer ends.
    FadeEdges(out, 0, SecondsToSamples(0.01f, sampleRate));
    return out;
}

std::vector<float> Bell(int sampleRate, float hz, float seconds, float decay) {
    struct Partial {
        float Ratio, Gain, Decay;
    };
    // Partials of a small tuned bar: the strike is bright, the hum is pure.
    static constexpr Partial kPartials[] = {{1.0f, 1.0f, 1.0f},
                                            {2.0f, 0.25f, 0.6f},
                                            {3.0f, 0.12f, 0.35f},
                                            {4.16f, 0.08f, 0.2f},
                                            {5.43f, 0.04f, 0.12f}};
    std::vector<float> out = Buffer(seconds, sampleRate);
    const float attackFall = DecayFactor(0.0015f, sampleRate);
    for (const Partial& partial : kPartials) {
        const double step = hz * partial.Ratio / static_cast<double>(sampleRate);
        // Leaves out partials close to or above half the sample rate, which would fold back as
        // false tones. For 5000 Hz at 44100 Hz, ratio 3 gives 0.34 and stays, while ratio 4.16
        // gives 0.47 and is skipped.
        if (step > 0.45) {
            continue;
        }
        const float fall = DecayFactor(decay * partial.Decay, sampleRate);
        float amp = partial.Gain;
        float attack = 1.0f;
        for (size_t i = 0; i < out.size(); ++i) {
            out[i] += (1.0f - attack) * amp * SineTable::Cycles(step * static_cast<double>(i));
            amp = Settle(amp * fall);
            attack = Settle(attack * attackFall);
            // The exact comparison works because Settle returns a true 0 below its threshold.
            if (amp == 0.0f) {
                break;  // this partial has died away
            }
        }
    }
    FadeEdges(out, 0, SecondsToSamples(0.02f, sampleRate));
    return out;
}

std::vector<float> Pad(int sampleRate, float hz, float hold, float attack, float release, float cutoff,
                       uint64_t phaseSeed) {
    // A longer attack would put its envelope point after the one at `hold`, and the Envelope
    // constructor would throw.
    attack = std::min(attack, hold);
    const float length = hold + release;
    std::vector<float> out = Buffer(length, sampleRate);
    NoiseGenerator random(phaseSeed);
    // A shift of 4 to 10 cents (1200 to the octave). One saw goes down and the other up by the
    // same ratio, so the pair lies 8 to 20 cents apart and stays centred on `hz`. The order of the
    // draws from `random` matters: changing it changes how a given seed sounds.
    const float detune = std::pow(2.0f, (4.0f + 6.0f * random.Value()) / 1200.0f);
    const float sr = static_cast<float>(sampleRate);
    Oscillator low(Waveform::Saw, sr, hz / detune, random.Value());
    Oscillator high(Waveform::Saw, sr, hz * detune, random.Value());
    const double subStep = 0.5 * hz / sr;
    const double subPhase = random.Value();
    BiquadFilter filter(FilterType::LowPass, sr, cutoff, 0.6f);
    // Smooth in and out: a pad that swells rather than starts.
    const Envelope shape({{0.0f, 0.0f}, {attack, 1.0f, -1.0f}, {hold, 0.85f}, {length, 0.0f, 2.5f}});
    std::vector<float> amp(out.size());
    shape.Render(amp, sr);
    for (size_t i = 0; i < out.size(); ++i) {
        // Set costs a sine and a cosine, so it runs once every 64 samples; the filter keeps its
        // state across these changes.
        if (i % 64 == 0) {
            // The filter opens a little as the note swells.
            filter.Set(cutoff * (0.7f + 0.3f * amp[i]), 0.6f);
        }
        const float sub = SineTable::Cycles(subPhase + subStep * static_cast<double>(i));
        const float tone = 0.5f * (low.Next() + high.Next()) + 0.2f * sub;
        out[i] = amp[i] * filter.Process(tone);
    }
    return out;
}

std::vector<float> Bass(int sampleRate, float hz, float hold) {
    const float release = 0.25f;
    // With at least 0.05 s, `settle` is no less than 0.04 s, which keeps the envelope points in
    // order after the fixed one at 0.015 s.
    hold = std::max(hold, 0.05f);
    std::vector<float> out = Buffer(hold + release, sampleRate);
    const float sr = static_cast<float>(sampleRate);
    const float settle = std::min(0.4f, hold * 0.8f);
    const Envelope shape(
        {{0.0f, 0.0f}, {0.015f, 1.0f}, {settle, 0.75f, 2.0f}, {hold, 0.6f}, {hold + release, 0.0f, 2.0f}});
    std::vector<float> amp(out.size());
    shape.Render(amp, sr);
    OnePoleFilter tone(sr, 600.0f);
    const double step = hz / static_cast<double>(sampleRate);
    for (size_t i = 0; i < out.size(); ++i) {
        const double phase = step * static_cast<double>(i);
        const float body = SineTable::Cycles(phase) + 0.22f * SineTable::Cycles(2.0 * phase) +
                           0.08f * SineTable::Cycles(3.0 * phase);
        out[i] = amp[i] * tone.LowPass(body);
    }
    return out;
}

std::vector<float> SoftKick(int sampleRate) {
    std::vector<float> out = Buffer(0.35f, sampleRate);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        // The pitch drops from 108 Hz towards 48 Hz and has reached about 70 Hz after 0.03 s.
        const float hz = 48.0f + 60.0f * std::exp(-t / 0.03f);
        out[i] = (1.0f - std::exp(-t / 0.003f)) * std::exp(-t / 0.11f) * SineTable::Cycles(phase);
        // The phase is summed step by step because the frequency changes; computing it as hz * t
        // would bend the pitch wrongly.
        phase += hz / static_cast<double>(sampleRate);
    }
    FadeEdges(out, 0, SecondsToSamples(0.02f, sampleRate));
    return out;
}

std::vector<float> Shaker(int sampleRate, uint64_t seed) {
    std::vector<float> out = Buffer(0.09f, sampleRate);
    NoiseGenerator noise(seed);
    const float sr = static_cast<float>(sampleRate);
    // At low sample rates the centre moves down to stay below Nyquist: 16000 Hz gives 6400 instead
    // of 7000.
    BiquadFilter band(FilterType::BandPass, sr, std::min(7000.0f, 0.4f * sr), 1.2f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / sr;
        out[i] = (1.0f - std::exp(-t / 0.004f)) * std::exp(-t / 0.022f) * band.Process(noise.White());
    }
    return out;
}

std::vector<float> Click(int sampleRate, float hz, float decay, float noise, uint64_t seed) {
    // Six time constants bring the tone down to exp(-6), about 0.0025 or -52 dB, before the buffer
    // ends.
    std::vector<float> out = Buffer(decay * 6.0f, sampleRate);
    NoiseGenerator random(seed);
    const float sr = static_cast<float>(sampleRate);
    BiquadFilter band(FilterType::BandPass, sr, hz * 2.0f, 2.0f);
    const double step = hz / static_cast<double>(sampleRate);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / sr;
        const float env = (1.0f - std::exp(-t / 0.0006f)) * std::exp(-t / decay);
        // The noise fades in 0.3 of the tone's decay time, so it colours only the start. It is
        // added outside `env` and thus skips the tone's soft rise.
        const float tick = band.Process(random.White()) * std::exp(-t / (decay * 0.3f));
        out[i] = env * SineTable::Cycles(step * static_cast<double>(i)) + noise * tick;
    }
    FadeEdges(out, 0, SecondsToSamples(0.004f, sampleRate));
    return out;
}

}  // namespace Content::Voices
