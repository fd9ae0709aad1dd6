/*
 * Turns a moment on the timeline into a clip's weight, the lowest of full weight and its two
 * linear ramps.
 */
#include "engine/timeline/timeline_clip.h"

#include <algorithm>

namespace Engine {

float TimelineClip::WeightAt(double time) const {
    if (time < start || time >= End()) {
        return 0.0f;
    }
    const double intoClip = time - start;
    const double untilEnd = End() - time;
    double weight = 1.0;
    if (easeInDuration > 0.0) {
        weight = std::min(weight, intoClip / easeInDuration);
    }
    if (easeOutDuration > 0.0) {
        // Two ramps of 2 s on a 2 s clip meet at 0.5 halfway.
        weight = std::min(weight, untilEnd / easeOutDuration);
    }
    return static_cast<float>(std::clamp(weight, 0.0, 1.0));
}

}  // namespace Engine
