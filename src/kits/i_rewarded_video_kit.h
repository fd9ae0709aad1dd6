// The rewarded-video ad network's kit as the game calls it: initialise with the app key, ask whether a
// video is ready, show one for a placement, and hear back through four events. Events arrive on the
// main thread, never inside the call that caused them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/multicast.h"

namespace Kits {

class IRewardedVideoKit {
public:
    static constexpr std::string_view kRewardedVideoUnit = "rewardedVideo";

    virtual ~IRewardedVideoKit() = default;

    virtual void SetUserId(std::string_view userId) = 0;
    virtual void Init(std::string_view appKey, const std::vector<std::string>& adUnits) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void SetAdaptersDebug(bool enabled) = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(std::string_view placementName) = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    Engine::Multicast<> VideoOpened;
    Engine::Multicast<> VideoClosed;
    // The placement's name.
    Engine::Multicast<const std::string&> RewardGranted;
    // The error's description.
    Engine::Multicast<const std::string&> ShowFailed;
};

}  // namespace Kits
