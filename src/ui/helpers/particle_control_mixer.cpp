/*
 * Turns the clip weights of a frame into play or stop calls on the bound particle system.
 * ProcessFrame finds the system, asks WantsPlaying for the wanted state and acts only on a
 * difference.
 */
#include "ui/helpers/particle_control_mixer.h"

#include "engine/fx/particle_system.h"
#include "ui/helpers/particle_control_asset.h"
#include "ui/helpers/particle_control_track.h"

namespace {

// A clip counts once it is at least half faded in.
constexpr float kClipWeightThreshold = 0.5f;

}  // namespace

bool ParticleControlMixer::WantsPlaying(const Engine::MixerFrame& frame, bool leaveActiveAfterPlayback) {
    for (const Engine::MixerInput& input : frame.inputs) {
        // With weights 0.4 and 0.6 the second clip decides; at 0.5 each, the earlier input does.
        if (input.weight < kClipWeightThreshold || input.clip == nullptr) {
            continue;
        }
        // A clip with another kind of asset is passed over, and the search goes on.
        if (const auto* asset = dynamic_cast<const ParticleControlAsset*>(input.clip->asset.get())) {
            return asset->Template.EnableParticleSystem;
        }
    }
    return leaveActiveAfterPlayback;
}

void ParticleControlMixer::ProcessFrame(const Engine::MixerFrame& frame) {
    auto* system = dynamic_cast<Engine::ParticleSystem*>(frame.binding);
    if (system == nullptr) {
        return;
    }
    // The timeline decides when it plays.
    system->Settings().playOnAwake = false;
    system->Settings().prewarm = false;
    const bool play = WantsPlaying(frame, _track.LeaveActiveAfterPlayback);
    // This runs every evaluated frame, so a system already in the wanted state is not started
    // again.
    if (play && !system->IsPlaying()) {
        system->Play(true);
    } else if (!play && system->IsPlaying()) {
        system->Stop(true);
    }
}
