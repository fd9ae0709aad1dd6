// The environment SDL and Mesa read for drawing without a display.
#pragma once

namespace Engine {

class OffscreenEnvironment {
public:
    OffscreenEnvironment() = delete;

    // A display names DISPLAY or WAYLAND_DISPLAY.
    static bool HasDisplay();
    // Without a display and with no SDL_VIDEODRIVER of the user's, SDL_VIDEODRIVER=offscreen; and
    // LP_NUM_THREADS (the software rasteriser's threads) to the core count when unset. Nothing the
    // user set is overwritten.
    static void Prepare();
};

}  // namespace Engine
