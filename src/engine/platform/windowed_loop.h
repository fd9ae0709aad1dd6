// The game in a window: the same frame driver as the headless build, fed by SDL's events and drawn
// by the GL renderer after every frame, with vsync and a frame cap.
#pragma once

#include <functional>
#include <ostream>

#include "engine/platform/window.h"

union SDL_Event;

namespace Engine {

class FrameDriver;
class GlRenderer;

struct WindowedOptions {
    WindowOptions window;
    // Frames a second at most (also with vsync, for displays faster than this); 0: no cap.
    int frameCap = 60;
    // Longest frame the game is told about: after a stall (a dragged window) it resumes gently.
    double maxFrameSeconds = 0.1;
    // Runs one frame lasting the measured time (capped at maxFrameSeconds); unset, the driver runs
    // it (with its fixed step, when it has one). A game runs its own frame here (limits, audio).
    std::function<void(double seconds)> runFrame;
    // Runs after every frame, before drawing (the audio system's update, status lines).
    std::function<void()> afterFrame;
    // Asked before every frame; false ends the run as if the window were closed (signals, limits).
    std::function<bool()> keepRunning;
    // Tools over the game (the developer tools). `opened` runs once the window and renderer exist,
    // before the setup; `closing` before they go, while the GL context is still current. `eventHook`
    // sees every event first; true keeps the event from the game.
    std::function<void(Window& window, GlRenderer& renderer)> opened;
    std::function<void()> closing;
    std::function<bool(const SDL_Event& event)> eventHook;
    // Runs once the loop ends, while the window still exists; unset, the components hear focus lost
    // and pause, as when a player leaves.
    std::function<void()> onClose;
};

// Called once the window, the renderer and the screen size exist and before the first frame:
// loads the first scene. False ends the run (exit code 1).
using WindowedSetup = std::function<bool()>;

// Runs until the window is closed: each frame Input::BeginFrame, the events, the frame (runFrame, or
// driver.RunFrame with the real frame time or the fixed step when the driver has one), the drawing,
// the swap. On close onClose runs (by default the components hear focus lost and pause). Returns 0, or 1 when the
// window or GL could not start (the reason goes to err).
int RunWindowed(const WindowedOptions& options, FrameDriver& driver, const WindowedSetup& setup,
                std::ostream& err);

}  // namespace Engine
