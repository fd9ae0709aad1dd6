// The desktop stand-in of the rewarded-video network: a "house ad" of our own. Showing one opens a
// full-screen overlay (any IHouseAdView; the game's is drawn with the interface toolkit) that plays for
// a few seconds with a countdown, then grants the reward and closes by itself a moment later, or
// when the player closes it. Closing it before the end closes it without a reward, as a network's
// skippable video does. Settings make it unavailable, change its length or make every show fail.
//
// The kit keeps time through Update(deltaSeconds), once per frame with the engine's frame time, so a
// test drives it frame by frame. Events are raised from Update, never inside the call that caused them.
#pragma once

#include <string>
#include <vector>

#include "kits/i_rewarded_video_kit.h"

namespace ApplicationNamespace {
class GameSettings;
}

namespace Kits {

struct HouseAdSettings {
    bool Available = true;
    double LengthSeconds = 5.0;
    // Non-empty: every show fails with this description.
    std::string FailureText;

    // ad_available, ad_length_seconds (0.5 to 120; out of range is logged and gives 5), ad_failure.
    static HouseAdSettings FromSettings(const ApplicationNamespace::GameSettings& settings);
};

// What the overlay is told; the kit owns the timing, the view only draws.
class IHouseAdView {
public:
    virtual ~IHouseAdView() = default;
    virtual void ShowAd(const std::string& placementName, double lengthSeconds) = 0;
    // Every frame while the ad plays.
    virtual void SetSecondsLeft(double secondsLeft) = 0;
    virtual void ShowRewardGranted() = 0;
    virtual void HideAd() = 0;
};

class HouseAdKit final : public IRewardedVideoKit {
public:
    // After the reward, the overlay stays this long for the player to see it, then closes.
    static constexpr double kCloseDelaySeconds = 1.5;

    explicit HouseAdKit(HouseAdSettings settings = {});

    void SetUserId(std::string_view userId) override;
    void Init(std::string_view appKey, const std::vector<std::string>& adUnits) override;
    void ValidateIntegration() override;
    void SetAdaptersDebug(bool enabled) override;
    // Initialised, available by the settings, and no ad on screen.
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(std::string_view placementName) override;
    // While paused no time passes for the ad.
    void OnApplicationPause(bool paused) override;

    void Update(double deltaSeconds);
    // The player closes the overlay.
    void Close();

    // Not owned; may be absent (the headless game plays the ad without drawing it).
    void SetView(IHouseAdView* view);

    bool IsShowing() const { return _state != State::Idle; }
    double SecondsLeft() const { return _secondsLeft; }
    const HouseAdSettings& Settings() const { return _settings; }

private:
    enum class State { Idle, Opening, Failing, Playing, Rewarded };

    void Finish();

    HouseAdSettings _settings;
    IHouseAdView* _view = nullptr;
    State _state = State::Idle;
    bool _initialized = false;
    bool _paused = false;
    std::string _placement;
    std::string _failure;
    std::vector<std::string> _pendingFailures;  // of requests made while an ad was on screen
    double _secondsLeft = 0.0;
    double _closeIn = 0.0;
};

}  // namespace Kits
