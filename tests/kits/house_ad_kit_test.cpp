/*
 * Runs the house ad kit on hand-fed time and checks the exact order of what it tells its view and
 * raises as events. ShowRewardedVideo only files a request; Update carries it out, counts down,
 * grants the reward and, after a short delay, closes the ad. At each of these steps the view is
 * told before the matching event is raised. A request that cannot be met ends in a single failure
 * event and never reaches the view.
 */
#include "kits/house_ad_kit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/game_settings.h"
#include "support/captured_log.h"

namespace {

using Kits::HouseAdKit;
using Kits::HouseAdSettings;

// Everything the kit raises and tells its view, in order.
struct Trace : Kits::IHouseAdView {
    // The handlers and the view registration keep this object's address, so a trace must not be
    // copied or moved, and it has to live as long as the kit may still raise something.
    explicit Trace(HouseAdKit& kit) {
        kit.VideoOpened.Add([this] { events.push_back("Opened"); });
        kit.VideoClosed.Add([this] { events.push_back("Closed"); });
        kit.RewardGranted.Add([this](const std::string& placement) { events.push_back("Rewarded " + placement); });
        kit.ShowFailed.Add([this](const std::string& error) { events.push_back("Failed " + error); });
        kit.SetView(this);
    }
    void ShowAd(const std::string& placement, double length) override { events.push_back("view show"); }
    // Kept out of the event list, since the countdown reports again and again and would bury the
    // order being checked.
    void SetSecondsLeft(double secondsLeft) override { lastSecondsLeft = secondsLeft; }
    void ShowRewardGranted() override { events.push_back("view reward"); }
    void HideAd() override { events.push_back("view hide"); }

    std::vector<std::string> events;
    double lastSecondsLeft = -1.0;
};

// The trace is attached by the test after the kit has been returned, so nothing is listening
// during Init.
HouseAdKit ReadyKit(HouseAdSettings settings = {}) {
    HouseAdKit kit(std::move(settings));
    kit.Init("a1b2c3d4", {"rewardedVideo"});
    return kit;
}

void RunSeconds(HouseAdKit& kit, double seconds, double step = 0.1) {
    // The small margin absorbs rounding: ten steps of 0.1 add up to just under 1.0, and without it
    // one second would take an eleventh step. A time that is no multiple of the step is rounded
    // up, so 0.25 runs three steps.
    for (double t = 0.0; t < seconds - 1e-9; t += step) {
        kit.Update(step);
    }
}

TEST(HouseAdKit, PlaysTheCountdownThenRewardsAndClosesByItself) {
    CapturedLog quiet;
    HouseAdKit kit = ReadyKit();
    Trace trace(kit);
    EXPECT_TRUE(kit.IsRewardedVideoAvailable());
    kit.ShowRewardedVideo("DefaultRewardedVideo");
    EXPECT_TRUE(trace.events.empty());  // never inside the call
    kit.Update(0.0);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"view show", "Opened"}));
    EXPECT_FALSE(kit.IsRewardedVideoAvailable());

    // 4.9 of the default 5 seconds leave 0.1 on the clock, so the reward must not have come yet;
    // the single step after this one brings it.
    RunSeconds(kit, 4.9);
    EXPECT_NEAR(trace.lastSecondsLeft, 0.1, 1e-6);
    EXPECT_EQ(trace.events.size(), 2u);
    kit.Update(0.1);
    EXPECT_EQ(trace.events.back(), "Rewarded DefaultRewardedVideo");
    RunSeconds(kit, HouseAdKit::kCloseDelaySeconds);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"view show", "Opened", "view reward",
                                                      "Rewarded DefaultRewardedVideo", "view hide", "Closed"}));
    // A new video is on offer only once the first has closed, not as soon as its reward is
    // granted.
    EXPECT_TRUE(kit.IsRewardedVideoAvailable());
}

TEST(HouseAdKit, ClosingEarlyClosesWithoutAReward) {
    CapturedLog quiet;
    HouseAdKit kit = ReadyKit();
    Trace trace(kit);
    kit.ShowRewardedVideo("DefaultRewardedVideo");
    kit.Update(0.0);
    RunSeconds(kit, 2.0);
    kit.Close();
    // Long enough for the remaining 3 seconds and the closing delay, so a countdown that went on
    // after Close would show up as a late reward.
    RunSeconds(kit, 10.0);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"view show", "Opened", "view hide", "Closed"}));
}

TEST(HouseAdKit, SettingsMakeItUnavailableOrFail) {
    CapturedLog quiet;
    struct Case {
        const char* name;
        HouseAdSettings settings;
        bool init;
        bool available;
        const char* failure;
    };
    // The settings are given as availability, length and failure text. An injected failure still
    // reports a video as available, so the caller learns of it only after asking for the show.
    const Case cases[] = {
        {"unavailable", {false, 5.0, ""}, true, false, "Failed No ads to show"},
        {"injected failure", {true, 5.0, "Network timeout"}, true, true, "Failed Network timeout"},
        {"not initialised", {}, false, false, "Failed The ad kit is not initialised"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HouseAdKit kit(c.settings);
        if (c.init) {
            kit.Init("a1b2c3d4", {"rewardedVideo"});
        }
        Trace trace(kit);
        EXPECT_EQ(kit.IsRewardedVideoAvailable(), c.available);
        kit.ShowRewardedVideo("DefaultRewardedVideo");
        RunSeconds(kit, 10.0);
        // The whole list is compared, so a failed request must not open, reward or close anything
        // either.
        EXPECT_EQ(trace.events, (std::vector<std::string>{c.failure}));
    }
}

TEST(HouseAdKit, ASecondRequestWhileShowingFailsAndLeavesTheFirstPlaying) {
    CapturedLog quiet;
    HouseAdKit kit = ReadyKit({true, 1.0, ""});
    Trace trace(kit);
    kit.ShowRewardedVideo("first");
    kit.Update(0.0);
    kit.ShowRewardedVideo("second");
    // The length and the closing delay, plus two spare steps. The refusal of the second request
    // arrives while the first ad is still counting down, and the reward carries the first
    // placement.
    RunSeconds(kit, 1.0 + HouseAdKit::kCloseDelaySeconds + 0.2);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"view show", "Opened", "Failed A video is already showing",
                                                      "view reward", "Rewarded first", "view hide", "Closed"}));
}

TEST(HouseAdKit, NoTimePassesWhileTheAppIsPaused) {
    CapturedLog quiet;
    HouseAdKit kit = ReadyKit({true, 1.0, ""});
    Trace trace(kit);
    kit.ShowRewardedVideo("p");
    kit.Update(0.0);
    kit.OnApplicationPause(true);
    RunSeconds(kit, 5.0);
    // Five seconds of updates would have finished this one second ad several times over; while
    // paused they leave the clock untouched.
    EXPECT_DOUBLE_EQ(kit.SecondsLeft(), 1.0);
    kit.OnApplicationPause(false);
    RunSeconds(kit, 1.0);
    EXPECT_EQ(trace.events.back(), "Rewarded p");
}

TEST(HouseAdKit, ReadsItsSettings) {
    ApplicationNamespace::GameSettings settings;
    // Empty settings give the default length of 5 seconds.
    EXPECT_EQ(HouseAdSettings::FromSettings(settings).LengthSeconds, 5.0);
    settings.Set("ad_available", "false");
    settings.Set("ad_length_seconds", "2.5");
    settings.Set("ad_failure", "Load failed");
    const HouseAdSettings read = HouseAdSettings::FromSettings(settings);
    EXPECT_FALSE(read.Available);
    EXPECT_EQ(read.LengthSeconds, 2.5);
    EXPECT_EQ(read.FailureText, "Load failed");

    // Captured only from here on, so the count below covers just the read with the refused length.
    CapturedLog log;
    settings.Set("ad_length_seconds", "0");
    // A length of zero is refused with one logged error, and the default is used in its place.
    EXPECT_EQ(HouseAdSettings::FromSettings(settings).LengthSeconds, 5.0);
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
