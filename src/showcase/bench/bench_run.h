// `--bench-scene`: renders BenchScene for some warm-up frames, measures the frames after them and
// prints the figures as one JSON line. In a window when there is a display (xvfb-run counts),
// offscreen on Mesa's software rasteriser otherwise; vsync off, no frame cap, no sound.
#pragma once

#include <functional>
#include <ostream>
#include <string>

namespace Engine {

class GlRenderer;
class Window;

struct BenchOptions {
    // Drawn before the measurement starts (the first uploads, the caches); 0 or more.
    int warmup = 60;
    // Measured; at least 1.
    int frames = 600;
    int width = 1280;
    int height = 720;
    // Tools drawn over the measured frames (the developer tools): `opened` once the window and the
    // renderer exist, `closing` before they go, while the GL context is current.
    std::function<void(Window& window, GlRenderer& renderer)> opened;
    std::function<void()> closing;
};

// Makes the engine's Runtime when none exists, opens the window (or the offscreen context), loads
// BenchScene and runs the frames, then writes the JSON line and a newline to out. Returns 0, or 1
// when the window or GL could not start or the window was closed early (the reason goes to err).
int RunBenchScene(const BenchOptions& options, std::ostream& out, std::ostream& err);

class FrameDriver;

// The measuring loop of RunBenchScene for any scene: load (called once the window, the renderer and
// the driver on its fixed 1/60 s step exist) loads what is measured. Uses the current Runtime, or
// makes one when none exists.
int RunBenchFrames(const BenchOptions& options, const std::string& title,
                   const std::function<void(FrameDriver& driver)>& load, std::ostream& out, std::ostream& err);

// The measuring loop for whatever runs its own frames (the game over its session).
struct BenchLoop {
    // Called once the window and the renderer exist: makes what is measured and returns the frame
    // driver the window's events go to; null when it could not start (the reason is on err).
    std::function<FrameDriver*()> start;
    // One frame of the fixed 1/60 s step.
    std::function<void()> frame;
    // Asked after each frame until it says yes: until then the frames are the start-up, neither warm-up
    // nor measured. The frame after which it says yes ends the start-up: startup_first_frame_ms is taken
    // there and startup_frames counts the start-up's frames, that one included. Empty: no start-up; the
    // first frame (of the warm-up) gives startup_first_frame_ms.
    std::function<bool()> ready;
    // Start-up frames after which the run gives up (exit 1).
    int startupFrameLimit = 3600;
    // Called before the window and the renderer go (before options.closing), while the GL context is
    // current: what start made goes.
    std::function<void()> stop;
};
int RunBenchLoop(const BenchOptions& options, const std::string& title, const BenchLoop& loop, std::ostream& out,
                 std::ostream& err);

}  // namespace Engine
