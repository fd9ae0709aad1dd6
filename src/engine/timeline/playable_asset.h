// What a timeline clip carries: the settings a track's mixer reads while the clip is under the
// playhead. Each kind of track defines its own kind of asset and finds it with dynamic_cast.
#pragma once

namespace Engine {

class PlayableAsset {
public:
    virtual ~PlayableAsset() = default;

protected:
    PlayableAsset() = default;
};

}  // namespace Engine
