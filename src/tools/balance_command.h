// `dozeline balance [--hours-between-visits H] [--days D] [--seed S] [--json]`: plays the shipped tables
// with the real train and warehouse models on a test clock, the way the player we balance for plays, and
// prints per level when it was reached, the income, the offer prices and what was bought. Run after
// retuning the tables.
#pragma once

#include <cstdint>
#include <ostream>

namespace Game::Model {

struct BalanceOptions {
    // After the first, active half hour the player looks in this often.
    double HoursBetweenVisits = 2.0;
    // The run stops at the top level or after this long.
    double Days = 100.0;
    // Seeds the shared random source: the same seed plays the same game.
    uint64_t Seed = 1;
    // One JSON object per level instead of the table.
    bool Json = false;
};

// Returns the exit code: 0 after a played run, 1 when the tables cannot be played (a table did not
// load).
int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Game::Model
