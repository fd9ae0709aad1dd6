// The dozeline program's command line: picks the mode (a tool, the notifications list, the asset
// export, a showcase, the game) from the first argument and runs it. Every mode reads its options
// through the one table in command_line.h.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Game::Commands {

// Every mode, and the game's options, as `dozeline --help` prints it.
void PrintUsage(std::ostream& out);

// args: the command line after the program name. Without a mode the game runs: in a window when there
// is a display and --headless is not given, headless otherwise. `dozeline MODE --help` prints the
// mode's options. Returns the exit code; 2 for an unknown mode or bad options.
int RunDozeline(const std::vector<std::string>& args, bool hasDisplay, std::ostream& out, std::ostream& err);

// Whether DISPLAY or WAYLAND_DISPLAY names a display.
bool HasDisplay();

}  // namespace Game::Commands
