// Frame-number flags that spread periodic work over frames: a component that refreshes "now and then"
// picks the priority whose period suits it, and different periods rarely land on the same frame.
#pragma once

#include <cstdint>

namespace Utils {

class UpdateState {
public:
    // Every 7th frame.
    static bool HighPriorityPrimeUpdate() { return s_frameCount % 7 == 0; }
    // Every 13th frame.
    static bool MediumPriorityPrimeUpdate() { return s_frameCount % 13 == 0; }
    // Every 29th frame.
    static bool LowPriorityPrimeUpdate() { return s_frameCount % 29 == 0; }

    // The frame count the flags are computed from: frames since start. The frame driver pushes the
    // engine's count at the start of every frame, before any update runs; tests set it by hand. Main
    // thread only.
    static int64_t FrameCount() { return s_frameCount; }
    static void SetFrameCount(int64_t frameCount) { s_frameCount = frameCount; }

private:
    // Global on purpose: every component of a frame must see the same number. Starts at frame 0.
    static inline int64_t s_frameCount = 0;
};

}  // namespace Utils
