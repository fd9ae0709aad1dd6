/*
 * Prints a benchmark run's figures as one JSON object by filling a fixed template. Number()
 * formats the floating-point figures and JsonString() the renderer text, so neither can make the
 * line invalid JSON.
 */
#include "showcase/bench/bench_figures.h"

#include <fmt/format.h>

#include <cmath>

namespace Engine {

namespace {

// JSON has no NaN or infinity; a figure that is not a number is printed as null.
std::string Number(double value) {
    // Three decimals keep microseconds: 16.66667 becomes 16.667.
    return std::isfinite(value) ? fmt::format("{:.3f}", value) : std::string("null");
}

}  // namespace

std::string JsonString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    quoted += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
                } else {
                    quoted += c;
                }
        }
    }
    quoted += '"';
    return quoted;
}

std::string BenchFiguresJson(const BenchFigures& figures) {
    const std::string startup =
        figures.startupFirstFrameMs ? Number(*figures.startupFirstFrameMs) : std::string("null");
    // Carries its own leading comma, so leaving the figure out leaves no stray comma before the
    // closing brace.
    const std::string startupFrames =
        figures.startupFrames ? fmt::format(",\"startup_frames\":{}", *figures.startupFrames) : std::string();
    // Doubled braces are fmt's escape for a literal brace; the last two placeholders are the
    // renderer and the optional start-up part.
    return fmt::format(
        "{{\"startup_first_frame_ms\":{},\"frame_ms_median\":{},\"frame_ms_avg\":{},\"frame_ms_p95\":{},"
        "\"fps\":{},\"process_cpu_ms_per_frame\":{},\"main_thread_cpu_ms_per_frame\":{},"
        "\"peak_rss_kb\":{},\"draw_calls\":{},\"triangles\":{},\"renderer\":{}{}}}",
        startup, Number(figures.frames.medianMs), Number(figures.frames.averageMs),
        Number(figures.frames.p95Ms), Number(figures.frames.fps), Number(figures.processCpuMsPerFrame),
        Number(figures.mainThreadCpuMsPerFrame), figures.peakRssKb, figures.drawCalls, figures.triangles,
        JsonString(figures.renderer), startupFrames);
}

}  // namespace Engine
