/*
 * Plays sound effects through one audio source and switches them by writing a volume parameter on
 * a mixer. PlaySound does nothing until Start has found or added the source. No on/off flag is
 * kept here: IsSoundActive reads back from the mixer the level SetSoundsActive wrote.
 */
#include "app/flow/sound_manager_behaviour.h"

#include <optional>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/decibels.h"
#include "framework/log.h"
#include "services/sound/sound_manager.h"

namespace Game::Behaviour {

namespace {

constexpr float kOnDecibels = 0.0f;

}  // namespace

void SoundManagerBehaviour::Start() {
    _audioSource = GetComponent<Engine::AudioSource>();
    if (_audioSource == nullptr) {
        _audioSource = GetGameObject()->AddComponent<Engine::AudioSource>();
    }
    _audioSource->SetOutputAudioMixerGroup(MixerGroup);
    // Registration comes last, when the source exists and is routed, so the manager receives a
    // player that is ready.
    if (Game::Presentation::PresentationContext* context = Context()) {
        context->SoundManager().RegisterBehaviour(this);
    }
}

void SoundManagerBehaviour::SetSoundsActive(bool value) {
    const float level = value ? kOnDecibels : Engine::Decibels::kSilent;
    if (MixerGroup == nullptr || !MixerGroup->Mixer()->SetFloat(VolumePropertyName, level)) {
        Corvane::Common::Log::Warning("Mixer parameter not found: " + VolumePropertyName, "Audio");
    }
}

bool SoundManagerBehaviour::IsSoundActive() const {
    if (MixerGroup == nullptr) {
        return false;
    }
    const std::optional<float> level = MixerGroup->Mixer()->GetFloat(VolumePropertyName);
    // Anything below 0 dB counts as off: a parameter at -3 dB reads as inactive.
    return level.has_value() && *level >= kOnDecibels;
}

void SoundManagerBehaviour::PlaySound(const std::shared_ptr<const Engine::AudioClip>& clip) {
    if (_audioSource == nullptr) {
        return;
    }
    if (_audioSource->IsPlaying()) {
        _audioSource->PlayOneShot(clip);
    } else {
        _audioSource->SetClip(clip);
        _audioSource->Play();
    }
}

}  // namespace Game::Behaviour
