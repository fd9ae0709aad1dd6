// Test double of the rewarded-video network: records every call and raises the network's four events
// when the test says so, in any order and as often as a misbehaving network might.
#pragma once

#include <string>
#include <vector>

#include "kits/i_rewarded_video_kit.h"

namespace Kits {

class RecordingRewardedVideoKit final : public IRewardedVideoKit {
public:
    void SetUserId(std::string_view userId) override { Calls.push_back("SetUserId " + std::string(userId)); }
    void Init(std::string_view appKey, const std::vector<std::string>& adUnits) override {
        std::string call = "Init " + std::string(appKey);
        for (const std::string& unit : adUnits) {
            call += " " + unit;
        }
        Calls.push_back(call);
    }
    void ValidateIntegration() override { Calls.push_back("ValidateIntegration"); }
    void SetAdaptersDebug(bool enabled) override { Calls.push_back(enabled ? "SetAdaptersDebug on" : "SetAdaptersDebug off"); }
    bool IsRewardedVideoAvailable() const override { return Available; }
    void ShowRewardedVideo(std::string_view placementName) override {
        Calls.push_back("ShowRewardedVideo " + std::string(placementName));
    }
    void OnApplicationPause(bool paused) override { Calls.push_back(paused ? "Pause" : "Resume"); }

    void RaiseOpened() { VideoOpened.Invoke(); }
    void RaiseClosed() { VideoClosed.Invoke(); }
    void RaiseRewarded(const std::string& placement) { RewardGranted.Invoke(placement); }
    void RaiseFailed(const std::string& description) { ShowFailed.Invoke(description); }

    bool Available = true;
    std::vector<std::string> Calls;
};

}  // namespace Kits
