// Any bytes as the store's file: opening ends with a usable store (the file read, or moved aside and
// replaced, or kept in memory), never with a crash, and a store that opened on the disk saves and
// reads back what it is given.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/logger.h"
#include "engine/prefs/player_prefs.h"

namespace fs = std::filesystem;

namespace {

fs::path folder;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Logger::SetConsoleEnabled(false);
    // A stack text for every message would cost more than the input's own work.
    for (const Engine::LogType type : {Engine::LogType::Error, Engine::LogType::Assert, Engine::LogType::Warning,
                                       Engine::LogType::Log, Engine::LogType::Exception}) {
        Engine::Logger::SetStackTraceMode(type, Engine::StackTraceMode::None);
    }
    // In memory where the system has a place for it: the run writes a file for every input.
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    folder = base / ("dozeline-fuzz-store-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // A run that ends normally takes its folder with it.
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // What the last input left: the store, its companions and the files moved aside.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        fs::remove_all(entry.path());
    }
    const fs::path file = folder / "prefs.sqlite";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Engine::TestClock clock(Engine::DateTime(2026, 6, 1, 12, 0, 0));
    {
        Engine::PlayerPrefs prefs(file, &clock);
        prefs.SetString("check", "value");
        if (prefs.IsPersistent()) {
            Require(prefs.Save());
        }
        Require(prefs.GetString("check") == "value");
    }
    // Whatever was found, the next start finds a good store.
    Engine::PlayerPrefs reopened(file, &clock);
    Require(reopened.IsPersistent());
    return 0;
}
