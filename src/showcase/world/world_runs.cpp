/*
 * Runs the showcase in a window on a stage with sound. The frame driver advances the stage's
 * clock, and the audio system is updated after every frame until the window loop ends.
 */
#include "showcase/world/world_runs.h"

#include "engine/audio/audio_system.h"
#include "engine/platform/windowed_loop.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "showcase/world/showcase_scene.h"
#include "showcase/world/world_stage.h"

namespace Game::Showcase {

int RunShowcaseWindow(std::optional<double> seconds, std::ostream& out, std::ostream& err) {
    WorldStage stage(true, 1, Engine::DateTime(2026, 1, 1, 0, 30, 0));
    // The stage has to exist first, because its constructor creates the engine runtime; declared
    // second, the driver is also destroyed first.
    Engine::FrameDriver driver(Engine::Runtime::Current());
    // The light of the day moves on with real time from noon.
    driver.SetTestClock(&stage.Clock());
    Engine::WindowedOptions options;
    options.window.title = "Dozeline - showcase";
    // Without `seconds` this stays true; with 5.0 it turns false once 5 seconds have passed.
    options.keepRunning = [&] { return !seconds || Engine::Time::TimeSinceStart() < *seconds; };
    options.afterFrame = [&stage] { stage.Audio().Update(); };
    const int result = Engine::RunWindowed(
        options, driver,
        [&stage] {
            stage.LoadScene(ShowcaseScene::kName);
            return true;
        },
        err);
    out << "showcase closed after " << Engine::Time::FrameCount() << " frames\n";
    return result;
}

}  // namespace Game::Showcase
