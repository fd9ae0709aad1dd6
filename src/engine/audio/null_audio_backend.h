// The backend with no device: nothing is heard. Headless runs and most tests use it. The sources'
// playing state is theirs and advances with engine time as with any backend; this backend only
// remembers what it was told, so a test can ask how loud a voice would reach the listener.
#pragma once

#include <vector>

#include "engine/audio/i_audio_backend.h"

namespace Engine {

class NullAudioBackend final : public IAudioBackend {
public:
    std::string_view Name() const override { return "null"; }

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

    std::vector<Slot> _slots;
    AudioListenerPose _listener;
};

}  // namespace Engine
