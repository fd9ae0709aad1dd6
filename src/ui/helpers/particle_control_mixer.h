// Each evaluated frame of a particle control track: the bound system no longer starts by itself or
// pre-warms, and it plays, with its children, while the first clip weighted at least one half asks
// for it (or, with no such clip, while the track says to leave it active); otherwise it is stopped.
#pragma once

#include "engine/timeline/track_mixer.h"

class ParticleControlTrack;

class ParticleControlMixer final : public Engine::TrackMixer {
public:
    // track outlives the mixer: the director playing its timeline keeps the timeline alive.
    explicit ParticleControlMixer(const ParticleControlTrack& track) : _track(track) {}

    void ProcessFrame(const Engine::MixerFrame& frame) override;

    // The system's wanted state for these clip weights.
    static bool WantsPlaying(const Engine::MixerFrame& frame, bool leaveActiveAfterPlayback);

private:
    const ParticleControlTrack& _track;
};
