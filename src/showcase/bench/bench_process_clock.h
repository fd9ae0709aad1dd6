// What the kernel knows about this process, for the benchmark's figures: when it started, how much
// processor time it and its main thread have used, and its peak memory. Linux only (/proc, the
// per-process and per-thread CPU clocks); where something cannot be read the answer says so.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

class BenchProcessClock {
public:
    BenchProcessClock() = delete;

    // Field 22 (starttime, clock ticks after boot) of a /proc/PID/stat line. The command name in
    // field 2 is in parentheses and may hold spaces and parentheses itself, so the fields are counted
    // from the last ')'. Nothing when the line is not of that shape.
    static std::optional<uint64_t> ParseStartTicks(std::string_view statLine);

    // Milliseconds from the process's start, as the kernel recorded it, to now (both on the boot
    // clock). Nothing when /proc/self/stat cannot be read.
    static std::optional<double> MillisecondsSinceStart();

    // Processor time of every thread of the process (the software rasteriser's included).
    static double ProcessCpuMilliseconds();
    // Processor time of the calling thread.
    static double ThreadCpuMilliseconds();
    // The resident set's high-water mark, in KiB.
    static long PeakResidentKb();
};

}  // namespace Engine
