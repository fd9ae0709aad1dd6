// The engine's clock of frames: what Time reports, written by the frame driver at each frame start.
#pragma once

#include <cstdint>

namespace Engine {

struct FrameTime {
    // Summed frame times drift by far less than this; without the allowance a 0.3 s wait at 0.1 s
    // frames could end one frame late.
    static constexpr double kTolerance = 1e-6;

    // Duration of the current frame in seconds.
    float deltaTime = 0.0f;
    // Frames started since the engine started: 0 before the first frame, 1 during it.
    int64_t frameCount = 0;
    // Seconds of engine time: the sum of every frame's duration so far, this frame's included.
    double timeSinceStart = 0.0;

    bool Reached(double instant) const { return timeSinceStart + kTolerance >= instant; }
};

}  // namespace Engine
