/*
 * Each mixer refers back to this track, reading LeaveActiveAfterPlayback every frame.
 */
#include "ui/helpers/particle_control_track.h"

#include "ui/helpers/particle_control_mixer.h"

std::unique_ptr<Engine::TrackMixer> ParticleControlTrack::CreateMixer() const {
    return std::make_unique<ParticleControlMixer>(*this);
}
