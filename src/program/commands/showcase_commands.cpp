/*
 * Turns the command lines of the picture, benchmark and window modes into options and hands them
 * to the runner that does the work. Each command parses first and returns at once when parsing
 * yields an exit code, so nothing is built for a help request or a bad option. The scene name then
 * picks one of three picture runners, while the window modes first check for a display. Developer
 * tools are owned by the command but created and dropped through callbacks that the runner calls
 * around its frames.
 */
#include "program/commands/showcase_commands.h"

#include <memory>
#include <optional>

#include "content/scenes/game_scenes.h"
#include "engine/platform/windowed_loop.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "program/commands/command_line.h"
#include "program/commands/game_bench.h"
#include "program/commands/game_screenshot.h"
#include "showcase/bench/bench_run.h"
#include "showcase/bench/bench_scene.h"
#include "showcase/gallery/ui_gallery_scene.h"
#include "showcase/screenshot.h"
#include "showcase/services/services_scenes.h"
#include "showcase/test_scenes/render_test_scene.h"
#include "showcase/test_scenes/ui_test_scene.h"
#include "showcase/world/world_runs.h"
#include "showcase/world/world_screenshot.h"
#include "tools/dev/developer_tools.h"

namespace Game::Commands {
namespace {

// Pairs the name a scene is loaded by with the function that registers it, so one table serves
// both the list of accepted names and the registration before a picture.
struct ShowcaseScene {
    std::string_view name;
    void (*registerScene)();
};

// The two services scenes share one Register function, so the loop over this table calls it twice
// in a run and it has to bear that.
constexpr ShowcaseScene kScenes[] = {
    {Engine::RenderTestScene::kName, &Engine::RenderTestScene::Register},
    {Engine::UiTestScene::kName, &Engine::UiTestScene::Register},
    {Engine::BenchScene::kName, &Engine::BenchScene::Register},
    {Game::UI::Gallery::UiGalleryScene::kName, &Game::UI::Gallery::UiGalleryScene::Register},
    {Game::Showcase::ServicesScenes::kHouseAdName, &Game::Showcase::ServicesScenes::Register},
    {Game::Showcase::ServicesScenes::kPurchaseDialogName, &Game::Showcase::ServicesScenes::Register},
};

}  // namespace

// Gathers the names from the table above, the world scenes and the game's own scenes.
// RunScreenshotCommand sends whatever is accepted here to one of its three runners, so a name
// added to this list also needs a runner that knows it.
std::vector<std::string> ScreenshotScenes() {
    std::vector<std::string> names;
    for (const ShowcaseScene& scene : kScenes) {
        names.emplace_back(scene.name);
    }
    for (std::string_view world : Game::Showcase::WorldScenes()) {
        names.emplace_back(world);
    }
    names.emplace_back(kGameScreenshotScene);
    names.emplace_back(Content::GameScenes::kGameScene);
    names.emplace_back(Content::GameScenes::kOfferSampleScene);
    return names;
}

std::optional<int> ReadScreenshotOptions(const std::vector<std::string>& args, Engine::ScreenshotOptions& options,
                                         std::string& dataDir, std::ostream& out, std::ostream& err) {
    // Optional, so that an absent flag can be told from a given one and leaves the value already
    // in options alone.
    std::optional<int64_t> frames;
    std::optional<double> frameDt;
    ModeLine line("--screenshot",
                  "Renders frames offscreen (no display needed) and writes the last one as a PNG. The game plays a "
                  "copy of the saved game in the data folder, which stays as it was.",
                  "FILE.png");
    CLI::App& app = line.App();
    Options::ScreenshotFile(app, options.file);
    Options::Frames(app, frames, 1, 999'999'999, "frames to run; the last is the picture (default 10)");
    Options::Size(app, options.width, options.height, "the picture's size (default 1280x720)");
    Options::Scene(app, options.scene, ScreenshotScenes(),
                   "what to render (default Game: the game as the player starts it; GameScene is a new game's "
                   "world; try --frames 100 for UiGallery)");
    Options::Clock(app, options.clock, options.clockLocalOffset);
    Options::FrameDt(app, frameDt);
    Options::DataDir(app, dataDir);
    Options::Dev(app, options.developerTools,
                 "draw the developer tools over the picture: panel, console and performance overlay");
    Options::InputScript(app, options.input);
    if (const std::optional<int> exit = line.Parse(args, out, err)) {
        return exit;
    }
    // The narrowing cast cannot overflow: the parser is given 999,999,999 as the upper limit,
    // below the 2,147,483,647 a 32-bit int holds. Without --frames the count that options came in
    // with stays.
    options.frames = static_cast<int>(frames.value_or(options.frames));
    options.frameStep = frameDt.value_or(options.frameStep);
    // Filled in after parsing, so callers get a scene name on every run that goes ahead and can
    // choose a runner by it.
    if (options.scene.empty()) {
        options.scene = kGameScreenshotScene;
    }
    return std::nullopt;
}

// Picks the runner from the scene name: game session scenes first, then world scenes, and the
// engine's own screenshot run for the rest. The runner's result becomes the exit code.
int RunScreenshotCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Engine::ScreenshotOptions options;
    std::string dataDir;
    if (const std::optional<int> exit = ReadScreenshotOptions(args, options, dataDir, out, err)) {
        return *exit;
    }
    // Only this branch uses dataDir. It also returns before the tools callback below is made, so
    // the game's picture run gets the developer tools choice through options alone.
    if (IsGameSessionScene(options.scene)) {
        return RunGameScreenshot(options, dataDir, err);
    }
    // Made inside the picture's GL context and let go before it goes.
    std::unique_ptr<Game::Tools::DeveloperTools> tools;
    // Shared by the two remaining runners, which call it with their context. It holds tools by
    // reference, so tools is declared outside it and lives until the runner has returned. Without
    // --dev it sets no hooks and still reports success.
    const auto openTools = [&tools](Engine::ScreenshotContext& context) {
        if (context.options.developerTools) {
            // An offscreen picture has no window, so null stands where the windowed game passes
            // its window handle.
            tools = std::make_unique<Game::Tools::DeveloperTools>(nullptr, context.renderer);
            tools->OpenAllForPicture();
            // Releases the tools from inside the run; left to the end of this function, they would
            // be destroyed only after the runner had returned.
            context.closing = [&tools] { tools.reset(); };
            // Only the last frame is drawn: the overlay counts every frame the picture ran.
            context.afterFrame = [&tools] { tools->CountFrame(); };
        }
        return true;
    };
    if (Game::Showcase::IsWorldScene(options.scene)) {
        return Game::Showcase::RunWorldScreenshot(options, err, openTools);
    }
    return Engine::RunScreenshot(
        options,
        [&openTools](Engine::ScreenshotContext& context) {
            // The whole table is registered, whichever scene was asked for, and before LoadScene,
            // which finds its scene by name.
            for (const ShowcaseScene& scene : kScenes) {
                scene.registerScene();
            }
            const std::string scene =
                context.options.scene.empty() ? std::string(Engine::RenderTestScene::kName) : context.options.scene;
            // The scene is requested before the tools are opened, and the result of opening them
            // is the result of the whole setup.
            Engine::SceneManager::LoadScene(scene, Engine::LoadSceneMode::Single);
            return openTools(context);
        },
        err);
}

// Serves both benchmarks: game selects the mode name and help text, and overlay decides whether
// --overlay exists at all. With a null overlay the flag is not added, so the rendering benchmark
// does not offer it.
std::optional<int> ReadBenchOptions(const std::vector<std::string>& args, Engine::BenchOptions& options,
                                    std::ostream& out, std::ostream& err, bool game, bool* overlay) {
    std::optional<int64_t> frames;
    ModeLine line(game ? "--bench-game" : "--bench-scene",
                  game ? "The game benchmark: a new game (in a data folder of its own, the clock fixed at noon "
                         "and moving with the frames) from its real start-up; once the world and the display are "
                         "on screen, measured like --bench-scene. Prints one JSON line of the same figures, the "
                         "start-up to the first world frame in startup_first_frame_ms and startup_frames."
                       : "The rendering benchmark: warm-up frames, then measured ones, in a window when there is a "
                         "display, else offscreen; prints one JSON line of figures.");
    CLI::App& app = line.App();
    Options::Warmup(app, options.warmup);
    Options::Frames(app, frames, 1, 10'000'000, "frames measured (default 600)");
    Options::Size(app, options.width, options.height, "the target's size (default 1280x720)");
    if (overlay != nullptr) {
        app.add_flag("--overlay", *overlay,
                     "the developer tools' performance overlay on over the measured frames (they are there, "
                     "closed, without it)");
    }
    if (const std::optional<int> exit = line.Parse(args, out, err)) {
        return exit;
    }
    // The limit of 10,000,000 frames fits an int, so this cast loses nothing; without --frames the
    // count already in options is kept.
    options.frames = static_cast<int>(frames.value_or(options.frames));
    return std::nullopt;
}

int RunBenchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Engine::BenchOptions options;
    if (const std::optional<int> exit = ReadBenchOptions(args, options, out, err, false)) {
        return *exit;
    }
    return Engine::RunBenchScene(options, out, err);
}

int RunBenchGameCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Engine::BenchOptions options;
    // The developer tools are over the measured frames as in every windowed game: closed, or with the
    // performance overlay on.
    bool overlayOn = false;
    if (const std::optional<int> exit = ReadBenchOptions(args, options, out, err, true, &overlayOn)) {
        return *exit;
    }
    std::unique_ptr<Game::Tools::DeveloperTools> tools;
    // Called with the renderer once the target is open, which is the earliest the tools can be
    // made. The overlay flag is captured by value as it is settled by now, the tools by reference
    // because this function owns them.
    options.opened = [&tools, overlayOn](Engine::Window&, Engine::GlRenderer& renderer) {
        tools = std::make_unique<Game::Tools::DeveloperTools>(nullptr, renderer);
        if (overlayOn) {
            // Shown and set to its full display from the opening on, so its cost is part of the
            // measured figures when --overlay is given.
            tools->Overlay().SetShown(true);
            tools->Overlay().SetDisplayMode(Game::Tools::PerformanceOverlayWindow::Full);
        }
    };
    // Drops the tools when the run closes its target, not when this function ends.
    options.closing = [&tools] { tools.reset(); };
    return RunGameBench(options, out, err);
}

int RunShowcaseCommand(const std::vector<std::string>& args, bool hasDisplay, std::ostream& out, std::ostream& err) {
    std::optional<double> seconds;
    ModeLine line("--showcase",
                  "The showcase in a window: the world with its locomotive replaced every 2 seconds, a windmill "
                  "turning, the train's sound.");
    Options::Seconds(line.App(), seconds, true, "close the window after S seconds");
    // Parsed before the display is looked at, so --help and option errors get their usual answer
    // on a machine without one.
    if (const std::optional<int> exit = line.Parse(args, out, err)) {
        return *exit;
    }
    // Refused as a usage error, with the offscreen command that shows the same scene.
    if (!hasDisplay) {
        err << "dozeline: --showcase needs a display; offscreen it is:\n"
               "  dozeline --screenshot showcase.png --scene Showcase --frames 200\n";
        return kExitUsage;
    }
    return Game::Showcase::RunShowcaseWindow(seconds, out, err);
}

int RunUiGalleryCommand(const std::vector<std::string>& args, bool hasDisplay, std::ostream& out,
                        std::ostream& err) {
    std::optional<double> seconds;
    ModeLine line("--ui-gallery",
                  "The interface gallery in a window: a popup, an animated list, a paged strip and floating "
                  "messages, playing by themselves until a key is pressed.");
    Options::Seconds(line.App(), seconds, true, "close the window after S seconds");
    if (const std::optional<int> exit = line.Parse(args, out, err)) {
        return *exit;
    }
    if (!hasDisplay) {
        err << "dozeline: --ui-gallery needs a display; offscreen it is:\n"
               "  dozeline --screenshot gallery.png --scene UiGallery --frames 100\n";
        return kExitUsage;
    }

    // The driver is built on the runtime, so the runtime comes first and, as locals go in reverse
    // order, is destroyed last.
    Engine::Runtime runtime;
    Engine::FrameDriver driver(runtime);
    Game::UI::Gallery::UiGalleryScene::Register();
    Engine::WindowedOptions options;
    options.window.title = "Dozeline - interface gallery";
    // Without --seconds this never ends the run. With --seconds 5 it holds at 4.99 and fails at
    // exactly 5.
    options.keepRunning = [&] { return !seconds || Engine::Time::TimeSinceStart() < *seconds; };
    // The scene load is passed as a callback for RunWindowed to make, and relies on the
    // registration above to resolve the gallery's name.
    const int result = Engine::RunWindowed(
        options, driver,
        [] {
            Engine::SceneManager::LoadScene(Game::UI::Gallery::UiGalleryScene::kName, Engine::LoadSceneMode::Single);
            return true;
        },
        err);
    out << "gallery closed after " << Engine::Time::FrameCount() << " frames\n";
    return result;
}

}  // namespace Game::Commands
