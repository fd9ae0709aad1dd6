// Linear distance roll-off.
#include "engine/audio/distance_rolloff.h"

#include <algorithm>

namespace Engine {

float DistanceRolloff::Linear(float distance, float minDistance, float maxDistance) {
    // This test also keeps the division below away from a zero or negative span.
    if (maxDistance <= minDistance) {
        return 1.0f;
    }
    float clamped = std::clamp(distance, minDistance, maxDistance);
    return (maxDistance - clamped) / (maxDistance - minDistance);
}

float DistanceRolloff::Blended(float distance, float minDistance, float maxDistance, float spatialBlend) {
    float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    // Only the loss is scaled: a linear level of 0.25 at blend 0.5 gives 1 - 0.5 * 0.75 = 0.625.
    return 1.0f - blend * (1.0f - Linear(distance, minDistance, maxDistance));
}

}  // namespace Engine
