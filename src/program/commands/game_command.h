// `dozeline [--headless] [GAME OPTIONS]`: the game, in a window or headless.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "program/run/headless_options.h"

namespace Game::Commands {

class ModeLine;

// Adds the game's options to a mode's line, filling `options`; `headless` is --headless.
void AddGameOptions(ModeLine& line, Run::HeadlessOptions& options, bool& headless);

// Reads the game's options (the whole line after the program name) into `options`. Nothing when the
// game should run; otherwise the exit code to end with (0 after --help, 2 after the problem went to
// `err`).
std::optional<int> ReadGameOptions(const std::vector<std::string>& args, Run::HeadlessOptions& options,
                                   bool& headless, std::ostream& out, std::ostream& err);

// The game's options from its command line (the whole line after the program name). Nothing, with the
// problem in `error` (one line naming the bad value), when they cannot be used.
std::optional<Run::HeadlessOptions> ParseGameOptions(const std::vector<std::string>& args, std::string& error);

// Runs the game: in a window when `hasDisplay` and --headless is not given, headless otherwise. Returns
// the exit code: 2 for bad options, 1 when the data folder cannot be made or written or the game could
// not start.
int RunGameCommand(const std::vector<std::string>& args, bool hasDisplay, std::ostream& out, std::ostream& err);

}  // namespace Game::Commands
