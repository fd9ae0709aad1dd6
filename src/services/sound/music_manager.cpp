#include "services/sound/music_manager.h"

#include <stdexcept>

namespace Game::Presentation::Managers {

bool MusicManager::Enabled() const {
    const Game::Behaviour::MusicManagerBehaviour* behaviour = ActiveBehaviour();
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

void MusicManager::RegisterBehaviour(Game::Behaviour::MusicManagerBehaviour* behaviour) {
    _activeBehaviour = behaviour;
    ApplySwitches();
}

void MusicManager::ApplySwitches() {
    if (Game::Behaviour::MusicManagerBehaviour* behaviour = ActiveBehaviour()) {
        behaviour->SetActive(_enabled && !_videoRewardMute);
    }
}

void MusicManager::PlayMusic(std::string_view) {
    if (ActiveBehaviour() == nullptr) {
        throw std::logic_error("Sound Manager Behaviour does not exist");
    }
    throw std::logic_error("MusicManager::PlayMusic is not implemented: the music plays its playlists");
}

}  // namespace Game::Presentation::Managers
