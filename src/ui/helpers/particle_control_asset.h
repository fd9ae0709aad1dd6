// The clip asset of a particle control track: the settings each of its clips carries.
#pragma once

#include "engine/timeline/playable_asset.h"
#include "ui/helpers/particle_control_behaviour.h"

class ParticleControlAsset : public Engine::PlayableAsset {
public:
    ParticleControlAsset() = default;
    explicit ParticleControlAsset(bool enableParticleSystem) {
        Template.EnableParticleSystem = enableParticleSystem;
    }

    ParticleControlBehaviour Template;
};
