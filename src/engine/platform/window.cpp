/*
 * Owns SDL's video subsystem, one window and its GL context for the lifetime of the object. The
 * constructor acquires them in that order and undoes by hand what it already holds when a step
 * fails, since the destructor does not run for an object whose constructor threw. The size getters
 * ask SDL on each call, so they follow a resize without any cached state.
 */
#include "engine/platform/window.h"

#include <SDL2/SDL.h>

#include <stdexcept>

namespace Engine {

namespace {

// Copies SDL's message before shutting video down, which could replace it. Meant for failures
// after the subsystem has started, because it also gives that start back.
[[noreturn]] void Fail(const std::string& what) {
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(what + ": " + reason);
}

}  // namespace

Window::Window(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("SDL video does not start: ") + SDL_GetError());
    }
    // SDL applies these attributes when the window and context are created, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (_window == nullptr) {
        Fail("The window does not open");
    }
    _context = SDL_GL_CreateContext(_window);
    if (_context == nullptr) {
        SDL_DestroyWindow(_window);
        Fail("No OpenGL ES 3.0 context");
    }
    // The swap interval applies to the current context, so this precedes the vsync calls.
    SDL_GL_MakeCurrent(_window, _context);
    // Adaptive vsync first (a late frame tears instead of waiting a whole refresh), then plain.
    _vsync = options.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!options.vsync) {
        SDL_GL_SetSwapInterval(0);
    }
}

Window::~Window() {
    // Reverse order of creation: the context goes before its window, and both before the video
    // subsystem.
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return h;
}

int Window::PointWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return w;
}

int Window::PointHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return h;
}

float Window::Dpi() const {
    float diagonal = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(_window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) == 0 && diagonal > 0.0f) {
        return diagonal;
    }
    return 96.0f;
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(_window);
}

std::string Window::VideoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr ? driver : "";
}

}  // namespace Engine
