// The player model as the presentation and the store's key salting read it.
#pragma once

#include <optional>
#include <string>

#include "model/player_data.h"

namespace Game::Model::Player {

class IReadOnlyPlayerModel {
public:
    virtual ~IReadOnlyPlayerModel() = default;

    // Null when there is no player data.
    virtual const PlayerData* GetPlayer() const = 0;
    // The session's player id; nothing when there is no player data.
    virtual std::optional<std::string> GetPlayerId() const = 0;
};

}  // namespace Game::Model::Player
