/*
 * Creates the player's record together with the manager, so GetPlayerId finds one from the start
 * and returns a copy of its id.
 */
#include "model/player_model.h"

namespace Game::Model::Player {

PlayerModel::PlayerModel(GameModelContext& modelContext)
    : ModelBase(modelContext), _playerData(std::make_unique<PlayerData>()) {}

std::optional<std::string> PlayerModel::GetPlayerId() const {
    if (_playerData == nullptr) {
        return std::nullopt;
    }
    return _playerData->SessionData.PlayerId;
}

}  // namespace Game::Model::Player
