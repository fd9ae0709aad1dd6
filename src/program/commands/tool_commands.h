// The developer's tools of the dozeline program: `dozeline tables`, `dozeline balance` and
// `dozeline --export-assets DIR`.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Game::Commands {

// args: what follows "tables". 0 when every table loaded, 1 when one did not, 2 for bad options.
int RunTablesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// args: what follows "balance". 0 after a played run, 1 when the tables cannot be played, 2 for bad
// options.
int RunBalanceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// args: the whole line after the program name, "--export-assets DIR". 0 when every file was written,
// 1 when one could not be, 2 for bad options.
int RunExportAssetsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Game::Commands
