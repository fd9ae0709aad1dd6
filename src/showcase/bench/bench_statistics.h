// The frame-time figures of a benchmark run, from the measured frames' durations alone.
#pragma once

#include <span>

namespace Engine {

struct FrameStatistics {
    double medianMs = 0.0;
    double averageMs = 0.0;
    double p95Ms = 0.0;
    // Frames a second over the whole measurement: 1000 / averageMs.
    double fps = 0.0;
};

// The middle value; for an even count the mean of the two middle ones. 0 for none.
double Median(std::span<const double> values);

// Nearest rank: the smallest value that at least `percent` % of the values do not exceed (so the
// 95th of 20 values is the 19th smallest). percent in (0, 100]; 0 for none.
double Percentile(std::span<const double> values, double percent);

// All zero for no frames.
FrameStatistics SummarizeFrames(std::span<const double> frameMs);

}  // namespace Engine
