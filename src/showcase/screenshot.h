// `--screenshot FILE.png`: renders frames offscreen (no display needed: SDL's offscreen driver on
// Mesa's software rasteriser) in the deterministic mode, one fixed step a frame with a test clock,
// and writes the last frame as a PNG.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/date_time.h"
#include "engine/core/time_span.h"

namespace Engine {

class FrameDriver;
class GlRenderer;
class TestClock;
class Window;

// A picture drawn offscreen: a hidden window of the picture's size and its GL renderer (SDL's
// offscreen driver unless SDL_VIDEODRIVER is set or a display is there). Whoever owns it runs the
// frames; Write draws the scene as it stands and writes it as a PNG.
class OffscreenPicture {
public:
    // Throws std::runtime_error when the context or GL cannot start.
    OffscreenPicture(int width, int height);
    ~OffscreenPicture();
    OffscreenPicture(const OffscreenPicture&) = delete;
    OffscreenPicture& operator=(const OffscreenPicture&) = delete;

    // False, with the reason on err, when the frame could not be read back or the file not written.
    bool Write(const std::string& file, std::ostream& err);

    Window& GetWindow() { return *_window; }
    GlRenderer& Renderer() { return *_renderer; }

private:
    int _width;
    int _height;
    std::unique_ptr<Window> _window;
    std::unique_ptr<GlRenderer> _renderer;
};

struct ScreenshotOptions {
    std::string file;
    // Frames run before the picture is taken (the last one is the picture); at least 1.
    int frames = 10;
    int width = 1280;
    int height = 720;
    // The wall clock's start (UTC); absent: 2026-01-01 00:00. Local time is UTC plus the offset.
    std::optional<DateTime> clock;
    TimeSpan clockLocalOffset;
    // Each frame lasts this long and moves the clock by as much.
    double frameStep = 1.0 / 60.0;
    // Loaded before the first frame when the setup does not load a scene itself; empty:
    // RenderTestScene.
    std::string scene;
    // Scripted input played from the first frame (engine/input/input_script.h); empty: none. The
    // picture is still the last of `frames`, so give frames enough to play the script out.
    std::string input;
    // The developer tools drawn over the picture, every one of them open (for the tools' own pictures).
    bool developerTools = false;
};

struct ScreenshotContext {
    FrameDriver& driver;
    // Stepped with the frames (the driver's test clock; a setup may give the driver its own instead).
    TestClock& clock;
    const ScreenshotOptions& options;
    Window& window;
    GlRenderer& renderer;
    // Set by a setup that made GL objects of its own (tools drawn over the game): runs before the
    // window and its context go.
    std::function<void()> closing;
    // Set by a setup that wants to hear of every frame (after it ran, before any picture is taken).
    std::function<void()> afterFrame;
};

// Called once the GL context, the renderer, the screen size and the clock exist and before the first
// frame: registers the game's scenes and loads one. False stops the run (exit code 1).
using ScreenshotSetup = std::function<bool(ScreenshotContext& context)>;

// Makes the engine's Runtime when none exists, opens the offscreen context (SDL_VIDEODRIVER=offscreen
// unless the variable is set or a display is there; the window is hidden either way), registers
// RenderTestScene and UiTestScene, runs setup (or, without one, loads options.scene), runs the
// frames and writes the file. Returns 0, 1 when a step failed (the reason goes to err).
int RunScreenshot(const ScreenshotOptions& options, const ScreenshotSetup& setup, std::ostream& err);

}  // namespace Engine
