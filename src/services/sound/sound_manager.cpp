/*
 * Plays effects by key, by name or by clip, with each form narrowing down to the next until a clip
 * reaches the registered player or an audio source on a target object. Two switches are stored
 * here and pushed to the player as one value whenever either changes or a player registers.
 * Playing is gated by Enabled(), which asks the player itself and not the stored flags.
 */
#include "services/sound/sound_manager.h"

#include <stdexcept>
#include <string>

#include "asset_manager/asset_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "framework/log.h"

namespace Game::Presentation::Managers {

bool SoundManager::Enabled() const {
    const ISoundPlayer* behaviour = ActiveBehaviour();
    return behaviour != nullptr && behaviour->IsSoundActive();
}

void SoundManager::SetEnabled(bool value) {
    _enabled = value;
    ApplySwitches();
}

void SoundManager::SetVideoRewardMute(bool value) {
    _videoRewardMute = value;
    ApplySwitches();
}

void SoundManager::RegisterBehaviour(ISoundPlayer* behaviour) {
    _activeBehaviour = behaviour;
    // ISoundPlayer is not a component itself, so its lifetime is followed through the component it
    // names. ActiveBehaviour() hands out the raw pointer only while this handle still resolves.
    _activeComponent = behaviour != nullptr ? &behaviour->PlayerComponent() : nullptr;
    ApplySwitches();
}

void SoundManager::ApplySwitches() {
    if (ISoundPlayer* behaviour = ActiveBehaviour()) {
        behaviour->SetSoundsActive(_enabled && !_videoRewardMute);
    }
}

ISoundPlayer& SoundManager::RequireBehaviour() const {
    ISoundPlayer* behaviour = ActiveBehaviour();
    if (behaviour == nullptr) {
        throw std::logic_error("Sound Manager Behaviour does not exist");
    }
    return *behaviour;
}

std::shared_ptr<const Engine::AudioClip> SoundManager::FindClip(std::string_view fileName) const {
    return _assets.GetAudioClip(fileName);
}

void SoundManager::PlayAudioClip(GenericAudioClip key) {
    if (std::optional<std::string_view> fileName = GenericAudioClipFileNames::GetFileName(key)) {
        PlayAudioClip(*fileName);
    }
}

void SoundManager::PlayAudioClip(std::string_view fileName) {
    // The lookup comes before the Enabled() check in the clip overload, so a missing name is
    // logged even while sounds are off.
    std::shared_ptr<const Engine::AudioClip> clip = FindClip(fileName);
    if (clip == nullptr) {
        Corvane::Common::Log::Warning("Clip file not found: " + std::string(fileName), "Audio");
        return;
    }
    PlayAudioClip(clip);
}

void SoundManager::PlayAudioClip(const std::shared_ptr<const Engine::AudioClip>& clip) {
    if (Enabled()) {
        // Enabled() is true only with a live player, so RequireBehaviour() does not throw here.
        RequireBehaviour().PlaySound(clip);
    }
}

Engine::AudioSource& SoundManager::RoutedSourceOf(Engine::GameObject* target) const {
    Engine::AudioSource* source = target->GetComponent<Engine::AudioSource>();
    if (source == nullptr) {
        source = target->AddComponent<Engine::AudioSource>();
    }
    // Set on every call, because the source may be one the target already had, or may have been
    // routed through an earlier player's group.
    source->SetOutputAudioMixerGroup(RequireBehaviour().OutputGroup());
    return *source;
}

void SoundManager::PlayAudioClipSpatial(GenericAudioClip key, Engine::GameObject* target, bool loop) {
    std::optional<std::string_view> fileName = GenericAudioClipFileNames::GetFileName(key);
    // A key without a name goes on as a null clip, so the target is still checked and its source
    // still restarted.
    PlayAudioClipSpatial(fileName ? FindClip(*fileName) : nullptr, target, loop);
}

void SoundManager::PlayAudioClipSpatial(std::string_view fileName, Engine::GameObject* target, bool loop) {
    PlayAudioClipSpatial(FindClip(fileName), target, loop);
}

void SoundManager::PlayAudioClipSpatial(const std::shared_ptr<const Engine::AudioClip>& clip,
                                        Engine::GameObject* target, bool loop) {
    if (target == nullptr) {
        throw std::invalid_argument("SoundManager::PlayAudioClipSpatial: no target object");
    }
    // Checked after the target, so a null target throws even when muted. A muted call leaves the
    // target's source as it was.
    if (!Enabled()) {
        return;
    }
    Engine::AudioSource& source = RoutedSourceOf(target);
    source.SetClip(clip);
    source.SetLoop(loop);
    source.Play();
}

void SoundManager::PlayOneShotSpatial(GenericAudioClip key, Engine::GameObject* target) {
    if (std::optional<std::string_view> fileName = GenericAudioClipFileNames::GetFileName(key)) {
        PlayOneShotSpatial(*fileName, target);
    }
}

void SoundManager::PlayOneShotSpatial(std::string_view fileName, Engine::GameObject* target) {
    if (target == nullptr) {
        throw std::invalid_argument("SoundManager::PlayOneShotSpatial: no target object");
    }
    if (!Enabled()) {
        return;
    }
    RoutedSourceOf(target).PlayOneShot(FindClip(fileName), 1.0f);
}

}  // namespace Game::Presentation::Managers
