// The player model manager: holds the player's data, which starts empty and is not saved.
#pragma once

#include <memory>

#include "model/i_read_only_player_model.h"
#include "model/model_base.h"

namespace Game::Model::Player {

class PlayerModel final : public ModelBase, public IReadOnlyPlayerModel {
public:
    // Starts with an empty PlayerData.
    explicit PlayerModel(GameModelContext& modelContext);

    const PlayerData* GetPlayer() const override { return _playerData.get(); }
    std::optional<std::string> GetPlayerId() const override;

private:
    std::unique_ptr<PlayerData> _playerData;
};

}  // namespace Game::Model::Player
