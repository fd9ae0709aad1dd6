/*
 * Each of the two folders has a slot, filled from the environment on first use. A getter creates
 * the slot's folder once and returns a reference into the slot, so a later set changes what that
 * reference reads. A setter replaces the whole slot, which clears its flag and lets the next get
 * create the new folder.
 */
#include "engine/core/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Engine {
namespace {

std::string DefaultDataPath() {
    // An empty variable counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/dozeline";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/dozeline";
    }
    // Relative, so it lands in the working directory.
    return "dozeline-data";
}

std::string DefaultCachePath() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/dozeline";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.cache/dozeline";
    }
    return "dozeline-cache";
}

struct Slot {
    std::string path;
    bool created = false;
};

Slot& DataSlot() {
    static Slot slot{DefaultDataPath()};
    return slot;
}

Slot& CacheSlot() {
    static Slot slot{DefaultCachePath()};
    return slot;
}

const std::string& Created(Slot& slot) {
    if (!slot.created) {
        // With an error code, a failed creation is not thrown and the path is returned either way.
        std::error_code error;
        std::filesystem::create_directories(slot.path, error);
        slot.created = true;
    }
    return slot.path;
}

}  // namespace

const std::string& Paths::PersistentDataPath() {
    return Created(DataSlot());
}

void Paths::SetPersistentDataPath(std::string path) {
    DataSlot() = Slot{path.empty() ? DefaultDataPath() : std::move(path)};
}

const std::string& Paths::CachePath() {
    return Created(CacheSlot());
}

void Paths::SetCachePath(std::string path) {
    CacheSlot() = Slot{path.empty() ? DefaultCachePath() : std::move(path)};
}

}  // namespace Engine
