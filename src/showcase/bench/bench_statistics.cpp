/*
 * Reduces a run's frame durations to a median, a mean, a 95th percentile and a frame rate.
 * SummarizeFrames passes the same span to Median and Percentile, which each sort a copy of their
 * own, so the caller's samples keep their order and the calls share no state.
 */
#include "showcase/bench/bench_statistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace Engine {

namespace {

std::vector<double> Sorted(std::span<const double> values) {
    std::vector<double> sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

}  // namespace

double Median(std::span<const double> values) {
    if (values.empty()) {
        return 0.0;
    }
    const std::vector<double> sorted = Sorted(values);
    const std::size_t half = sorted.size() / 2;
    // Four values 4, 1, 3, 2 sort to 1, 2, 3, 4; half is 2, so the result is (2 + 3) * 0.5 = 2.5.
    return sorted.size() % 2 == 1 ? sorted[half] : (sorted[half - 1] + sorted[half]) * 0.5;
}

double Percentile(std::span<const double> values, double percent) {
    if (values.empty()) {
        return 0.0;
    }
    const std::vector<double> sorted = Sorted(values);
    const double clamped = std::clamp(percent, 0.0, 100.0);
    // The small slack keeps 95 % of 20 at rank 19 despite 0.95 * 20 not being exact in binary.
    const auto rank = static_cast<std::size_t>(std::ceil(clamped / 100.0 * sorted.size() - 1e-9));
    // Ranks count from 1, hence the - 1. A percent of 0 gives rank 0, which the clamp raises to 1:
    // the smallest value.
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

FrameStatistics SummarizeFrames(std::span<const double> frameMs) {
    FrameStatistics stats;
    if (frameMs.empty()) {
        return stats;
    }
    stats.medianMs = Median(frameMs);
    stats.averageMs = std::accumulate(frameMs.begin(), frameMs.end(), 0.0) / frameMs.size();
    stats.p95Ms = Percentile(frameMs, 95.0);
    // Taken from the mean, not from averaged rates: frames of 10 and 30 ms give 20 ms and 50 fps.
    // The test avoids dividing by zero when the durations are all 0.
    stats.fps = stats.averageMs > 0.0 ? 1000.0 / stats.averageMs : 0.0;
    return stats;
}

}  // namespace Engine
