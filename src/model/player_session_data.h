// What is known about the player for this run of the game.
#pragma once

#include <string>

namespace Game::Model::Player {

struct PlayerSessionData {
    std::string PlayerId;  // never assigned by the game: stays empty
};

}  // namespace Game::Model::Player
