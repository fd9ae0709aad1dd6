// Folders of a run's own for the modes that run the game without touching the player's data: a picture
// of the game plays a copy of the saved game, the game benchmark a new game.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

namespace Game::Commands {

// An empty folder in the temporary folder, named with the process id and `purpose`, removed however
// the run ends.
class ScratchData {
public:
    explicit ScratchData(std::string_view purpose);
    ~ScratchData();
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    // Copies the store in `folder` (and the journal files SQLite keeps beside it), when there is one;
    // false, with the reason on err, when it is there but cannot be read.
    bool CopyStoreFrom(const std::filesystem::path& folder, std::ostream& err) const;

private:
    std::filesystem::path _path;
};

// Puts the player's data folder back however the run ends (the game session makes its own folder the
// process's data folder for the run).
struct PersistentPathScope {
    PersistentPathScope();
    ~PersistentPathScope();
    PersistentPathScope(const PersistentPathScope&) = delete;
    PersistentPathScope& operator=(const PersistentPathScope&) = delete;
    std::string previous;
};

}  // namespace Game::Commands
