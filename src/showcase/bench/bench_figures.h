// The figures of one benchmark run and the one JSON line they are printed as.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "showcase/bench/bench_statistics.h"

namespace Engine {

struct BenchFigures {
    // From the process's start to the end of the first presented frame; nothing when the start time
    // could not be read (printed as null).
    std::optional<double> startupFirstFrameMs;
    // Frames run before the measured scene was there (a game's start-up); printed only when set.
    std::optional<int> startupFrames;
    FrameStatistics frames;
    double processCpuMsPerFrame = 0.0;
    double mainThreadCpuMsPerFrame = 0.0;
    long peakRssKb = 0;
    // Of the last frame.
    int drawCalls = 0;
    int triangles = 0;
    // The GL renderer and version strings.
    std::string renderer;
};

// One JSON object on one line, no newline: startup_first_frame_ms, frame_ms_median, frame_ms_avg,
// frame_ms_p95, fps, process_cpu_ms_per_frame, main_thread_cpu_ms_per_frame, peak_rss_kb,
// draw_calls, triangles, renderer, and startup_frames after them when it is set. Times in milliseconds
// to the microsecond.
std::string BenchFiguresJson(const BenchFigures& figures);

// text as a JSON string literal, quotes included.
std::string JsonString(std::string_view text);

}  // namespace Engine
