// A timeline: tracks of clips and signals over a fixed duration, built once by the content code and
// then shared, read-only, by every director that plays it.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/timeline/track_asset.h"

namespace Engine {

class TimelineAsset {
public:
    TimelineAsset() = default;
    explicit TimelineAsset(std::string assetName, double durationSeconds = 0.0)
        : name(std::move(assetName)), duration(durationSeconds) {}

    std::string name;
    // Seconds; a director playing it stops when the playhead gets there. Negative counts as 0.
    double duration = 0.0;
    std::vector<std::unique_ptr<TrackAsset>> tracks;

    template <typename T = TrackAsset>
    T& AddTrack(std::string trackName = {}) {
        static_assert(std::is_base_of_v<TrackAsset, T>, "AddTrack<T>: T must derive from TrackAsset");
        auto track = std::make_unique<T>();
        track->name = std::move(trackName);
        T& added = *track;
        tracks.push_back(std::move(track));
        return added;
    }
};

}  // namespace Engine
