// The per-frame side of a timeline track: while a director plays a timeline, each track's mixer is
// given, every evaluated frame, all of the track's clips with their weights at the playhead and the
// object the director binds the track to.
#pragma once

#include <span>

#include "engine/timeline/timeline_clip.h"

namespace Engine {

class Object;

struct MixerInput {
    const TimelineClip* clip = nullptr;
    // TimelineClip::WeightAt the frame's time: 0 for clips not under the playhead.
    float weight = 0.0f;
};

struct MixerFrame {
    // The playhead, seconds from the timeline's start.
    double time = 0.0;
    // One entry per clip of the track, in the track's order.
    std::span<const MixerInput> inputs;
    // What the director binds the track to; null when unbound or destroyed.
    Object* binding = nullptr;
};

class TrackMixer {
public:
    virtual ~TrackMixer() = default;
    // Must not play or stop the director that evaluates it (std::logic_error).
    virtual void ProcessFrame(const MixerFrame& frame) = 0;
};

}  // namespace Engine
