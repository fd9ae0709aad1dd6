// `dozeline balance [--hours-between-visits H] [--days D] [--seed S] [--json]`: plays the shipped tables
// with the real train and warehouse models on a test clock, the way the player we balance for plays, and
// prints per level when it was reached, the income, the offer prices and what was bought. Run after
// retuning the tables.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Game::Model {

// args: what follows "balance" on the command line. Returns the exit code: 0 after a played run, 1 when
// the tables cannot be played (a table did not load), 2 for bad arguments (the usage goes to `err`).
int RunBalanceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Game::Model
