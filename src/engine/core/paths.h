// Where the player's data lives: $XDG_DATA_HOME/dozeline, else ~/.local/share/dozeline, unless
// --data-dir (or a test) set another folder.
#pragma once

#include <string>

namespace Engine {

class Paths {
public:
    // The folder, created on first use.
    static const std::string& PersistentDataPath();
    // Replaces the folder; an empty text restores the default.
    static void SetPersistentDataPath(std::string path);
};

}  // namespace Engine
