// Turns SDL's events into the engine's: the mouse (its left button is touch 0), real touches, keys
// and the screen size go to Engine::Input and Engine::Screen, positions converted once from SDL's
// top-left points to pixels from the bottom left; focus and minimising reach the components through
// the frame driver.
#pragma once

#include <functional>

union SDL_Event;

namespace Engine {

class FrameDriver;
class Window;

class PlatformEvents {
public:
    PlatformEvents() = delete;

    // Handles every waiting event. False once the application is asked to quit. A hook, when given, sees
    // each event first; an event it answers true for does not reach the game.
    static bool Pump(Window& window, FrameDriver& driver,
                     const std::function<bool(const SDL_Event& event)>& hook = {});
    // Screen size and density from the window.
    static void UpdateScreen(const Window& window);
};

}  // namespace Engine
