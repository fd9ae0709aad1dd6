// A component that plays clips at its object's position: one main clip (looping or not) and
// one-shots over it. Its playing state is its own and advances at its pitch with the clock of the
// audio system's backend, the sound the output has played: IsPlaying() turns false once a clip that
// does not loop has been played to its end, however long or short the engine's frames were (the null
// backend keeps a real-time clock of its own). A source without an audio system counts engine time.
//
// Life cycle: while active and enabled it has a voice in the current AudioSystem (if there is one);
// when it stops being active and enabled it stops (main clip and one-shots). With PlayOnAwake set,
// every enable plays the clip from its start. Play and PlayOneShot on a source that is not active
// and enabled are ignored with a warning.
//
// Settings are clamped to their ranges: volume [0, 1], pitch [0, 3] (0 holds the sound where it
// is), stereo pan [-1, 1], spatial blend [0, 1], distances >= 0, Doppler level [0, 5]. Roll-off is
// always linear: full level up to MinDistance, silent from MaxDistance on (DistanceRolloff).
// Positioned sound uses the world position of the object; the stereo pan acts on 2D sound
// (spatial blend 0) only. The Doppler level is kept, but no velocities are tracked, so no backend
// shifts the pitch of moving sources.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_voice_settings.h"
#include "engine/scene/component.h"

namespace Engine {

class AudioClip;
class AudioMixerGroup;
class AudioSystem;

class AudioSource : public Component {
public:
    // Further one-shots on one source replace the oldest still playing.
    static constexpr int kMaxOneShots = 8;

    AudioSource();
    ~AudioSource() override;

    // Shared with the asset store (and a backend while it sounds): a source keeps its clip alive
    // while it may play it, whatever happens to the asset.
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    // A different clip stops the main sound; one-shots play on.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    float PanStereo() const { return _panStereo; }
    void SetPanStereo(float pan);
    float SpatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend);
    float MinDistance() const { return _minDistance; }
    void SetMinDistance(float distance);
    float MaxDistance() const { return _maxDistance; }
    void SetMaxDistance(float distance);
    float DopplerLevel() const { return _dopplerLevel; }
    void SetDopplerLevel(float level);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }
    // Muted sources keep playing (and advancing) unheard.
    bool Mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }
    // Null: straight to the output at full gain. The group's mixer must outlive this source.
    AudioMixerGroup* OutputAudioMixerGroup() const { return _group; }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group) { _group = group; }

    // The clip from its start (again, when it already plays). Without a clip, or with an empty
    // one, nothing plays.
    void Play();
    // The main clip and every one-shot.
    void Stop();
    // The clip once over whatever plays, at Volume() times volumeScale (>= 0); the source's clip and
    // loop flag are untouched. A null clip is ignored without a word.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // The main clip or a one-shot is playing.
    bool IsPlaying() const;
    // Seconds into the main clip (within one pass for a looping clip); 0 when it is not playing.
    double PlaybackTime() const;

    // What the backend is given for this source now: volume times the group's gain (0 muted) and
    // the other settings, at the object's world position.
    AudioVoiceSettings VoiceSettings() const;
    // Its voice in the current audio system; -1 when it has none.
    int BackendVoice() const { return _voice; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    // A clip in progress; position in clip seconds as of _anchorTime.
    struct Playback {
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;
    };

    // The backend's clock while there is a system, engine time otherwise.
    double Now() const;
    double Step(double now) const { return (now - _anchorTime) * _pitch; }
    bool Finished(const Playback& playback, double now) const;
    // Commits the time since the anchor: positions move on, finished clips drop out.
    void Advance(double now);
    // Called by the audio system when it lets the source go, or goes away first: the time so far
    // counts on its clock, then engine time takes over.
    void DetachFromSystem();
    bool CanPlay(const char* what) const;

    std::shared_ptr<const AudioClip> _clip;
    bool _loop = false;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    float _panStereo = 0.0f;
    float _spatialBlend = 0.0f;
    float _minDistance = 1.0f;
    float _maxDistance = 500.0f;
    float _dopplerLevel = 1.0f;
    bool _playOnAwake = true;
    bool _mute = false;
    AudioMixerGroup* _group = nullptr;

    // Between OnEnable and OnDisable.
    bool _live = false;
    Playback _main;
    bool _mainPlaying = false;
    // Capacity kMaxOneShots, reserved up front: starting a one-shot never allocates.
    std::vector<Playback> _oneShots;
    double _anchorTime = 0.0;

    AudioSystem* _system = nullptr;
    int _voice = -1;
    // The backend was told to play the main clip and not yet to stop it.
    bool _voicedMain = false;
};

}  // namespace Engine
