#include "content/audio/train_sounds.h"

#include <array>
#include <cmath>
#include <numbers>

#include "content/audio/audio_clip_names.h"
#include "content/audio/synth/biquad_filter.h"
#include "content/audio/synth/echo.h"
#include "content/audio/synth/envelope.h"
#include "content/audio/synth/noise_generator.h"
#include "content/audio/synth/one_pole_filter.h"
#include "content/audio/synth/oscillator.h"
#include "content/audio/synth/reverb.h"
#include "content/audio/synth/signal_ops.h"
#include "content/audio/synth/sine_table.h"

namespace Content {

namespace {

constexpr int kRate = TrainSounds::kSampleRate;
constexpr float kSr = static_cast<float>(kRate);
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr float kPeakDb = -3.0f;

int At(float seconds) {
    return SecondsToSamples(seconds, kRate);
}

// Out in the open: a hillside answers the horn, and a little air softens everything.
void AddOutdoors(std::vector<float>& samples, float echoDelay, float echoMix, float reverbWet) {
    Echo echo(kSr, echoDelay, 0.3f, echoMix, 1800.0f);
    Reverb air(kSr,
               {.RoomSize = 0.7f, .Damping = 0.5f, .Wet = reverbWet, .Dry = 1.0f, .PreDelaySeconds = 0.02f});
    for (float& sample : samples) {
        sample = air.Process(echo.Process(sample));
    }
}

AudioClipData FinishOneShot(std::string_view name, std::vector<float> samples) {
    FadeEdges(samples, At(0.002f), At(0.08f));
    NormalizePeak(samples, kPeakDb);
    return AudioClipData::FromFloat(std::string(name), kRate, samples, false);
}

AudioClipData FinishLoop(std::string_view name, std::vector<float> samples) {
    NormalizePeak(samples, kPeakDb);
    return AudioClipData::FromFloat(std::string(name), kRate, samples, true);
}

// A slow random wobble of about +-1, for the small unsteadiness of a real horn.
std::vector<float> Wobble(size_t length, float rateHz, uint64_t seed) {
    NoiseGenerator noise(seed);
    OnePoleFilter smooth(kSr, rateHz);
    OnePoleFilter smoother(kSr, rateHz);
    std::vector<float> out(length);
    for (float& value : out) {
        value = 40.0f * smoother.LowPass(smooth.LowPass(noise.White()));
    }
    return out;
}

// One tone of the steam whistle: a nearly pure pitch with a breath of noise around it.
void AddWhistleTone(std::vector<float>& out, float hz, const std::vector<float>& amp, uint64_t seed) {
    NoiseGenerator noise(seed);
    BiquadFilter breath(FilterType::BandPass, kSr, hz, 14.0f);
    const std::vector<float> wobble = Wobble(out.size(), 5.0f, seed + 1);
    const float scoopFall = std::exp(-1.0f / (0.09f * kSr));
    float flat = 0.06f;
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        // The valve opens: the pitch scoops up from a little flat.
        const float f = hz * (1.0f - flat) * (1.0f + 0.003f * wobble[i]);
        flat *= scoopFall;
        phase += f / kSr;
        const float tone = SineTable::Cycles(phase) + 0.1f * SineTable::Cycles(2.0 * phase) +
                           0.035f * SineTable::Cycles(3.0 * phase);
        out[i] += amp[i] * (0.75f * tone + 2.2f * breath.Process(noise.White()));
    }
}

// One tone of an air horn: a buzzing reed shaped by the horn's bell.
void AddAirHornTone(std::vector<float>& out, float hz, const std::vector<float>& amp, float bendSemitones,
                    uint64_t seed) {
    const std::vector<float> wobble = Wobble(out.size(), 4.0f, seed);
    BiquadFilter bell(FilterType::Peak, kSr, 1150.0f, 1.8f, 9.0f);
    BiquadFilter bite(FilterType::Peak, kSr, 2500.0f, 3.0f, 5.0f);
    BiquadFilter top(FilterType::LowPass, kSr, 4200.0f, 0.7f);
    // Air pressure builds up: each tone starts a little flat and settles on pitch.
    const float bendFall = std::exp(-1.0f / (0.05f * kSr));
    float flat = 1.0f - std::pow(2.0f, -bendSemitones / 12.0f);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float f = hz * (1.0f - flat) * (1.0f + 0.002f * wobble[i]);
        flat *= bendFall;
        const double increment = f / kSr;
        phase += increment;
        const float reed = Oscillator::Sample(Waveform::Saw, phase, increment) * 0.7f +
                           Oscillator::Sample(Waveform::Pulse, phase, increment, 0.3f) * 0.3f;
        out[i] += amp[i] * top.Process(bite.Process(bell.Process(reed)));
    }
}

// One tone of the electric horn: a rounder pulse, less raw than the diesel's reed.
void AddTwoToneNote(std::vector<float>& out, float hz, int start, int length, uint64_t seed) {
    const Envelope shape({{0.0f, 0.0f},
                          {0.02f, 1.0f, -1.0f},
                          {static_cast<float>(length) / kSr - 0.04f, 0.92f},
                          {static_cast<float>(length) / kSr, 0.0f}});
    const std::vector<float> wobble = Wobble(static_cast<size_t>(length), 4.0f, seed);
    BiquadFilter body(FilterType::Peak, kSr, 1500.0f, 1.2f, 6.0f);
    BiquadFilter soft(FilterType::LowPass, kSr, 2600.0f, 0.7f);
    double phase = 0.0;
    for (int i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kSr;
        const float f = hz * (1.0f + 0.0015f * wobble[static_cast<size_t>(i)]);
        const double increment = f / kSr;
        phase += increment;
        const float tone = Oscillator::Sample(Waveform::Pulse, phase, increment, 0.35f);
        const size_t at = static_cast<size_t>(start + i);
        if (at < out.size()) {
            out[at] += shape.At(t) * soft.Process(body.Process(tone));
        }
    }
}

// A wheel striking a rail joint: a short metallic ring over a dull thud.
std::vector<float> RailClick(float brightness, uint64_t seed) {
    std::vector<float> out(static_cast<size_t>(At(0.09f)), 0.0f);
    NoiseGenerator noise(seed);
    BiquadFilter ring(FilterType::BandPass, kSr, 2300.0f + 400.0f * noise.Value(), 9.0f);
    BiquadFilter knock(FilterType::BandPass, kSr, 420.0f, 1.5f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSr;
        const float strike = noise.White() * std::exp(-t / 0.0015f);
        const float thud = SineTable::Cycles(150.0 * t) * std::exp(-t / 0.018f);
        out[i] = brightness * 3.0f * ring.Process(strike) + 1.4f * knock.Process(strike) + 0.7f * thud;
    }
    return out;
}

// The "clickety-clack" of one rail joint passing under the train: the two axles of a bogie, and
// later those of the next.
void AddRailJoint(std::vector<float>& loop, float seconds, float gain, float brightness, uint64_t seed) {
    static constexpr std::array<float, 4> kAxles = {0.0f, 0.085f, 0.5f, 0.585f};
    for (size_t axle = 0; axle < kAxles.size(); ++axle) {
        const float level = axle % 2 == 0 ? 1.0f : 0.8f;
        AddWrapped(loop, RailClick(brightness, seed + axle), At(seconds + kAxles[axle]), gain * level);
    }
}

// Filtered white noise that loops: the rush of wheels and air under everything.
std::vector<float> LoopedNoise(size_t length, float lowCut, float highCut, uint64_t seed) {
    NoiseGenerator noise(seed);
    std::vector<float> out(length);
    for (float& sample : out) {
        sample = noise.White();
    }
    BiquadFilter high(FilterType::HighPass, kSr, lowCut, 0.7f);
    BiquadFilter low(FilterType::LowPass, kSr, highCut, 0.7f);
    ProcessLooped(out, At(0.5f), [&](float x) { return low.Process(high.Process(x)); });
    return out;
}

// A tone with a whole number of cycles in the loop, so it meets itself at the seam.
void AddLoopTone(std::vector<float>& loop, double hz, float gain, double phase = 0.0) {
    const double f = LoopFrequency(hz, static_cast<int64_t>(loop.size()), kRate);
    const double length = static_cast<double>(loop.size());
    const double cycles = std::round(f * length / kRate);
    for (size_t i = 0; i < loop.size(); ++i) {
        loop[i] += gain * SineTable::Cycles(cycles * static_cast<double>(i) / length + phase);
    }
}

// A slow swell with `cycles` whole periods in the loop, 1 - depth to 1.
float LoopSwell(size_t i, size_t length, int cycles, float depth, double phase = 0.0) {
    const double x =
        static_cast<double>(cycles) * static_cast<double>(i) / static_cast<double>(length) + phase;
    return 1.0f - depth * 0.5f * (1.0f - static_cast<float>(std::cos(kTwoPi * x)));
}

}  // namespace

std::vector<AudioClipData> TrainSounds::Generate() {
    return {SteamHorn(), DieselHorn(), ElectricHorn(), SteamRide(), DieselRide(), ElectricRide()};
}

AudioClipData TrainSounds::SteamHorn() {
    // A three-chime whistle in a minor chord, held for a good second and a half.
    const float hold = 1.55f;
    std::vector<float> out(static_cast<size_t>(At(hold + 1.4f)), 0.0f);
    const Envelope shape(
        {{0.0f, 0.0f}, {0.1f, 1.0f, -2.0f}, {0.3f, 0.9f}, {hold, 0.85f}, {hold + 0.35f, 0.0f, 3.0f}});
    std::vector<float> amp(out.size());
    shape.Render(amp, kSr);
    static constexpr float kChime[] = {415.3f, 493.9f, 622.3f};
    for (int i = 0; i < 3; ++i) {
        AddWhistleTone(out, kChime[i], amp, 100 + static_cast<uint64_t>(i) * 7);
    }
    // Steam escaping around the valve, loudest as it opens.
    NoiseGenerator noise(130);
    BiquadFilter hiss(FilterType::HighPass, kSr, 3500.0f, 0.7f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSr;
        const float burst = 0.5f * std::exp(-t / 0.12f) + 0.35f;
        out[i] += amp[i] * burst * 0.35f * hiss.Process(noise.White());
    }
    AddOutdoors(out, 0.24f, 0.3f, 0.14f);
    return FinishOneShot(ClipNames::kHornSteam, std::move(out));
}

AudioClipData TrainSounds::DieselHorn() {
    // A three-note chord (C#4, E4, A4), each reed starting a touch late and flat.
    const float hold = 1.4f;
    std::vector<float> out(static_cast<size_t>(At(hold + 1.3f)), 0.0f);
    static constexpr float kChord[] = {277.2f, 329.6f, 440.0f};
    for (int i = 0; i < 3; ++i) {
        const float start = 0.012f * static_cast<float>(i);
        const Envelope shape({{0.0f, 0.0f},
                              {start, 0.0f},
                              {start + 0.05f, 1.0f, -2.0f},
                              {hold, 0.93f},
                              {hold + 0.12f, 0.0f, 2.0f}});
        std::vector<float> amp(out.size());
        shape.Render(amp, kSr);
        AddAirHornTone(out, kChord[i], amp, 1.0f, 200 + static_cast<uint64_t>(i) * 5);
    }
    AddOutdoors(out, 0.3f, 0.35f, 0.12f);
    return FinishOneShot(ClipNames::kHornDiesel, std::move(out));
}

AudioClipData TrainSounds::ElectricHorn() {
    // High then low, a minor third apart (E5, C#5).
    std::vector<float> out(static_cast<size_t>(At(2.1f)), 0.0f);
    AddTwoToneNote(out, 659.3f, 0, At(0.5f), 301);
    AddTwoToneNote(out, 554.4f, At(0.49f), At(0.68f), 302);
    AddOutdoors(out, 0.26f, 0.28f, 0.12f);
    return FinishOneShot(ClipNames::kHornElectric, std::move(out));
}

AudioClipData TrainSounds::SteamRide() {
    // Two turns of the driving wheels: eight chuffs, strong-weak-medium-weak, 0.3 s apart.
    constexpr int kChuffs = 8;
    const int spacing = At(0.3f);
    std::vector<float> loop(static_cast<size_t>(kChuffs * spacing), 0.0f);
    static constexpr float kAccent[] = {1.0f, 0.55f, 0.8f, 0.5f};
    NoiseGenerator variation(401);
    for (int chuff = 0; chuff < kChuffs; ++chuff) {
        NoiseGenerator noise(410 + static_cast<uint64_t>(chuff));
        const float centre = 650.0f * (0.9f + 0.2f * variation.Value());
        BiquadFilter body(FilterType::BandPass, kSr, centre, 0.9f);
        BiquadFilter hiss(FilterType::BandPass, kSr, 2600.0f, 1.2f);
        std::vector<float> burst(static_cast<size_t>(At(0.32f)), 0.0f);
        for (size_t i = 0; i < burst.size(); ++i) {
            const float t = static_cast<float>(i) / kSr;
            const float env =
                (1.0f - std::exp(-t / 0.006f)) * (std::exp(-t / 0.05f) + 0.22f * std::exp(-t / 0.14f));
            const float white = noise.White();
            const float thump = SineTable::Cycles(62.0 * t) * std::exp(-t / 0.04f);
            burst[i] = env * (2.2f * body.Process(white) + 0.6f * hiss.Process(white)) + 0.45f * thump;
        }
        FadeEdges(burst, 0, At(0.05f));
        AddWrapped(loop, burst, chuff * spacing, kAccent[chuff % 4] * (0.92f + 0.16f * variation.Value()));
    }
    const std::vector<float> rumble = LoopedNoise(loop.size(), 30.0f, 160.0f, 420);
    const std::vector<float> air = LoopedNoise(loop.size(), 3000.0f, 8000.0f, 421);
    for (size_t i = 0; i < loop.size(); ++i) {
        loop[i] += 0.9f * rumble[i] + 0.03f * air[i];
    }
    AddRailJoint(loop, 0.12f, 0.22f, 1.0f, 430);
    AddRailJoint(loop, 1.32f, 0.2f, 0.9f, 440);
    Reverb air2(kSr,
                {.RoomSize = 0.5f, .Damping = 0.5f, .Wet = 0.12f, .Dry = 1.0f, .PreDelaySeconds = 0.01f});
    ProcessLooped(loop, static_cast<int64_t>(loop.size()), [&](float x) { return air2.Process(x); });
    return FinishLoop(ClipNames::kRideSteam, std::move(loop));
}

AudioClipData TrainSounds::DieselRide() {
    // 3 s at 42 firings a second (126: a whole number of six-cylinder rounds).
    const size_t length = static_cast<size_t>(At(3.0f));
    std::vector<float> loop(length, 0.0f);
    constexpr int kFirings = 126;
    static constexpr float kCylinder[] = {1.0f, 0.78f, 0.9f, 0.7f, 0.95f, 0.82f};
    std::vector<float> pop(static_cast<size_t>(At(0.03f)));
    for (size_t i = 0; i < pop.size(); ++i) {
        const float t = static_cast<float>(i) / kSr;
        pop[i] = std::exp(-t / 0.006f) * SineTable::Cycles(95.0 * t);
    }
    for (int firing = 0; firing < kFirings; ++firing) {
        const int64_t at =
            static_cast<int64_t>(std::llround(static_cast<double>(firing) * length / kFirings));
        AddWrapped(loop, pop, at, kCylinder[firing % 6]);
    }
    BiquadFilter muffler(FilterType::LowPass, kSr, 380.0f, 0.9f);
    ProcessLooped(loop, At(0.5f), [&](float x) { return muffler.Process(x); });
    // The engine's half-speed beat and a slow surge (two per loop) under the firing.
    AddLoopTone(loop, 21.0, 0.25f);
    for (size_t i = 0; i < length; ++i) {
        loop[i] *= LoopSwell(i, length, 2, 0.25f);
    }
    // A faint turbocharger whine that breathes with the surge.
    std::vector<float> whine(length, 0.0f);
    AddLoopTone(whine, 1850.0, 1.0f);
    AddLoopTone(whine, 3700.0, 0.3f);
    const std::vector<float> rush = LoopedNoise(length, 80.0f, 900.0f, 520);
    for (size_t i = 0; i < length; ++i) {
        loop[i] += 0.018f * whine[i] * LoopSwell(i, length, 2, 0.6f, 0.25) + 0.45f * rush[i];
    }
    AddRailJoint(loop, 0.2f, 0.16f, 0.8f, 530);
    AddRailJoint(loop, 1.7f, 0.15f, 0.8f, 540);
    return FinishLoop(ClipNames::kRideDiesel, std::move(loop));
}

AudioClipData TrainSounds::ElectricRide() {
    const size_t length = static_cast<size_t>(At(3.2f));
    std::vector<float> loop(length, 0.0f);
    // Transformer hum at twice the mains frequency, with its overtones.
    AddLoopTone(loop, 100.0, 0.3f);
    AddLoopTone(loop, 200.0, 0.12f, 0.1);
    AddLoopTone(loop, 300.0, 0.08f, 0.3);
    // The traction motors' whine, wavering slightly (three whole wavers per loop).
    const double whineHz = LoopFrequency(740.0, static_cast<int64_t>(length), kRate);
    const double whineCycles = std::round(whineHz * static_cast<double>(length) / kRate);
    for (size_t i = 0; i < length; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(length);
        const double phase = whineCycles * x + 0.6 * SineTable::Cycles(3.0 * x) / kTwoPi;
        loop[i] += 0.05f * (SineTable::Cycles(phase) + 0.4f * SineTable::Cycles(2.0 * phase));
    }
    const std::vector<float> rush = LoopedNoise(length, 150.0f, 1400.0f, 620);
    for (size_t i = 0; i < length; ++i) {
        loop[i] += 0.5f * rush[i] * LoopSwell(i, length, 1, 0.2f);
    }
    AddRailJoint(loop, 0.3f, 0.2f, 1.0f, 630);
    AddRailJoint(loop, 1.9f, 0.18f, 0.9f, 640);
    Reverb air(kSr, {.RoomSize = 0.5f, .Damping = 0.5f, .Wet = 0.1f, .Dry = 1.0f, .PreDelaySeconds = 0.01f});
    ProcessLooped(loop, static_cast<int64_t>(length), [&](float x) { return air.Process(x); });
    return FinishLoop(ClipNames::kRideElectric, std::move(loop));
}

}  // namespace Content
