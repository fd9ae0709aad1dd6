// One clip of a timeline track: where it sits on the track, how it fades in and out, and the asset
// its track's mixer reads.
#pragma once

#include <memory>

#include "engine/timeline/playable_asset.h"

namespace Engine {

struct TimelineClip {
    // Seconds from the timeline's start.
    double start = 0.0;
    double duration = 0.0;
    // The weight rises linearly from 0 to 1 over the first easeInDuration seconds of the clip and falls
    // back to 0 over its last easeOutDuration seconds; 0 means no ramp on that side.
    double easeInDuration = 0.0;
    double easeOutDuration = 0.0;
    // Shared: one clip asset may be placed on many tracks and timelines. May be null.
    std::shared_ptr<const PlayableAsset> asset;

    double End() const { return start + duration; }
    // 0 .. 1: 0 before the clip and from its end on (the clip covers [start, End())), 1 between the
    // ramps; where the two ramps overlap, the lower of them.
    float WeightAt(double time) const;
};

}  // namespace Engine
