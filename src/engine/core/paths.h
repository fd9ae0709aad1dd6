// Where the player's data lives: $XDG_DATA_HOME/dozeline, else ~/.local/share/dozeline, unless
// --data-dir (or a test) set another folder. What the game can make again (pictures made from its own
// models) goes to the cache folder instead, $XDG_CACHE_HOME/dozeline, else ~/.cache/dozeline: never
// beside the saves, so clearing a cache never touches a game.
#pragma once

#include <string>

namespace Engine {

class Paths {
public:
    // The folder, created on first use.
    static const std::string& PersistentDataPath();
    // Replaces the folder; an empty text restores the default.
    static void SetPersistentDataPath(std::string path);

    // The cache folder, created on first use.
    static const std::string& CachePath();
    // Replaces the cache folder (tests keep theirs apart); an empty text restores the default.
    static void SetCachePath(std::string path);
};

}  // namespace Engine
