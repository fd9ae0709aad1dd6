// A track of a timeline: its clips and its signal markers. A plain track only carries signals; a
// track kind with per-frame behaviour derives from it and makes a mixer for each director playing it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/timeline/signal_marker.h"
#include "engine/timeline/timeline_clip.h"
#include "engine/timeline/track_mixer.h"

namespace Engine {

class TrackAsset {
public:
    virtual ~TrackAsset() = default;

    std::string name;
    std::vector<TimelineClip> clips;
    std::vector<SignalMarker> markers;

    // Called when a director starts playing the timeline; null for a track without per-frame work.
    // The mixer may keep a reference to this track: the director keeps the timeline alive meanwhile.
    virtual std::unique_ptr<TrackMixer> CreateMixer() const { return nullptr; }
};

}  // namespace Engine
