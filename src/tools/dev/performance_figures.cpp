/*
 * Keeps a ring of recent frame times, and memory readings that are cached between samples. A
 * running sum follows the ring, so the average needs no pass over it, while the maximum scans it.
 * The frames' own seconds also drive the memory clock, so AddFrame has to run before
 * SampleMemoryWhenDue.
 */
#include "tools/dev/performance_figures.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>

// Under the address sanitizer its own allocator serves every block and the C library's figures read 0.
#if defined(__SANITIZE_ADDRESS__)
#define DZ_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DZ_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef DZ_ADDRESS_SANITIZER
// The sanitizer runtime's own figure (declared here: not every compiler ships its header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace Game::Tools {

void PerformanceFigures::AddFrame(double seconds) {
    // Written as a negation so that NaN is turned away too; once added it would stay in _sum for
    // good.
    if (!(seconds > 0.0)) {
        return;
    }
    const float milliseconds = static_cast<float>(seconds * 1000.0);
    if (_count == kHistory) {
        // In a full ring _next is the oldest frame, whose value must leave the sum before it is
        // overwritten.
        _sum -= _milliseconds[_next];
    } else {
        ++_count;
    }
    _milliseconds[_next] = milliseconds;
    _sum += milliseconds;
    _next = (_next + 1) % kHistory;
    _sinceMemory += seconds;
}

void PerformanceFigures::SampleMemoryWhenDue() {
    if (_sinceMemory < kMemoryPeriodSeconds) {
        return;
    }
    // Set to zero rather than reduced by the period, so one very long frame brings one read and
    // not several in a row.
    _sinceMemory = 0.0;
    _heapBytes = HeapInUse();
    _residentBytes = ProcessResident();
}

float PerformanceFigures::LastMilliseconds() const {
    // Adding kHistory - 1 steps back one slot without an unsigned value going below zero: _next 5
    // gives 124 % 120 = 4, and _next 0 gives 119.
    return _count == 0 ? 0.0f : _milliseconds[(_next + kHistory - 1) % kHistory];
}

float PerformanceFigures::AverageMilliseconds() const {
    return _count == 0 ? 0.0f : static_cast<float>(_sum / static_cast<double>(_count));
}

float PerformanceFigures::MaxMilliseconds() const {
    // Slots fill from index 0, so the first _count entries are the recorded ones, before and after
    // the ring wraps.
    return _count == 0 ? 0.0f : *std::max_element(_milliseconds.begin(), _milliseconds.begin() + static_cast<long>(_count));
}

float PerformanceFigures::FramesPerSecond() const {
    const float average = AverageMilliseconds();
    return average > 0.0f ? 1000.0f / average : 0.0f;
}

std::uint64_t PerformanceFigures::HeapInUse() {
#ifdef DZ_ADDRESS_SANITIZER
    return static_cast<std::uint64_t>(__sanitizer_get_current_allocated_bytes());
#else
    // Small blocks in use plus the large ones the allocator mapped on their own.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::uint64_t>(info.uordblks) + static_cast<std::uint64_t>(info.hblkhd);
#endif
}

std::uint64_t PerformanceFigures::ProcessResident() {
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr) {
        return 0;
    }
    unsigned long long total = 0, resident = 0;
    const int read = std::fscanf(file, "%llu %llu", &total, &resident);
    std::fclose(file);
    if (read != 2) {
        return 0;
    }
    // The file counts pages, not bytes: 1,000 resident pages of 4,096 bytes give 4,096,000.
    return static_cast<std::uint64_t>(resident) * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace Game::Tools
