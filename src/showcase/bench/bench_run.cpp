/*
 * Runs a scene for a set number of frames and prints what they cost. RunBenchScene supplies the
 * scene to load, RunBenchFrames wraps that in a frame driver's start, frame and stop, and
 * RunBenchLoop opens the window, runs any start-up frames, then the warm-up, then the measured
 * frames. Success returns 0 with one JSON line on out; a failure returns 1 and leaves out
 * untouched.
 */
#include "showcase/bench/bench_run.h"

#include <GLES3/gl3.h>

#include <chrono>
#include <cmath>
#include <exception>
#include <memory>
#include <vector>

#include "engine/input/input.h"
#include "showcase/bench/bench_figures.h"
#include "showcase/bench/bench_process_clock.h"
#include "showcase/bench/bench_scene.h"
#include "engine/platform/offscreen_environment.h"
#include "engine/platform/platform_events.h"
#include "engine/platform/window.h"
#include "engine/render/gl_renderer.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"

namespace Engine {

namespace {

// The simulation (the smoke) steps 1/60 s a frame whatever the frame took, so every run does the
// same work on the same frames.
constexpr double kSimulationStep = 1.0 / 60.0;
using SteadyClock = std::chrono::steady_clock;

double MillisecondsBetween(SteadyClock::time_point from, SteadyClock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The processor clocks where the measurement began, for the per-frame shares.
struct Mark {
    double processCpuMs = 0.0;
    double threadCpuMs = 0.0;

    static Mark Now() {
        return {BenchProcessClock::ProcessCpuMilliseconds(), BenchProcessClock::ThreadCpuMilliseconds()};
    }
};

}  // namespace

int RunBenchScene(const BenchOptions& options, std::ostream& out, std::ostream& err) {
    return RunBenchFrames(
        options, "Dozeline - benchmark scene",
        [](FrameDriver&) {
            BenchScene::Register();
            SceneManager::LoadScene(BenchScene::kName, LoadSceneMode::Single);
        },
        out, err);
}

int RunBenchFrames(const BenchOptions& options, const std::string& title,
                   const std::function<void(FrameDriver& driver)>& load, std::ostream& out, std::ostream& err) {
    // Declared before the driver, so a runtime made here is destroyed after it. A runtime that
    // already exists is used and left in place.
    std::unique_ptr<Runtime> ownRuntime;
    if (!Runtime::Exists()) {
        ownRuntime = std::make_unique<Runtime>();
    }
    std::unique_ptr<FrameDriver> driver;
    BenchLoop loop;
    loop.start = [&driver, &load] {
        // The driver is stored before load runs, so if load throws, stop still finds it and
        // destroys it.
        driver = std::make_unique<FrameDriver>(Runtime::Current());
        driver->SetFixedStep(kSimulationStep);
        load(*driver);
        return driver.get();
    };
    loop.frame = [&driver] { driver->RunFrame(); };
    // Resets the driver while the window and renderer still exist; waiting for this function's own
    // locals to go would be too late.
    loop.stop = [&driver] { driver.reset(); };
    return RunBenchLoop(options, title, loop, out, err);
}

int RunBenchLoop(const BenchOptions& options, const std::string& title, const BenchLoop& loop, std::ostream& out,
                 std::ostream& err) {
    // At least one measured frame is needed because the per-frame figures divide by
    // options.frames.
    if (options.warmup < 0 || options.frames < 1 || options.width < 1 || options.height < 1) {
        err << "bench-scene: warm-up 0 or more, frames and size at least 1\n";
        return 1;
    }
    OffscreenEnvironment::Prepare();
    const bool windowed = OffscreenEnvironment::HasDisplay();
    try {
        WindowOptions windowOptions;
        windowOptions.title = title;
        windowOptions.width = options.width;
        windowOptions.height = options.height;
        windowOptions.resizable = false;
        windowOptions.hidden = !windowed;
        // With vsync on, a fast frame would wait for the display and the times would show its
        // refresh rate, not the work.
        windowOptions.vsync = false;
        Window window(windowOptions);
        GlRenderer renderer;
        PlatformEvents::UpdateScreen(window);
        if (options.opened) {
            options.opened(window, renderer);
        }
        // Run however the loop ends, in this order: what start made, then the tools, then the window.
        struct Closing {
            // Locals are destroyed in reverse order, so Stopping, declared after this, runs first,
            // and the window, declared earlier, goes last. This holds for early returns and
            // exceptions too.
            const std::function<void()>& closing;
            ~Closing() {
                if (closing) {
                    closing();
                }
            }
        } closing{options.closing};
        struct Stopping {
            const std::function<void()>& stop;
            ~Stopping() {
                if (stop) {
                    // In place before loop.start() is called, so stop also runs when start throws
                    // or returns null, and has to cope with a start that was not completed.
                    stop();
                }
            }
        } stopping{loop.stop};

        FrameDriver* driver = loop.start();
        if (driver == nullptr) {
            return 1;
        }

        BenchFigures figures;
        figures.renderer = renderer.Description();
        // Filled in place: the measured frames allocate nothing.
        std::vector<double> frameMs(static_cast<std::size_t>(options.frames));
        const auto runFrame = [&]() {
            Input::BeginFrame();
            // Without a display no events are pumped, so an offscreen frame cannot report a closed
            // window.
            if (windowed && !PlatformEvents::Pump(window, *driver)) {
                return false;
            }
            loop.frame();
            renderer.Render(window.DrawableWidth(), window.DrawableHeight());
            window.SwapBuffers();
            if (!windowed) {
                // Offscreen, the swap shows nothing and so waits for nothing: without this the
                // rasteriser's work would pile up behind the timer instead of being measured.
                glFinish();
            }
            return true;
        };

        if (loop.ready) {
            // Where the start-up's time goes, told on the error stream beside the figures: the time
            // before the first frame (window, driver, the loop's own start), then each start-up frame.
            const auto sinceStart = [] { return BenchProcessClock::MillisecondsSinceStart().value_or(0.0); };
            const double framesBeganMs = sinceStart();
            std::vector<double> startupFrameMs;
            int startupFrames = 0;
            do {
                // Checked before each frame: a limit of 3 lets three frames run and fails if
                // ready() is still false after the third. A limit of 0 fails before the first.
                if (startupFrames == loop.startupFrameLimit) {
                    err << "bench-scene: what is measured was not there after " << startupFrames
                        << " frames of start-up\n";
                    return 1;
                }
                if (!runFrame()) {
                    err << "bench-scene: the window was closed during the start-up\n";
                    return 1;
                }
                ++startupFrames;
                // Holds the time at which each frame ended, not its length; the lengths are worked
                // out when printing. Beginning at 400 with ends at 450 and 470 prints 50 and 20.
                startupFrameMs.push_back(sinceStart());
            } while (!loop.ready());
            err << "bench: start-up: " << std::lround(framesBeganMs) << " ms before the first frame; frames (ms):";
            double previousMs = framesBeganMs;
            for (const double endMs : startupFrameMs) {
                err << ' ' << std::lround(endMs - previousMs);
                previousMs = endMs;
            }
            err << '\n';
            figures.startupFrames = startupFrames;
            // With a start-up phase this figure runs to the end of the frame after which ready()
            // held, not to the first frame drawn.
            figures.startupFirstFrameMs = BenchProcessClock::MillisecondsSinceStart();
        }

        const int total = options.warmup + options.frames;
        // Stands as the starting mark when warm-up is 0, since the retake at the end of the loop
        // body then never happens.
        Mark start = Mark::Now();
        SteadyClock::time_point previous = SteadyClock::now();
        for (int frame = 0; frame < total; ++frame) {
            if (!runFrame()) {
                err << "bench-scene: the window was closed after " << frame << " frames\n";
                return 1;
            }
            const SteadyClock::time_point now = SteadyClock::now();
            // Without a start-up phase the first frame of the loop is the first one presented,
            // even if it belongs to the warm-up.
            if (frame == 0 && !loop.ready) {
                figures.startupFirstFrameMs = BenchProcessClock::MillisecondsSinceStart();
            }
            // With a warm-up of 2 and 3 measured frames, total is 5 and frames 2, 3 and 4 fill
            // slots 0, 1 and 2.
            if (frame >= options.warmup) {
                frameMs[static_cast<std::size_t>(frame - options.warmup)] =
                    MillisecondsBetween(previous, now);
            }
            // Each time runs from the end of one frame to the end of the next, so nothing between
            // frames goes uncounted.
            previous = now;
            // Retaken after the last warm-up frame, so that the processor time covers the same
            // frames as frameMs. With a warm-up of 2 this happens after frame 1.
            if (frame + 1 == options.warmup) {
                start = Mark::Now();
            }
        }
        const Mark end = Mark::Now();

        figures.frames = SummarizeFrames(frameMs);
        // The process figure sums all threads, so it can exceed the frame time when several work
        // at once.
        figures.processCpuMsPerFrame = (end.processCpuMs - start.processCpuMs) / options.frames;
        figures.mainThreadCpuMsPerFrame = (end.threadCpuMs - start.threadCpuMs) / options.frames;
        // A high-water mark for the whole life of the process, start-up and warm-up included.
        figures.peakRssKb = BenchProcessClock::PeakResidentKb();
        figures.drawCalls = renderer.Stats().drawCalls;
        figures.triangles = renderer.Stats().triangles;
        out << BenchFiguresJson(figures) << "\n";
        return 0;
    } catch (const std::exception& e) {
        err << "bench-scene: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace Engine
