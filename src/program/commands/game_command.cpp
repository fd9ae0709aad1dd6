/*
 * Reads the game's command line into one options object, checks the data folder and starts the
 * game. One registration function serves the parsing and the usage text, so an option added there
 * appears in both.
 */
#include "program/commands/game_command.h"

#include <limits>
#include <sstream>

#include "program/commands/command_line.h"
#include "program/commands/data_folder.h"
#include "program/run/game_loops.h"

namespace Game::Commands {

void AddGameOptions(ModeLine& line, Run::HeadlessOptions& options, bool& headless) {
    CLI::App& app = line.App();
    Options::Headless(app, headless);
    Options::DataDir(app, options.DataDir);
    Options::Frames(app, options.Frames, 0, std::numeric_limits<int64_t>::max(), "stop after N frames");
    Options::Seconds(app, options.Seconds, false, "stop after S simulated seconds");
    Options::Clock(app, options.Clock, options.ClockLocalOffset);
    Options::FrameDt(app, options.FrameDt);
    Options::StatusEvery(app, options.StatusEvery);
    Options::Status(app, options.Status);
    Options::UntilEof(app, options.UntilEof);
    Options::Dev(app, options.Dev, "open the developer panel at the start (F1 opens and closes it)");
}

std::optional<int> ReadGameOptions(const std::vector<std::string>& args, Run::HeadlessOptions& options,
                                   bool& headless, std::ostream& out, std::ostream& err) {
    ModeLine line("", "The game.");
    AddGameOptions(line, options, headless);
    return line.Parse(args, out, err);
}

// Parser output goes to local streams, so the caller's terminal stays untouched and only `error`
// carries the problem.
std::optional<Run::HeadlessOptions> ParseGameOptions(const std::vector<std::string>& args, std::string& error) {
    Run::HeadlessOptions options;
    // Bound so that --headless is accepted, then dropped: the result does not record it.
    bool headless = false;
    std::ostringstream out;
    std::ostringstream err;
    if (const std::optional<int> exit = ReadGameOptions(args, options, headless, out, err)) {
        // Keeps the first line only; without a line break find gives npos and substr keeps the
        // whole text.
        error = err.str().substr(0, err.str().find('\n'));
        return std::nullopt;
    }
    return options;
}

int RunGameCommand(const std::vector<std::string>& args, bool hasDisplay, std::ostream& out, std::ostream& err) {
    Run::HeadlessOptions options;
    bool headless = false;
    if (const std::optional<int> exit = ReadGameOptions(args, options, headless, out, err)) {
        return *exit;
    }
    // Follows the parsing because --data-dir names the folder, and precedes RunGame so that an
    // unusable folder ends with kExitFailed before any game starts. An empty string means no
    // problem.
    if (const std::string problem = PrepareDataFolder(DataFolderOf(options.DataDir)); !problem.empty()) {
        err << "dozeline: " << problem << "\n";
        return kExitFailed;
    }
    // Set from the display and the flag together: with a display and --headless it is false.
    options.Windowed = hasDisplay && !headless;
    return Run::RunGame(options, out, err);
}

}  // namespace Game::Commands
