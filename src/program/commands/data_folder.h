// The player's data folder, checked before a game starts on it: a folder that cannot be made or
// written would otherwise leave the game running on a store in memory, and the player's progress lost
// when it ends.
#pragma once

#include <filesystem>
#include <string>

namespace Game::Commands {

// --data-dir's folder, or the player's data folder when none was given.
std::filesystem::path DataFolderOf(const std::string& dataDir);

// Makes the folder when it is missing and checks that a file can be made in it and that the store's
// file, when there is one, can be written. Empty when the game can keep its data there; otherwise what
// is wrong, naming the folder or the file.
std::string PrepareDataFolder(const std::filesystem::path& folder);

}  // namespace Game::Commands
