// What the screens ask of rewarded videos: is one ready, show one and hear back once.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Game::Presentation::Managers {

class IAdManager {
public:
    using RewardedCallback = std::function<void()>;
    using FailedCallback = std::function<void(const std::string& description)>;

    virtual ~IAdManager() = default;

    virtual void Init() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    // At most one of the two callbacks runs, at most once, and only for this request.
    virtual void ShowRewardedVideo(std::string_view placement, RewardedCallback onRewarded,
                                   FailedCallback onFailed) = 0;
    virtual void OnApplicationPause(bool pauseStatus) = 0;
    virtual void Dispose() = 0;
};

}  // namespace Game::Presentation::Managers
