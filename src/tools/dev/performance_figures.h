// What the performance overlay shows, worked out apart from drawing it: the last frame times in a ring
// (for the graph, the average and the frames per second), our heap in use and the process's resident
// memory, read twice a second because asking the system costs more than a frame should spend on it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Game::Tools {

class PerformanceFigures {
public:
    // Frames in the graph: two seconds at 60 frames a second.
    static constexpr std::size_t kHistory = 120;
    // How often the memory figures are read again.
    static constexpr double kMemoryPeriodSeconds = 0.5;

    // One frame that lasted `seconds`; a frame of 0 or less (a stopped clock) is not counted.
    void AddFrame(double seconds);
    // Reads the memory figures when kMemoryPeriodSeconds of frames have passed since the last read (and
    // at the first frame).
    void SampleMemoryWhenDue();

    std::size_t Count() const { return _count; }
    // Milliseconds.
    float LastMilliseconds() const;
    float AverageMilliseconds() const;
    float MaxMilliseconds() const;
    // From the average frame; 0 before the first frame.
    float FramesPerSecond() const;
    // The ring in milliseconds, oldest first starting at Offset() (for a graph that wraps).
    const float* Milliseconds() const { return _milliseconds.data(); }
    int Offset() const { return static_cast<int>(_next); }

    std::uint64_t HeapBytes() const { return _heapBytes; }
    std::uint64_t ResidentBytes() const { return _residentBytes; }

    // The allocator's bytes in use (allocated and not yet freed); 0 where it cannot tell.
    static std::uint64_t HeapInUse();
    // The process's resident set from /proc/self/statm; 0 where it cannot be read.
    static std::uint64_t ProcessResident();

private:
    std::array<float, kHistory> _milliseconds{};
    std::size_t _next = 0;
    std::size_t _count = 0;
    double _sum = 0.0;
    double _sinceMemory = kMemoryPeriodSeconds;
    std::uint64_t _heapBytes = 0;
    std::uint64_t _residentBytes = 0;
};

}  // namespace Game::Tools
