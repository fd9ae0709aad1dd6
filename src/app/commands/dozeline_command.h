// The dozeline program's command line: picks the mode (a tool, the notifications list, the asset
// export, the game) from the arguments and runs it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Game::Run {

// Every mode and option, as `dozeline --help` prints it.
void PrintUsage(std::ostream& out);

// args: the command line after the program name. Without a mode the game runs: headless with
// --headless or when there is no display (hasDisplay false), and headless as well, with a note, while
// this build has no window. Returns the exit code; 2 for an unknown mode or bad options.
int RunDozeline(const std::vector<std::string>& args, bool hasDisplay, std::ostream& out, std::ostream& err);

// Whether DISPLAY or WAYLAND_DISPLAY names a display.
bool HasDisplay();

}  // namespace Game::Run
