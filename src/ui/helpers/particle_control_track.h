// A timeline track that switches the particle system it is bound to (PlayableDirector's generic
// binding) on and off with its clips: the smoke of a factory that starts and stops with its
// animation.
#pragma once

#include <memory>

#include "engine/timeline/track_asset.h"

class ParticleControlTrack : public Engine::TrackAsset {
public:
    // Whether the system plays where no clip of the track is under the playhead, and so after the
    // last clip has ended.
    bool LeaveActiveAfterPlayback = false;

    std::unique_ptr<Engine::TrackMixer> CreateMixer() const override;
};
