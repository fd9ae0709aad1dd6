#include "program/commands/data_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/prefs/player_prefs.h"

namespace Game::Commands {

std::filesystem::path DataFolderOf(const std::string& dataDir) {
    return dataDir.empty() ? Engine::PlayerPrefs::DefaultPath().parent_path() : std::filesystem::path(dataDir);
}

std::string PrepareDataFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return "cannot make the data folder " + folder.string() + ": " + error.message();
    }
    if (!std::filesystem::is_directory(folder, error)) {
        return "the data folder " + folder.string() + " is not a folder";
    }
    // A file of our own, made and taken away again: the one test of writing that holds for every
    // kind of folder (permissions, a read-only mount, a full quota of files).
    const std::filesystem::path probe = folder / (".dozeline-write-check-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return "cannot write in the data folder " + folder.string() + ": " + std::strerror(errno);
    }
    ::close(fd);
    ::unlink(probe.c_str());
    const std::filesystem::path store = folder / Engine::PlayerPrefs::kFileName;
    if (std::filesystem::exists(store, error) && ::access(store.c_str(), W_OK) != 0) {
        return "cannot write the saved game " + store.string() + ": " + std::strerror(errno);
    }
    return {};
}

}  // namespace Game::Commands
