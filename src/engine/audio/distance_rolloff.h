// How a sound fades with the listener's distance: the linear roll-off every backend uses.
#pragma once

namespace Engine {

class DistanceRolloff {
public:
    DistanceRolloff() = delete;

    // 1 up to minDistance, falling in a straight line to 0 at maxDistance, 0 beyond. With
    // maxDistance at or below minDistance there is no fading at all (as in OpenAL's clamped
    // linear model, so the null backend and the device agree).
    static float Linear(float distance, float minDistance, float maxDistance);

    // The 3D fading mixed with none by spatialBlend (0: plain 2D sound at full level, 1: fully 3D).
    static float Blended(float distance, float minDistance, float maxDistance, float spatialBlend);
};

}  // namespace Engine
