/*
 * Turns the argument list into one call and hands that call's exit code back. RunDozeline compares
 * the first argument with the mode names in turn; the first match returns, so the order of the
 * tests decides which mode wins. Some modes get the list without their own name, through After,
 * while the screenshot parser and the game get it whole. An empty list, or one that starts with a
 * game option, falls through to the game at the end. HasDisplay reads the environment, but
 * RunDozeline takes the answer as a parameter, so a call can be made with either answer on one
 * machine.
 */
#include "app/commands/dozeline_command.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "app/run/game_loops.h"
#include "content/assets/asset_export.h"
#include "showcase/bench/bench_run.h"
#include "showcase/bench/bench_scene.h"
#include "showcase/test_scenes/render_test_scene.h"
#include "showcase/screenshot.h"
#include "engine/scene/scene_manager.h"
#include "app/commands/notifications_command.h"
#include "tools/balance_command.h"
#include "tools/tables_command.h"
#include "app/commands/gallery_command.h"
#include "showcase/gallery/ui_gallery_scene.h"

namespace Game::Run {
namespace {

// Compares whole arguments at any position: "--help" is found anywhere in the list, "--helpme" is
// not.
bool Contains(const std::vector<std::string>& args, std::string_view option) {
    return std::find(args.begin(), args.end(), option) != args.end();
}

// Needs a non-empty list, since begin() + 1 on an empty one is undefined; the callers have tested
// args[0] by then. {"balance", "--days", "3"} gives {"--days", "3"}, and a mode name alone gives
// an empty list.
std::vector<std::string> After(const std::vector<std::string>& args) {
    return {args.begin() + 1, args.end()};
}

}  // namespace

// The stream is a parameter because asked-for help goes to standard output with code 0, while an
// unknown mode prints the same text to the error stream with code 2. The defaults quoted here are
// plain text, so a changed default has to be changed here as well.
void PrintUsage(std::ostream& out) {
    out << "usage: dozeline [--headless] [GAME OPTIONS]   play: in a window, or headless when there is no "
           "display\n"
           "       dozeline tables [--dir DIR]\n"
           "       dozeline balance [--hours-between-visits H | --cadences H,H,...] [--days D] [--seed S] [--json]\n"
           "                        [--plot FILE.png]\n"
           "       dozeline notifications [--data-dir DIR] [--show-due]\n"
           "       dozeline --export-assets DIR\n"
           "       dozeline --screenshot FILE.png [--frames N] [--size WxH] [--clock ISO8601] [--scene "
           "NAME]\n"
           "       dozeline --ui-gallery [--seconds S]\n"
           "       dozeline --bench-scene [--warmup N] [--frames N] [--size WxH]\n"
           "       dozeline --help\n"
           "\n"
           "modes:\n"
           "  tables                  load the seven balance tables and report their rows and problems\n"
           "  balance                 play the shipped tables and report the pacing\n"
           "  notifications           list the notifications the game scheduled, earliest first\n"
           "  --export-assets DIR     write the generated sprites and sounds to DIR\n"
           "  --screenshot FILE.png   render N frames (default 10) offscreen, no display needed, and write\n"
           "                          the last one; --scene picks the scene: RenderTestScene (default),\n"
           "                          UiTestScene, BenchScene or UiGallery (try --frames 100)\n"
           "  --ui-gallery            the interface gallery in a window: a popup, an animated list, a paged\n"
           "                          strip and floating messages, playing by themselves until a key is\n"
           "                          pressed\n"
           "  --bench-scene           the rendering benchmark: --warmup frames (default 60), then\n"
           "                          --frames measured (default 600) at --size (default 1280x720), in a\n"
           "                          window when there is a display, else offscreen; prints one JSON line\n"
           "  --headless              run the game with no window, drawing or sound (the default with no "
           "display)\n"
           "\n"
           "game options:\n"
           "  --data-dir DIR          keep the player's data (prefs.sqlite) in DIR\n"
           "  --frames N              stop after N frames\n"
           "  --seconds S             stop after S simulated seconds\n"
           "  --clock ISO8601         start the wall clock at that time (e.g. 2026-01-01T00:00:00Z)\n"
           "  --frame-dt S            deterministic: every frame moves frame time and clock by S seconds,\n"
           "                          as fast as the machine goes (else real time at 60 frames a second)\n"
           "  --status-every S        print one JSON status line every S simulated seconds\n"
           "  --status                print one JSON status line at the end\n"
           "  --until-eof             also stop when standard input closes\n"
           "The game also stops on SIGINT or SIGTERM; stopping counts as the player leaving (the game is\n"
           "saved and its notifications scheduled).\n";
}

int RunDozeline(const std::vector<std::string>& args, bool hasDisplay, std::ostream& out, std::ostream& err) {
    // The emptiness test has to come first, here and in the tests below: args[0] does not exist
    // when the program is started without arguments.
    if (!args.empty() && args[0] == "tables") {
        return Game::Model::RunTablesCommand(After(args), out, err);
    }
    if (!args.empty() && args[0] == "balance") {
        return Game::Model::RunBalanceCommand(After(args), out, err);
    }
    if (!args.empty() && args[0] == "notifications") {
        return Kits::RunNotificationsCommand(After(args), out, err);
    }
    // Tested after the three word modes, so "tables --help" is passed on to the tables command,
    // while "--screenshot a.png --help" prints this general text and renders nothing.
    if (Contains(args, "--help") || Contains(args, "-h") || (!args.empty() && args[0] == "help")) {
        PrintUsage(out);
        return 0;
    }
    if (!args.empty() && args[0] == "--export-assets") {
        // Exactly the option and one folder: a missing DIR or an extra argument is refused before
        // anything is written.
        if (args.size() != 2) {
            err << "usage: dozeline --export-assets DIR\n";
            return 2;
        }
        return Content::ExportAssets(args[1], out);
    }
    if (!args.empty() && args[0] == "--screenshot") {
        std::string error;
        // This parser gets the list with "--screenshot" still in front, unlike the bench and
        // gallery calls below, which drop the mode name.
        const std::optional<Engine::ScreenshotOptions> options = Engine::ParseScreenshotOptions(args, error);
        if (!options) {
            err << "dozeline: " << error << "\n";
            return 2;
        }
        return Engine::RunScreenshot(
            *options,
            [&err](Engine::ScreenshotContext& context) {
                // Registration has to come before the IsRegistered test below, which looks the
                // requested name up among the registered scenes.
                Engine::RenderTestScene::Register();
                Engine::BenchScene::Register();
                Game::UI::Gallery::UiGalleryScene::Register();
                // The conditional yields a temporary string, a copy even when a scene was named;
                // binding it to a const reference keeps it alive until the lambda returns.
                const std::string& scene = context.options.scene.empty()
                                               ? std::string(Engine::RenderTestScene::kName)
                                               : context.options.scene;
                // A misspelt scene name is reported by name, and no load is requested for it.
                if (!Engine::SceneManager::IsRegistered(scene)) {
                    err << "screenshot: no scene named " << scene << "\n";
                    return false;
                }
                Engine::SceneManager::LoadScene(scene, Engine::LoadSceneMode::Single);
                return true;
            },
            err);
    }
    if (!args.empty() && args[0] == "--bench-scene") {
        std::string error;
        const std::optional<Engine::BenchOptions> options = Engine::ParseBenchOptions(After(args), error);
        if (!options) {
            err << "dozeline: " << error << "\n";
            return 2;
        }
        return Engine::RunBenchScene(*options, out, err);
    }
    if (!args.empty() && args[0] == "--ui-gallery") {
        return Game::UI::Gallery::RunUiGalleryCommand(After(args), hasDisplay, out, err);
    }
    // With start position 0, rfind can match only at the very beginning, so this asks whether the
    // argument lacks a leading "--". "play" gives npos and is an unknown mode, as is "-x";
    // "--frames" gives 0 and goes on to the game as one of its options.
    if (!args.empty() && args[0].rfind("--", 0) != 0) {
        err << "dozeline: unknown mode '" << args[0] << "'\n";
        PrintUsage(err);
        return 2;
    }
    // The last argument is true only with a display and without "--headless". The list is passed
    // whole, so "--headless" is still in it.
    return RunHeadlessCommand(args, out, err, hasDisplay && !Contains(args, "--headless"));
}

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        // getenv returns null for an unset variable, so that test must precede the dereference. A
        // variable set to nothing counts as unset: an empty DISPLAY with WAYLAND_DISPLAY=wayland-0
        // still gives true, from the second round.
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

}  // namespace Game::Run
