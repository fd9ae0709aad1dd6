// `dozeline tables [--dir DIR]`: loads the seven balance tables and reports, per table, its rows and
// the warnings and errors of loading it. Run after editing a table.
#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace Game::Model {

// Without a folder the shipped tables are loaded; with one, "<folder>/<name>.csv". Returns the exit
// code: 0 when every table loaded, 1 when one is missing or failed.
int RunTablesCheck(const std::optional<std::string>& folder, std::ostream& out);

}  // namespace Game::Model
