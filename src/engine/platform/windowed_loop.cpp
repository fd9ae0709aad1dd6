/*
 * Runs the windowed game from opening the window to the exit code. Each pass takes input, steps
 * the game by the clamped time since the previous pass, draws, swaps and sleeps off what the cap
 * leaves. A quit, or keepRunning answering false, leaves the loop before another frame runs and
 * goes through the close handling; a failed setup or an exception returns 1 without it.
 */
#include "engine/platform/windowed_loop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <exception>

#include "engine/input/input.h"
#include "engine/platform/platform_events.h"
#include "engine/render/gl_renderer.h"
#include "engine/scene/frame_driver.h"

namespace Engine {

int RunWindowed(const WindowedOptions& options, FrameDriver& driver, const WindowedSetup& setup,
                std::ostream& err) {
    try {
        // Declared in this order so the renderer is both created and destroyed while the window's
        // GL context exists.
        Window window(options.window);
        GlRenderer renderer;
        PlatformEvents::UpdateScreen(window);
        if (options.opened) {
            options.opened(window, renderer);
        }
        // The tools let go of their GL objects while the context still exists, however the run ends.
        struct Closing {
            const std::function<void()>& closing;
            ~Closing() {
                if (closing) {
                    closing();
                }
            }
        } closing{options.closing};
        if (setup && !setup()) {
            err << "The game could not start\n";
            return 1;
        }
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        const double minFrame = options.frameCap > 0 ? 1.0 / options.frameCap : 0.0;
        // Started after the setup, so loading time does not count towards the first frame.
        Uint64 last = SDL_GetPerformanceCounter();
        bool running = true;
        while (running) {
            if (options.keepRunning && !options.keepRunning()) {
                break;
            }
            Input::BeginFrame();
            running = PlatformEvents::Pump(window, driver, options.eventHook);
            if (!running) {
                break;
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            const double elapsed = static_cast<double>(now - last) / frequency;
            last = now;
            // With the default limit a stall of 2.5 s reaches the game as 0.1 s; the rest is
            // dropped, not caught up later.
            const double frameSeconds = std::min(elapsed, options.maxFrameSeconds);
            if (options.runFrame) {
                options.runFrame(frameSeconds);
            } else {
                driver.RunFrame(frameSeconds);
            }
            if (options.afterFrame) {
                options.afterFrame();
            }
            renderer.Render(window.DrawableWidth(), window.DrawableHeight());
            window.SwapBuffers();
            // The cap: sleep away what is left of the frame's share.
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            if (spent < minFrame) {
                // At a cap of 60 the share is about 16.67 ms; with 10 ms spent, the remaining 6.67
                // is cut to a 6 ms delay. The sleep counts in the next pass's elapsed time.
                SDL_Delay(static_cast<Uint32>((minFrame - spent) * 1000.0));
            }
        }
        if (options.onClose) {
            options.onClose();
        } else {
            driver.SendApplicationFocus(false);
            driver.SendApplicationPause(true);
        }
        return 0;
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return 1;
    }
}

}  // namespace Engine
