/*
 * Gives a run a throwaway folder that can take a copy of the saved game, and remembers the
 * process's data folder so that it can be put back. Both undo their work in destructors, so an
 * early return cleans up as well.
 */
#include "program/commands/scratch_data.h"

#include <unistd.h>

#include <array>
#include <system_error>

#include "engine/core/paths.h"
#include "engine/prefs/player_prefs.h"

namespace Game::Commands {
namespace {

// The store and the journal files SQLite keeps beside it.
constexpr std::array<std::string_view, 3> kStoreFileSuffixes = {"", "-wal", "-journal"};

}  // namespace

ScratchData::ScratchData(std::string_view purpose) {
    static int runs = 0;
    // The counter keeps folders of one process apart: process 412 asking twice with purpose "shot"
    // gets dozeline-shot-412-1, then dozeline-shot-412-2.
    _path = std::filesystem::temp_directory_path() / ("dozeline-" + std::string(purpose) + "-" +
                                                      std::to_string(::getpid()) + "-" + std::to_string(++runs));
    // Process ids come round again, so a killed run's leftover folder may have this very name.
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

ScratchData::~ScratchData() {
    std::error_code ignored;
    // The error_code form does not throw on a failed removal; an exception leaving a destructor
    // would end the process.
    std::filesystem::remove_all(_path, ignored);
}

bool ScratchData::CopyStoreFrom(const std::filesystem::path& folder, std::ostream& err) const {
    for (std::string_view suffix : kStoreFileSuffixes) {
        const std::string name = std::string(Engine::PlayerPrefs::kFileName) + std::string(suffix);
        std::error_code error;
        // An absent file is no failure: a folder without a store yields true and copies nothing.
        if (!std::filesystem::exists(folder / name, error)) {
            continue;
        }
        std::filesystem::copy_file(folder / name, _path / name, error);
        if (error) {
            err << "screenshot: cannot read the saved game " << (folder / name).string() << ": " << error.message()
                << "\n";
            return false;
        }
    }
    return true;
}

// Reads the path at construction, so the scope must exist before anything changes the data folder.
PersistentPathScope::PersistentPathScope() : previous(Engine::Paths::PersistentDataPath()) {}

PersistentPathScope::~PersistentPathScope() {
    Engine::Paths::SetPersistentDataPath(previous);
}

}  // namespace Game::Commands
