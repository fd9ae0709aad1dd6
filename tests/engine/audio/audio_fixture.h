// A fresh engine and audio system per test, frames driven by hand, and clips made on the spot.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

// A sine tone at half of full scale.
inline std::shared_ptr<const Engine::AudioClip> Tone(std::string name, double seconds, int sampleRate = 8000,
                                                     double frequency = 440.0) {
    std::vector<float> samples(static_cast<std::size_t>(std::lround(seconds * sampleRate)));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency * i / sampleRate));
    }
    return Engine::AudioClip::FromFloat(std::move(name), std::move(samples), sampleRate);
}

class AudioTest : public ::testing::Test {
protected:
    // Without a backend: the silent one, on a clock that Frame moves with the engine.
    explicit AudioTest(std::unique_ptr<Engine::IAudioBackend> backend = nullptr)
        : audio(backend != nullptr ? std::move(backend)
                                   : std::make_unique<Engine::NullAudioBackend>([this] { return played; })) {}

    // A frame as the application runs it: the engine's frame, then the audio update. 0.1 s unless
    // a test says otherwise; the silent backend plays as long.
    void Frame(double seconds = 0.1) {
        driver.RunFrame(seconds);
        played += seconds;
        audio.Update();
    }
    void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i) {
            Frame(seconds);
        }
    }

    // A source on a new object, with the clip set but nothing played.
    Engine::AudioSource* AddSource(std::shared_ptr<const Engine::AudioClip> clip,
                                   std::string name = "Speaker") {
        auto* source = Engine::GameObject::Create(std::move(name))->AddComponent<Engine::AudioSource>();
        source->SetClip(std::move(clip));
        return source;
    }

    // The silent backend's clock: seconds of sound it has played.
    double played = 0.0;
    Engine::Runtime runtime;
    Engine::FrameDriver driver{runtime};
    // After the runtime: it goes first, and the sources go quiet.
    Engine::AudioSystem audio;
};

// The audio test with the silent backend, which reports how loud each voice would be heard.
class NullAudioTest : public AudioTest {
protected:
    Engine::NullAudioBackend& Null() { return static_cast<Engine::NullAudioBackend&>(audio.Backend()); }
    float Heard(const Engine::AudioSource* source) { return Null().HeardGain(source->BackendVoice()); }
};
