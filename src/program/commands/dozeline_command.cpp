/*
 * Chooses what the program does from its first argument and returns the chosen command's exit code
 * as its own. The mode names are tested first, then help, then unknown words, and whatever is left
 * runs the game; this order decides who answers `--help` and which arguments reach the game's own
 * parser. The mode functions receive the streams and the display flag from the caller, so nothing
 * in the dispatch touches the process's own output or environment. The environment is read
 * separately, by the display test at the end.
 */
#include "program/commands/dozeline_command.h"

#include <algorithm>
#include <cstdlib>

#include "program/commands/command_line.h"
#include "program/commands/game_command.h"
#include "program/commands/notifications_command.h"
#include "program/commands/showcase_commands.h"
#include "program/commands/tool_commands.h"

namespace Game::Commands {
namespace {

bool Contains(const std::vector<std::string>& args, std::string_view option) {
    return std::find(args.begin(), args.end(), option) != args.end();
}

// Needs at least one argument, since begin() + 1 on an empty vector is undefined. RunDozeline
// calls it only after args[0] has matched a mode name.
std::vector<std::string> After(const std::vector<std::string>& args) {
    return {args.begin() + 1, args.end()};
}

}  // namespace

void PrintUsage(std::ostream& out) {
    out << "usage: dozeline [--headless] [GAME OPTIONS]   play: in a window, or headless when there is no display\n"
           "       dozeline MODE [OPTIONS]\n"
           "       dozeline MODE --help                   the options of one mode\n"
           "\n"
           "modes:\n"
           "  tables                  load the seven balance tables and report their rows and problems\n"
           "  balance                 play the shipped tables and report the pacing\n"
           "  notifications           list the notifications the game scheduled, earliest first\n"
           "  --export-assets DIR     write the generated sprites and sounds to DIR\n"
           "  --screenshot FILE.png   render frames offscreen, no display needed, and write the last one\n"
           "  --ui-gallery            the interface gallery in a window\n"
           "  --bench-scene           the rendering benchmark; prints one JSON line\n"
           "  --bench-game            the same figures for a new game's world\n"
           "  --showcase              the world with its locomotive changing, in a window\n"
           "\n"
           "The game stops on SIGINT or SIGTERM as well; stopping counts as the player leaving (the game is\n"
           "saved and its notifications scheduled).\n\n";
    // These options are never parsed or used: AddGameOptions needs somewhere to bind, and the help
    // text then comes from the same table that reads the real command line.
    Run::HeadlessOptions options;
    bool headless = false;
    ModeLine game("", "The game.");
    AddGameOptions(game, options, headless);
    out << "game options:\n" << game.OptionLines();
}

int RunDozeline(const std::vector<std::string>& args, bool hasDisplay, std::ostream& out, std::ostream& err) {
    const std::string mode = args.empty() ? std::string() : args[0];
    if (mode == "tables") {
        return RunTablesCommand(After(args), out, err);
    }
    if (mode == "balance") {
        return RunBalanceCommand(After(args), out, err);
    }
    if (mode == "notifications") {
        return RunNotificationsCommand(After(args), out, err);
    }
    // The whole line is passed on here and for --screenshot: the mode word is itself an option
    // that takes a value, so dropping it would leave DIR or FILE.png without its name.
    if (mode == "--export-assets") {
        return RunExportAssetsCommand(args, out, err);
    }
    if (mode == "--screenshot") {
        return RunScreenshotCommand(args, out, err);
    }
    if (mode == "--bench-scene") {
        return RunBenchCommand(After(args), out, err);
    }
    if (mode == "--bench-game") {
        return RunBenchGameCommand(After(args), out, err);
    }
    if (mode == "--showcase") {
        return RunShowcaseCommand(After(args), hasDisplay, out, err);
    }
    if (mode == "--ui-gallery") {
        return RunUiGalleryCommand(After(args), hasDisplay, out, err);
    }
    // Tested after the modes, so `tables --help` has already gone to the tables command. The flags
    // count anywhere on the line: `--headless --help` prints the full usage, and so does an
    // unknown word followed by --help, with exit code 0.
    if (mode == "help" || Contains(args, "--help") || Contains(args, "-h")) {
        PrintUsage(out);
        return kExitOk;
    }
    // A first word without a leading dash cannot be a game option: `tabels` ends here, while
    // `--headless` or an empty line goes on to the game.
    if (!mode.empty() && mode.rfind("-", 0) != 0) {
        err << "dozeline: unknown mode '" << mode << "'\n"
            << "Run 'dozeline --help' for the modes and options.\n";
        return kExitUsage;
    }
    return RunGameCommand(args, hasDisplay, out, err);
}

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as no display.
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

}  // namespace Game::Commands
