// A hidden window with a GL ES 3 context and the GL renderer, for tests that look at pixels. Only
// test programs that link the platform layer include it.
#pragma once

#include <exception>
#include <memory>
#include <string>

#include "engine/input/screen.h"
#include "engine/platform/offscreen_environment.h"
#include "engine/platform/window.h"
#include "engine/render/gl_renderer.h"

// Empty when both are made; otherwise why not, for the caller's GTEST_SKIP (a machine without GL
// skips these tests rather than failing them). The screen is set to the target's size either way,
// since the window may have set it to its own.
inline std::string OpenOffscreenGl(int width, int height, std::unique_ptr<Engine::Window>& window,
                                   std::unique_ptr<Engine::GlRenderer>& renderer) {
    std::string failure;
    Engine::OffscreenEnvironment::Prepare();
    try {
        Engine::WindowOptions options;
        options.width = width;
        options.height = height;
        options.hidden = true;
        options.vsync = false;
        window = std::make_unique<Engine::Window>(options);
        renderer = std::make_unique<Engine::GlRenderer>();
    } catch (const std::exception& e) {
        failure = std::string("No OpenGL ES 3 context can be made here: ") + e.what();
    }
    Engine::Screen::Set(width, height, 96.0f);
    return failure;
}
