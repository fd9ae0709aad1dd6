// The picture of `dozeline balance`: the level the model player reached against the days played, one
// line per visit cadence, and under it the income per minute on a log scale, drawn with the game's
// own rasteriser and written as a PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Game::Model {

struct BalancePlotSeries {
    std::string Label;                    // "every 2 h"
    std::vector<double> ReachedDays;      // when each level was reached, level 1 first
    std::vector<double> IncomePerMinute;  // the income at each level, the five materials together
};

constexpr int kBalancePlotWidth = 1200;
constexpr int kBalancePlotHeight = 900;

// Straight RGBA, rows from the top, kBalancePlotWidth x kBalancePlotHeight; the days axis runs from 0 to
// `days`, the level axis from 1 to `maxLevel`.
std::vector<uint8_t> DrawBalancePlot(const std::vector<BalancePlotSeries>& series, int maxLevel, double days);
// False when the file cannot be written.
bool WriteBalancePlot(const std::string& path, const std::vector<BalancePlotSeries>& series, int maxLevel,
                      double days);

}  // namespace Game::Model
