#include "content/audio/interface_sounds.h"

#include <cmath>

#include "content/audio/audio_clip_names.h"
#include "content/audio/synth/biquad_filter.h"
#include "content/audio/synth/noise_generator.h"
#include "content/audio/synth/reverb.h"
#include "content/audio/synth/signal_ops.h"
#include "content/audio/synth/voices.h"

namespace Content {

namespace {

constexpr int kRate = InterfaceSounds::kSampleRate;
// Interface sounds sit a little below the peak of the train's horn, which should stand out.
constexpr float kPeakDb = -3.0f;

int At(float seconds) {
    return SecondsToSamples(seconds, kRate);
}

// A small, dry room: enough to keep clicks from sounding clinical.
void AddRoom(std::vector<float>& samples, float wet) {
    Reverb room(kRate,
                {.RoomSize = 0.45f, .Damping = 0.6f, .Wet = wet, .Dry = 1.0f, .PreDelaySeconds = 0.005f});
    for (float& sample : samples) {
        sample = room.Process(sample);
    }
}

// An airy swish whose brightness sweeps from `fromHz` to `toHz`: the motion of a panel.
void AddSwish(std::vector<float>& samples, float fromHz, float toHz, float seconds, float gain,
              uint64_t seed) {
    NoiseGenerator noise(seed);
    BiquadFilter band(FilterType::BandPass, kRate, fromHz, 1.5f);
    const int length = std::min(At(seconds), static_cast<int>(samples.size()));
    for (int i = 0; i < length; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(length);
        if (i % 32 == 0) {
            band.Set(fromHz * std::pow(toHz / fromHz, x), 1.5f);
        }
        const float env = std::sin(3.14159265f * x);
        samples[static_cast<size_t>(i)] += gain * env * env * band.Process(noise.White());
    }
}

AudioClipData Finish(std::string_view name, std::vector<float> samples) {
    FadeEdges(samples, At(0.001f), At(0.02f));
    NormalizePeak(samples, kPeakDb);
    return AudioClipData::FromFloat(std::string(name), kRate, samples, false);
}

}  // namespace

std::vector<AudioClipData> InterfaceSounds::Generate() {
    return {PopupOpen(), PopupClose(), Click(), Tab(), Toggle(), Denied(), Reward(), RewardEpic(), RewardLegendary()};
}

AudioClipData InterfaceSounds::PopupOpen() {
    // Two soft mallet notes stepping up a fifth (E5, B5) over a rising swish.
    std::vector<float> out(static_cast<size_t>(At(0.55f)), 0.0f);
    AddAt(out, Voices::Pluck(kRate, 659.26f, 0.4f, 0.12f, 0.9f), 0, 0.8f);
    AddAt(out, Voices::Pluck(kRate, 987.77f, 0.45f, 0.16f, 0.8f), At(0.07f), 0.7f);
    AddSwish(out, 900.0f, 3200.0f, 0.16f, 0.25f, 11);
    AddRoom(out, 0.18f);
    return Finish(ClipNames::kUiOpen, std::move(out));
}

AudioClipData InterfaceSounds::PopupClose() {
    // The mirror image: B5 falling to E5, with a swish that darkens.
    std::vector<float> out(static_cast<size_t>(At(0.5f)), 0.0f);
    AddAt(out, Voices::Pluck(kRate, 987.77f, 0.35f, 0.09f, 0.8f), 0, 0.65f);
    AddAt(out, Voices::Pluck(kRate, 659.26f, 0.4f, 0.13f, 0.7f), At(0.06f), 0.8f);
    AddSwish(out, 3000.0f, 800.0f, 0.14f, 0.22f, 12);
    AddRoom(out, 0.15f);
    return Finish(ClipNames::kUiClose, std::move(out));
}

AudioClipData InterfaceSounds::Click() {
    // A crisp, short tick of a button going down.
    std::vector<float> out(static_cast<size_t>(At(0.12f)), 0.0f);
    AddAt(out, Voices::Click(kRate, 1800.0f, 0.006f, 0.6f, 21), 0);
    AddAt(out, Voices::Click(kRate, 420.0f, 0.012f, 0.0f, 22), 0, 0.5f);
    AddRoom(out, 0.1f);
    return Finish(ClipNames::kUiClick, std::move(out));
}

AudioClipData InterfaceSounds::Tab() {
    // A hollow, wooden knock: lower and rounder than the button click.
    std::vector<float> out(static_cast<size_t>(At(0.16f)), 0.0f);
    AddAt(out, Voices::Pluck(kRate, 880.0f, 0.12f, 0.025f, 1.4f), 0, 0.8f);
    AddAt(out, Voices::Click(kRate, 1300.0f, 0.004f, 0.8f, 31), 0, 0.6f);
    AddRoom(out, 0.12f);
    return Finish(ClipNames::kUiTab, std::move(out));
}

AudioClipData InterfaceSounds::Toggle() {
    // Two quick ticks, the second higher: a switch flipping over.
    std::vector<float> out(static_cast<size_t>(At(0.18f)), 0.0f);
    AddAt(out, Voices::Click(kRate, 1200.0f, 0.006f, 0.5f, 41), 0, 0.8f);
    AddAt(out, Voices::Click(kRate, 1900.0f, 0.007f, 0.5f, 42), At(0.055f));
    AddRoom(out, 0.1f);
    return Finish(ClipNames::kUiToggle, std::move(out));
}

AudioClipData InterfaceSounds::Denied() {
    // Two low, muffled buzzes: "not now", without being harsh.
    std::vector<float> out(static_cast<size_t>(At(0.42f)), 0.0f);
    for (int note = 0; note < 2; ++note) {
        BiquadFilter muffle(FilterType::LowPass, kRate, 900.0f, 0.8f);
        const int start = At(0.14f * static_cast<float>(note));
        const int length = At(0.11f);
        for (int i = 0; i < length; ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float env = std::min(1.0f, t / 0.006f) * std::exp(-t / 0.06f);
            const float phase = 196.0f * t - std::floor(196.0f * t);
            const float square = phase < 0.5f ? 1.0f : -1.0f;
            out[static_cast<size_t>(start + i)] += env * muffle.Process(square);
        }
    }
    AddRoom(out, 0.12f);
    return Finish(ClipNames::kUiDenied, std::move(out));
}

AudioClipData InterfaceSounds::Reward() {
    // A bright rising arpeggio of bells (C6 E6 G6 C7) that rings out.
    static constexpr float kNotes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f};
    std::vector<float> out(static_cast<size_t>(At(1.4f)), 0.0f);
    for (int i = 0; i < 4; ++i) {
        AddAt(out, Voices::Bell(kRate, kNotes[i], 1.0f, 0.45f), At(0.075f * static_cast<float>(i)),
              i == 3 ? 0.8f : 0.6f);
    }
    AddSwish(out, 2500.0f, 7000.0f, 0.35f, 0.12f, 51);
    AddRoom(out, 0.3f);
    return Finish(ClipNames::kUiReward, std::move(out));
}

AudioClipData InterfaceSounds::RewardEpic() {
    // The reward's arpeggio climbing on to E7, with a shimmer of high bells after it.
    static constexpr float kNotes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f, 2637.0f};
    std::vector<float> out(static_cast<size_t>(At(1.9f)), 0.0f);
    for (int i = 0; i < 5; ++i) {
        AddAt(out, Voices::Bell(kRate, kNotes[i], 1.2f, 0.55f), At(0.07f * static_cast<float>(i)),
              i == 4 ? 0.8f : 0.55f);
    }
    for (int i = 0; i < 6; ++i) {
        AddAt(out, Voices::Bell(kRate, 3136.0f + 523.25f * static_cast<float>(i % 3), 0.5f, 0.2f),
              At(0.4f + 0.06f * static_cast<float>(i)), 0.22f);
    }
    AddSwish(out, 2500.0f, 8000.0f, 0.5f, 0.14f, 52);
    AddRoom(out, 0.35f);
    return Finish(ClipNames::kUiRewardEpic, std::move(out));
}

AudioClipData InterfaceSounds::RewardLegendary() {
    // A small fanfare: the arpeggio, then a held major chord under ringing bells.
    static constexpr float kNotes[] = {523.25f, 659.26f, 783.99f, 1046.5f};
    static constexpr float kChord[] = {523.25f, 659.26f, 783.99f, 1046.5f};
    std::vector<float> out(static_cast<size_t>(At(2.6f)), 0.0f);
    for (int i = 0; i < 4; ++i) {
        AddAt(out, Voices::Pluck(kRate, kNotes[i] * 2.0f, 0.5f, 0.2f, 1.1f), At(0.08f * static_cast<float>(i)), 0.55f);
    }
    for (int i = 0; i < 4; ++i) {
        AddAt(out, Voices::Pad(kRate, kChord[i], 1.2f, 0.04f, 0.9f, 4200.0f, 60 + static_cast<uint64_t>(i)),
              At(0.34f), 0.28f);
    }
    static constexpr float kBells[] = {2093.0f, 2637.0f, 3136.0f, 4186.0f};
    for (int i = 0; i < 4; ++i) {
        AddAt(out, Voices::Bell(kRate, kBells[i], 1.4f, 0.6f), At(0.34f + 0.09f * static_cast<float>(i)), 0.5f);
    }
    AddSwish(out, 2000.0f, 9000.0f, 0.7f, 0.16f, 53);
    AddRoom(out, 0.4f);
    return Finish(ClipNames::kUiRewardLegendary, std::move(out));
}

}  // namespace Content
