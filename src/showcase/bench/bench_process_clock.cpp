/*
 * Reads the process's start time from /proc and its processor time and peak memory from system
 * calls. The start time is in ticks since boot, so it is converted to milliseconds and compared
 * with the boot clock.
 */
#include "showcase/bench/bench_process_clock.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

namespace Engine {

namespace {

// starttime is the 22nd field; after the ')' that closes field 2 it is the 20th.
constexpr int kFieldsAfterName = 20;

// A clock that cannot be read gives 0. For example, 2 s and 500000000 ns give 2500 ms.
double Milliseconds(clockid_t clock) {
    timespec now{};
    if (clock_gettime(clock, &now) != 0) {
        return 0.0;
    }
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

}  // namespace

std::optional<uint64_t> BenchProcessClock::ParseStartTicks(std::string_view statLine) {
    // With "7 (a) b) S 1 ..." the search finds the parenthesis after b, so counting starts at S,
    // the third field of the whole line.
    const std::size_t close = statLine.rfind(')');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t at = close + 1;
    for (int field = 1; field <= kFieldsAfterName; ++field) {
        at = statLine.find_first_not_of(' ', at);
        if (at == std::string_view::npos) {
            return std::nullopt;
        }
        // find gives npos when no space follows; min turns that into the end of the line, so a
        // line may end with the wanted field.
        const std::size_t end = std::min(statLine.find(' ', at), statLine.size());
        if (field == kFieldsAfterName) {
            uint64_t ticks = 0;
            const char* first = statLine.data() + at;
            const char* last = statLine.data() + end;
            const auto [stop, error] = std::from_chars(first, last, ticks);
            // The whole field must be digits: "12x" stops early and is refused, as is a number too
            // large for 64 bits.
            if (error != std::errc() || stop != last) {
                return std::nullopt;
            }
            return ticks;
        }
        at = end;
    }
    return std::nullopt;
}

std::optional<double> BenchProcessClock::MillisecondsSinceStart() {
    std::ifstream file("/proc/self/stat");
    const std::string line((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::optional<uint64_t> ticks = ParseStartTicks(line);
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (!ticks || ticksPerSecond <= 0) {
        return std::nullopt;
    }
    // With 100 ticks a second, 5000 ticks are 50000 ms after boot.
    const double startMs = static_cast<double>(*ticks) * 1000.0 / static_cast<double>(ticksPerSecond);
    // CLOCK_BOOTTIME goes on counting while the system is suspended, as the start ticks do;
    // CLOCK_MONOTONIC would fall behind them after a suspend.
    return Milliseconds(CLOCK_BOOTTIME) - startMs;
}

double BenchProcessClock::ProcessCpuMilliseconds() {
    return Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
}

double BenchProcessClock::ThreadCpuMilliseconds() {
    return Milliseconds(CLOCK_THREAD_CPUTIME_ID);
}

long BenchProcessClock::PeakResidentKb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) {
        return 0;
    }
    // Linux counts ru_maxrss in KiB.
    return usage.ru_maxrss;
}

}  // namespace Engine
