// Turns SDL's events into the engine's: the mouse (its left button is touch 0), real touches, keys
// and the screen size go to Engine::Input and Engine::Screen, positions converted once from SDL's
// top-left points to pixels from the bottom left; focus and minimising reach the components through
// the frame driver.
#pragma once

namespace Engine {

class FrameDriver;
class Window;

class PlatformEvents {
public:
    PlatformEvents() = delete;

    // Handles every waiting event. False once the application is asked to quit.
    static bool Pump(Window& window, FrameDriver& driver);
    // Screen size and density from the window.
    static void UpdateScreen(const Window& window);
};

}  // namespace Engine
