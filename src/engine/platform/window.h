// The SDL window with its OpenGL ES 3.0 context: resizable, high-DPI aware (drawing happens in
// pixels, which may be more than the window's points), vsync on request. With the offscreen video
// driver (SDL_VIDEODRIVER=offscreen) there is no window on any display, only the context, on Mesa's
// software rasteriser.
#pragma once

#include <string>

struct SDL_Window;

namespace Engine {

struct WindowOptions {
    std::string title = "Dozeline";
    // In points.
    int width = 1280;
    int height = 720;
    bool resizable = true;
    // Not shown (screenshots, tests).
    bool hidden = false;
    bool vsync = true;
};

class Window {
public:
    // Starts SDL's video, opens the window and makes its context current. Throws std::runtime_error
    // with SDL's reason when any of that fails (no display, no GL ES 3 driver).
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Pixels to draw into.
    int DrawableWidth() const;
    int DrawableHeight() const;
    // Points, as SDL reports mouse positions.
    int PointWidth() const;
    int PointHeight() const;
    // Dots per inch of the display, 96 when SDL cannot tell.
    float Dpi() const;

    void SwapBuffers();
    SDL_Window* Handle() const { return _window; }
    // SDL's video driver ("x11", "wayland", "offscreen").
    std::string VideoDriver() const;
    bool HasVsync() const { return _vsync; }

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _vsync = false;
};

}  // namespace Engine
