// `dozeline tables [--dir DIR]`: loads the seven balance tables and reports, per table, its rows and
// the warnings and errors of loading it. Run after editing a table.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Game::Model {

// args: what follows "tables" on the command line. Without --dir the shipped tables are loaded; with it,
// "<DIR>/<name>.csv". Returns the exit code: 0 when every table loaded, 1 when one is missing or failed,
// 2 for bad arguments (the usage goes to `err`).
int RunTablesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Game::Model
