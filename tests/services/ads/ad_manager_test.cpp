#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/flow/ad_manager_behaviour.h"
#include "config/game_settings.h"
#include "kits/house_ad_kit.h"
#include "kits/recording_rewarded_video_kit.h"
#include "services/ads/iron_source_ad_manager.h"
#include "services/ads/iron_source_event_adapter.h"
#include "services/sound/sound_fixture.h"
#include "support/captured_log.h"

namespace {

using Game::Presentation::Managers::AdManagerSettings;
using Game::Presentation::Managers::IronSourceAdManager;
using Game::Presentation::Managers::IronSourceEventAdapter;

// What one request heard: the adapter's event names and the caller's callbacks, in order.
struct Heard {
    std::vector<std::string> events;
    std::vector<std::string> callbacks;

    std::unique_ptr<IronSourceEventAdapter> Adapter(Kits::IRewardedVideoKit& kit) {
        return std::make_unique<IronSourceEventAdapter>(
            kit, [this](const std::string& name) { events.push_back(name); },
            [this] { callbacks.push_back("rewarded"); },
            [this](const std::string& description) { callbacks.push_back("failed: " + description); });
    }
};

struct EventOrderCase {
    const char* name;
    std::vector<std::string> network;  // what the network raises, in order
    std::vector<std::string> events;
    std::vector<std::string> callbacks;
};

TEST(IronSourceEventAdapter, ReportsTheNetworksEventsAndCallsBackAtMostOnce) {
    const std::vector<EventOrderCase> cases{
        {"reward before close", {"open", "reward", "close"}, {"Requested", "Opened", "Rewarded"}, {"rewarded"}},
        {"close before reward", {"open", "close", "reward"}, {"Requested", "Opened", "Closed", "Rewarded"}, {"rewarded"}},
        {"show failed", {"fail"}, {"Requested", "Failed"}, {"failed: no fill"}},
        {"a second reward", {"open", "reward", "reward", "close"}, {"Requested", "Opened", "Rewarded"}, {"rewarded"}},
        {"a failure after the reward", {"open", "reward", "fail"}, {"Requested", "Opened", "Rewarded"}, {"rewarded"}},
        {"a reward after the failure", {"fail", "reward"}, {"Requested", "Failed"}, {"failed: no fill"}},
        {"closed without either", {"open", "close"}, {"Requested", "Opened", "Closed"}, {}},
    };
    for (const EventOrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedLog log;
        Kits::RecordingRewardedVideoKit kit;
        Heard heard;
        const auto adapter = heard.Adapter(kit);
        for (const std::string& event : c.network) {
            if (event == "open") kit.RaiseOpened();
            if (event == "close") kit.RaiseClosed();
            if (event == "reward") kit.RaiseRewarded("DefaultRewardedVideo");
            if (event == "fail") kit.RaiseFailed("no fill");
        }
        EXPECT_EQ(heard.events, c.events);
        EXPECT_EQ(heard.callbacks, c.callbacks);
        EXPECT_EQ(adapter->Finished(), !c.callbacks.empty());
        // Finished adapters listen no more; a request that only closed still waits for a late reward.
        EXPECT_EQ(kit.RewardGranted.Count(), c.callbacks.empty() ? 1u : 0u);
    }
}

TEST(IronSourceEventAdapter, LogsTheRewardAndTheFailureWithItsTag) {
    CapturedLog log;
    Kits::RecordingRewardedVideoKit kit;
    Heard first;
    const auto rewarded = first.Adapter(kit);
    kit.RaiseRewarded("ShopGems");
    Heard second;
    const auto failed = second.Adapter(kit);
    kit.RaiseFailed("timeout");
    EXPECT_EQ(log.Debugs(), (std::vector<std::string>{"[IronSourceEventAdapter] Video reward succeeded: ShopGems",
                                                      "[IronSourceEventAdapter] Video reward failed: timeout"}));
}

class AdManagerTest : public ::testing::Test {
protected:
    CapturedLog log;
    Kits::RecordingRewardedVideoKit kit;
    std::vector<std::string> heard;

    std::unique_ptr<IronSourceAdManager> InitializedManager(AdManagerSettings settings = {}) {
        auto manager = std::make_unique<IronSourceAdManager>(nullptr, nullptr, kit, "device-id-1", std::move(settings));
        manager->Init();
        kit.Calls.clear();
        return manager;
    }
    void Show(IronSourceAdManager& manager, const std::string& request) {
        manager.ShowRewardedVideo(
            "DefaultRewardedVideo", [this, request] { heard.push_back(request + " rewarded"); },
            [this, request](const std::string& description) { heard.push_back(request + " failed: " + description); });
    }
};

TEST_F(AdManagerTest, InitSetsUpTheNetworkOnce) {
    IronSourceAdManager manager(nullptr, nullptr, kit, "device-id-1", AdManagerSettings{"0a1b2c3d", false});
    EXPECT_FALSE(manager.IsRewardedVideoAvailable()) << "nothing is available before Init()";
    manager.Init();
    EXPECT_EQ(kit.Calls, (std::vector<std::string>{"SetUserId device-id-1", "Init 0a1b2c3d rewardedVideo",
                                                   "ValidateIntegration", "SetAdaptersDebug on"}));
    EXPECT_EQ(log.Debugs(), std::vector<std::string>{"[IronSourceAdManager] Iron source initialized"});
    EXPECT_TRUE(manager.IsRewardedVideoAvailable());
    kit.Available = false;
    EXPECT_FALSE(manager.IsRewardedVideoAvailable());

    manager.Init();
    EXPECT_EQ(kit.Calls.size(), 4u) << "a second Init() does not set the network up again";
    EXPECT_EQ(kit.VideoOpened.Count(), 1u);
}

TEST_F(AdManagerTest, ARequestBeforeInitFailsWithoutReachingTheNetwork) {
    IronSourceAdManager manager(nullptr, nullptr, kit, "device-id-1");
    Show(manager, "early");
    EXPECT_EQ(heard, std::vector<std::string>{"early failed: Ads are not initialized"});
    EXPECT_TRUE(kit.Calls.empty());
}

TEST_F(AdManagerTest, AVideoClosedWithoutARewardNeverReachesTheNextRequest) {
    const auto manager = InitializedManager();
    Show(*manager, "first");
    kit.RaiseOpened();
    kit.RaiseClosed();  // skipped: neither reward nor failure

    Show(*manager, "second");
    kit.RaiseOpened();
    kit.RaiseRewarded("DefaultRewardedVideo");
    kit.RaiseClosed();
    kit.RaiseRewarded("DefaultRewardedVideo");  // a network repeating itself

    EXPECT_EQ(heard, std::vector<std::string>{"second rewarded"});
    EXPECT_EQ(kit.Calls, (std::vector<std::string>{"ShowRewardedVideo DefaultRewardedVideo",
                                                   "ShowRewardedVideo DefaultRewardedVideo"}));
    EXPECT_EQ(kit.RewardGranted.Count(), 0u) << "no adapter is left listening";
}

TEST_F(AdManagerTest, ARequestWhileAVideoIsOnScreenFailsAndLeavesThatVideosRequestAlone) {
    const auto manager = InitializedManager();
    Show(*manager, "first");
    kit.RaiseOpened();
    Show(*manager, "second");
    kit.RaiseRewarded("DefaultRewardedVideo");
    kit.RaiseClosed();
    EXPECT_EQ(heard, (std::vector<std::string>{"second failed: A video is already showing", "first rewarded"}));
    EXPECT_EQ(kit.Calls.size(), 1u) << "the network was asked for one video";

    Show(*manager, "third");  // closed now: the next request goes through
    EXPECT_EQ(kit.Calls.size(), 2u);
}

TEST_F(AdManagerTest, ARewardCallbackMayAskForTheNextVideo) {
    const auto manager = InitializedManager();
    manager->ShowRewardedVideo(
        "DefaultRewardedVideo",
        [&] {
            heard.push_back("first rewarded");
            Show(*manager, "second");  // replaces, and so destroys, the adapter that is calling
        },
        {});
    kit.RaiseRewarded("DefaultRewardedVideo");
    kit.RaiseRewarded("DefaultRewardedVideo");
    EXPECT_EQ(heard, (std::vector<std::string>{"first rewarded", "second rewarded"}));
}

TEST_F(AdManagerTest, WithoutVideoEveryRequestIsRewardedAtOnceAndNothingIsShown) {
    IronSourceAdManager manager(nullptr, nullptr, kit, "device-id-1", AdManagerSettings{"0a1b2c3d", true});
    kit.Available = false;
    EXPECT_TRUE(manager.IsRewardedVideoAvailable());
    Show(manager, "editor");
    EXPECT_EQ(heard, std::vector<std::string>{"editor rewarded"});
    EXPECT_TRUE(kit.Calls.empty());
}

TEST_F(AdManagerTest, PauseIsForwardedAndDisposeUnsubscribesEverything) {
    const auto manager = InitializedManager();
    manager->OnApplicationPause(true);
    manager->OnApplicationPause(false);
    EXPECT_EQ(kit.Calls, (std::vector<std::string>{"Pause", "Resume"}));
    Show(*manager, "first");
    manager->Dispose();
    EXPECT_EQ(kit.VideoOpened.Count() + kit.VideoClosed.Count() + kit.RewardGranted.Count() + kit.ShowFailed.Count(),
              0u);
    kit.RaiseRewarded("DefaultRewardedVideo");
    EXPECT_TRUE(heard.empty());
}

TEST(AdManagerSettings, ReadsTheKeyAndRefusesAMalformedOne) {
    CapturedLog log;
    const auto good = ApplicationNamespace::GameSettings::FromJson(
        R"({"ad_app_key": "ABCDEF12", "ad_reward_without_video": true})", "test");
    EXPECT_EQ(AdManagerSettings::FromSettings(good).AppKey, "ABCDEF12");
    EXPECT_TRUE(AdManagerSettings::FromSettings(good).RewardWithoutVideo);
    for (const char* bad : {"abc", "abcdefg1x", "ghijklmn"}) {
        ApplicationNamespace::GameSettings settings;
        settings.Set("ad_app_key", bad);
        EXPECT_EQ(AdManagerSettings::FromSettings(settings).AppKey, AdManagerSettings{}.AppKey) << bad;
        ASSERT_FALSE(log.Errors().empty());
        EXPECT_EQ(log.Errors().back().find(bad), std::string::npos) << "the value stays out of the log";
    }
}

// The real stand-in and the game's sound managers: what the player hears before, during and after.
class AdMuteTest : public SoundFixture {
protected:
    Kits::HouseAdKit houseAd{Kits::HouseAdSettings{true, 1.0, ""}};

    void AdFrames(int count) {
        for (int i = 0; i < count; ++i) {
            houseAd.Update(kStep);
            Frames();
        }
    }
};

TEST_F(AdMuteTest, AVideoMutesMusicAndSoundAndGivesBackThePlayersChoices) {
    struct Choice {
        bool sound;
        bool music;
    };
    AddSoundComponent();
    AddMusicComponent({{"a"}}, {Clip("a", 10.0)});
    Frames();
    IronSourceAdManager manager(&Music(), &Sound(), houseAd, "device-id-1");
    manager.Init();
    for (const Choice choice : {Choice{true, true}, Choice{true, false}, Choice{false, true}}) {
        SCOPED_TRACE(testing::Message() << "sound " << choice.sound << ", music " << choice.music);
        Sound().SetEnabled(choice.sound);
        Music().SetEnabled(choice.music);
        int rewards = 0;
        manager.ShowRewardedVideo("DefaultRewardedVideo", [&] { ++rewards; }, {});
        AdFrames(1);  // opens
        EXPECT_FALSE(Sound().Enabled());
        EXPECT_FALSE(Music().Enabled());
        AdFrames(4 + 6 + 1);  // a second of video, the reward on screen, the close
        ASSERT_FALSE(houseAd.IsShowing());
        EXPECT_EQ(rewards, 1);
        EXPECT_EQ(Sound().Enabled(), choice.sound);
        EXPECT_EQ(Music().Enabled(), choice.music);
    }
}

TEST_F(AdMuteTest, DisposingDuringAVideoGivesTheSoundBack) {
    AddSoundComponent();
    Frames();
    Sound().SetEnabled(true);
    IronSourceAdManager manager(&Music(), &Sound(), houseAd, "device-id-1");
    manager.Init();
    manager.ShowRewardedVideo("DefaultRewardedVideo", {}, {});
    AdFrames(1);
    ASSERT_FALSE(Sound().Enabled());
    manager.Dispose();
    EXPECT_TRUE(Sound().Enabled());
}

TEST_F(AdMuteTest, TheSceneComponentInitialisesAtItsFirstFrameAndForwardsPauses) {
    auto manager = std::make_unique<IronSourceAdManager>(&Music(), &Sound(), houseAd, "device-id-1");
    IronSourceAdManager* ads = manager.get();
    context->InstallAdManager(std::move(manager));
    auto* component = Engine::GameObject::Create("Ads")->AddComponent<Game::Behaviour::AdManagerBehaviour>();
    EXPECT_FALSE(ads->Initialized());
    Frames();
    EXPECT_TRUE(ads->Initialized());

    ads->ShowRewardedVideo("DefaultRewardedVideo", {}, {});
    AdFrames(1);
    driver.SendApplicationPause(true);
    AdFrames(8);
    EXPECT_DOUBLE_EQ(houseAd.SecondsLeft(), 1.0) << "no time passes for the video while the game is paused";
    driver.SendApplicationPause(false);
    AdFrames(4);
    EXPECT_DOUBLE_EQ(houseAd.SecondsLeft(), 0.0);
    (void)component;
}

}  // namespace
