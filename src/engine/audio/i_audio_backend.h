// What makes sound heard. Audio sources keep their own playing state, and it advances with the
// backend's own clock, the sound it has actually played, never with engine frame time: a clip ends
// when the output has played it to its end, through hitches and fixed frame steps alike. The audio system
// gives each enabled source one voice and calls, per frame: SetListener, then Apply for every voice,
// then EndFrame. Play, PlayOneShot and the stops come in between, when game code asks for them,
// always after the voice's settings have been applied.
#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/audio_listener_pose.h"
#include "engine/audio/audio_voice_settings.h"

namespace Engine {

class AudioClip;

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    // "null", "OpenAL"...; for the log.
    virtual std::string_view Name() const = 0;

    // Seconds of sound the output has played since it opened; never goes back. A device counts
    // what it has mixed; a backend without one keeps a clock of its own.
    virtual double PlayedSeconds() const = 0;

    // A voice for one source: its main sound and the one-shots over it. Ids are at least 0.
    virtual int CreateVoice() = 0;
    // Silences the voice; the id may be handed out again.
    virtual void DestroyVoice(int voice) = 0;

    virtual void Apply(int voice, const AudioVoiceSettings& settings) = 0;
    // The clip from its start as the voice's main sound, replacing what that played. The backend
    // keeps the clip alive while it sounds.
    virtual void Play(int voice, const std::shared_ptr<const AudioClip>& clip) = 0;
    // The clip once over whatever the voice plays, at the voice's gain times volumeScale.
    virtual void PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip, float volumeScale) = 0;
    // The main sound only; one-shots play on.
    virtual void StopMain(int voice) = 0;
    // The main sound and every one-shot.
    virtual void Stop(int voice) = 0;

    virtual void SetListener(const AudioListenerPose& pose) = 0;
    // After the frame's Apply calls: tidy up what finished.
    virtual void EndFrame() = 0;
};

}  // namespace Engine
