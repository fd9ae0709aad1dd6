/*
 * Folds two switches into the active state of one game object, which is on only while music is
 * enabled and no rewarded video mutes it. Each setter stores its flag and reapplies both, so
 * values set before a component registers reach it at registration.
 */
#include "services/sound/music_manager.h"

#include <stdexcept>

#include "engine/scene/game_object.h"

namespace Game::Presentation::Managers {

bool MusicManager::Enabled() const {
    const Engine::Component* behaviour = ActiveBehaviour();
    return behaviour != nullptr && behaviour->IsActiveAndEnabled();
}

void MusicManager::SetEnabled(bool value) {
    _enabled = value;
    ApplySwitches();
}

void MusicManager::SetVideoRewardMute(bool value) {
    _videoRewardMute = value;
    ApplySwitches();
}

void MusicManager::RegisterBehaviour(Engine::Component* behaviour) {
    // An earlier component is simply let go: its object keeps the active state it last had.
    _activeBehaviour = behaviour;
    ApplySwitches();
}

void MusicManager::ApplySwitches() {
    if (Engine::Component* behaviour = ActiveBehaviour()) {
        behaviour->GetGameObject()->SetActive(_enabled && !_videoRewardMute);
    }
}

void MusicManager::PlayMusic(std::string_view) {
    if (ActiveBehaviour() == nullptr) {
        throw std::logic_error("Sound Manager Behaviour does not exist");
    }
    throw std::logic_error("MusicManager::PlayMusic is not implemented: the music plays its playlists");
}

}  // namespace Game::Presentation::Managers
