/*
 * Puts defaults into the process environment for SDL and Mesa, so Prepare must run before SDL's
 * video starts and reads them.
 */
#include "engine/platform/offscreen_environment.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace Engine {

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

}  // namespace

bool OffscreenEnvironment::HasDisplay() {
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

void OffscreenEnvironment::Prepare() {
    if (!HasDisplay() && !IsSet("SDL_VIDEODRIVER")) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    if (!IsSet("LP_NUM_THREADS")) {
        // The core count may be reported as 0 when it is unknown; the floor keeps at least one
        // thread.
        const unsigned cores = std::max(std::thread::hardware_concurrency(), 1u);
        setenv("LP_NUM_THREADS", std::to_string(cores).c_str(), 0);
    }
}

}  // namespace Engine
