// The engine's frame clock for game code: frame time, frame count and engine time, as the frame
// driver set them at the start of the current frame. Wall-clock time comes from an IClock instead.
#pragma once

#include <cstdint>

namespace Engine {

class Time {
public:
    Time() = delete;

    // Seconds the current frame stands for (the fixed step in the deterministic mode).
    static float DeltaTime();
    // Frames started so far: 0 before the first frame, 1 during it.
    static int64_t FrameCount();
    // Seconds of engine time: the sum of the frame times so far, the current frame's included.
    static double TimeSinceStart();
};

}  // namespace Engine
