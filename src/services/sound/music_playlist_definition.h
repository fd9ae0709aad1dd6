// One playlist of the music rotation: clip names, in play order.
#pragma once

#include <string>
#include <vector>

namespace Game::Behaviour {

struct MusicPlaylistDefinition {
    std::vector<std::string> SoundList;
};

}  // namespace Game::Behaviour
