// The game scene's player of sound effects: its own audio source for interface sounds, and the mixer
// group every effect goes through, whose exposed volume is how effects are switched on and off.
#pragma once

#include <memory>
#include <string>

#include "app/presentation/presentation_context.h"
#include "engine/scene/component.h"
#include "framework/context_behavior.h"
#include "services/sound/sound_manager.h"

namespace Engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
}  // namespace Engine

namespace Game::Behaviour {

class SoundManagerBehaviour final
    : public Engine::Component,
      public Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext>,
      public Game::Presentation::Managers::ISoundPlayer {
public:
    // Every effect is routed through it; its mixer must expose VolumePropertyName. Not owned: the
    // mixer is an asset that outlives the scene.
    Engine::AudioMixerGroup* MixerGroup = nullptr;
    std::string VolumePropertyName = "SoundVolume";

    // The mixer parameter to 0 dB (true) or -80 dB (false). Without a group, or when its mixer has
    // no such parameter, a warning and nothing changes.
    void SetSoundsActive(bool value) override;
    // The parameter is at 0 dB or above; false without a group or parameter.
    bool IsSoundActive() const override;
    // Once over what its source plays when that is playing, else as the source's clip from its start.
    void PlaySound(const std::shared_ptr<const Engine::AudioClip>& clip) override;
    Engine::AudioMixerGroup* OutputGroup() const override { return MixerGroup; }
    Engine::Component& PlayerComponent() override { return *this; }

protected:
    // Takes its object's audio source (adding one), routes it through MixerGroup, then registers with
    // the presentation's sound manager.
    void Start() override;

private:
    Engine::AudioSource* _audioSource = nullptr;
};

}  // namespace Game::Behaviour
