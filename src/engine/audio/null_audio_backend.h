// The backend with no device: nothing is heard. Headless runs and most tests use it. It keeps its own
// sample clock, running in real time from its construction as a device would play, so a clip lasts
// its length whatever the frames do; a test hands in a clock it moves by hand. Otherwise it only
// remembers what it was told, so a test can ask how loud a voice would reach the listener.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "engine/audio/i_audio_backend.h"

namespace Engine {

class NullAudioBackend final : public IAudioBackend {
public:
    // Null: real time since now.
    explicit NullAudioBackend(std::function<double()> clock = nullptr);

    std::string_view Name() const override { return "null"; }
    double PlayedSeconds() const override;

    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Apply(int voice, const AudioVoiceSettings& settings) override;
    void Play(int voice, const std::shared_ptr<const AudioClip>& clip) override {}
    void PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip, float volumeScale) override {}
    void StopMain(int voice) override {}
    void Stop(int voice) override {}
    void SetListener(const AudioListenerPose& pose) override { _listener = pose; }
    void EndFrame() override {}

    // The level the voice's sound would reach the listener at, as of the last Apply and
    // SetListener: its gain times the blended distance roll-off. 0 for an id that is not live.
    float HeardGain(int voice) const;
    int LiveVoiceCount() const;
    const AudioListenerPose& Listener() const { return _listener; }

private:
    struct Slot {
        bool live = false;
        AudioVoiceSettings settings;
    };

    std::function<double()> _clock;
    std::chrono::steady_clock::time_point _opened = std::chrono::steady_clock::now();
    std::vector<Slot> _slots;
    AudioListenerPose _listener;
};

}  // namespace Engine
