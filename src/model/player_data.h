// The player's record; not saved.
#pragma once

#include "model/player_session_data.h"

namespace Game::Model::Player {

struct PlayerData {
    PlayerSessionData SessionData;
};

}  // namespace Game::Model::Player
