#include "engine/timeline/timeline_clip.h"

#include <gtest/gtest.h>

namespace {

using Engine::TimelineClip;

TEST(TimelineClip, WeightRampsThroughTheEasesAndIsZeroOutsideTheClip) {
    struct Case {
        double start, duration, easeIn, easeOut, time;
        float weight;
    };
    const Case cases[] = {
        // From 1 s for 2 s, half a second in, one second out.
        {1, 2, 0.5, 1, 0.99, 0.0f},
        {1, 2, 0.5, 1, 1.0, 0.0f},
        {1, 2, 0.5, 1, 1.25, 0.5f},
        {1, 2, 0.5, 1, 1.5, 1.0f},
        {1, 2, 0.5, 1, 2.0, 1.0f},
        {1, 2, 0.5, 1, 2.75, 0.25f},
        {1, 2, 0.5, 1, 3.0, 0.0f},  // the end is outside
        // No eases: full weight over the whole clip.
        {0, 1, 0, 0, 0.0, 1.0f},
        {0, 1, 0, 0, 0.999, 1.0f},
        // Overlapping ramps: the lower one counts.
        {0, 1, 1, 1, 0.25, 0.25f},
        {0, 1, 1, 1, 0.5, 0.5f},
        {0, 1, 1, 1, 0.8, 0.2f},
        // A clip of no length covers nothing.
        {2, 0, 0, 0, 2.0, 0.0f},
    };
    for (const Case& c : cases) {
        TimelineClip clip;
        clip.start = c.start;
        clip.duration = c.duration;
        clip.easeInDuration = c.easeIn;
        clip.easeOutDuration = c.easeOut;
        EXPECT_NEAR(clip.WeightAt(c.time), c.weight, 1e-5f)
            << "start " << c.start << " duration " << c.duration << " at " << c.time;
    }
}

}  // namespace
