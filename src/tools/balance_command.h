// `dozeline balance`: plays the shipped tables with the real train and warehouse models on a test clock,
// the way the player we balance for plays, and prints per level when it was reached, the income, the
// offer prices and what was bought; or, for several visit cadences, the level reached by day side by
// side. Run after retuning the tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Game::Model {

struct BalanceOptions {
    // After the first, active half hour the player looks in this often (hours); absent: every 2 h.
    std::optional<double> HoursBetweenVisits;
    // Several runs side by side, one per cadence (hours); empty for one run. Not with HoursBetweenVisits.
    std::vector<double> Cadences;
    // The run stops at the top level or after this long.
    double Days = 120.0;
    // Seeds the game's random source: the same seed plays the same game.
    uint64_t Seed = 1;
    // One JSON object per level (per cadence with Cadences) instead of the table.
    bool Json = false;
    // Draws the level reached by day to this PNG; empty: no picture. Without Cadences the picture shows
    // HoursBetweenVisits when given, else the standard cadences.
    std::string PlotPath;
};

// More cadences than this make a table too wide to read.
constexpr std::size_t kMaxCadences = 8;

// Returns the exit code: 0 after a played run, 1 when the tables cannot be played (a table did not
// load), both a cadence and several were asked for, or the picture could not be written.
int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Game::Model
