// The power-up popup in the real game: opened from the train popup's power-up key, it shows what the
// next level gives and costs; its confirm key comes only once the distance is covered (and within 23
// frames of it), levels the train up and lets the train popup show the new level.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "definitions/definitions.h"
#include "engine/scene/time.h"
#include "engine/ui/image.h"
#include "game_ui/interface_scale_behaviour.h"
#include "game_ui/power_up_popup_behaviour.h"
#include "game_ui/train_popup_behaviour.h"
#include "model/train_data.h"
#include "model/train_model.h"
#include "model/warehouse_model.h"
#include "game_scene_fixture.h"
#include "support/allocation_counter.h"

namespace {

using PowerUpPopup = Game::Behaviour::UI::Popups::PowerUpPopup::PowerUpPopupBehaviour;
using TrainPopup = Game::Behaviour::UI::Popups::TrainPopup::TrainPopupBehaviour;

class PowerUpPopupTest : public GameSceneFixture {
protected:
    TrainPopup* OpenStats() {
        Tap(Key("TrainStats", Display()->GetGameObject()));
        Frames(10);
        auto* popup = Popups().Get<TrainPopup>();
        EXPECT_TRUE(popup->IsVisible());
        return popup;
    }
    PowerUpPopup* OpenFromTheTrainPopup(TrainPopup& train) {
        Tap(train.ResetProgressButton);
        Frames(10);
        auto* popup = Popups().Get<PowerUpPopup>();
        EXPECT_TRUE(popup->IsVisible());
        EXPECT_EQ(Popups().GetActualInstance(), popup) << "over the train popup";
        return popup;
    }
    static bool WearRowShown(const PowerUpPopup& popup) {
        return popup.WearValue->GetTransform()->Parent()->GetGameObject()->ActiveSelf();
    }
    static void CoverTheDistance(double offset = 0.0) {
        Model().WarehouseModel().SetCurrentDistance(Model().TrainModel().NextLevelDistance() + offset);
    }
};

TEST_F(PowerUpPopupTest, TheGainsAreShownAndTheConfirmKeyLevelsUpAndRefreshesTheTrainPopup) {
    StartAndCloseTutorial();
    auto& train = Model().TrainModel();
    CoverTheDistance();
    TrainPopup* stats = OpenStats();
    ASSERT_NE(stats, nullptr);
    ASSERT_EQ(StateOf(HolderStates(stats->ResetProgressButton)), "ResetPossible");
    PowerUpPopup* popup = OpenFromTheTrainPopup(*stats);
    ASSERT_NE(popup, nullptr);

    const int level = train.Level();
    EXPECT_EQ(popup->Title->GetText(), fmt::format("Power up to Level {}", level + 1));
    EXPECT_EQ(popup->PowerValue->GetText(), "+1");
    EXPECT_EQ(popup->SpeedValue->GetText(), fmt::format("+{}", train.PowerUpSpeedIncrement()));
    EXPECT_EQ(popup->DurabilityValue->GetText(), fmt::format("+{}", train.PowerUpDurabilityIncrement()));
    EXPECT_EQ(popup->CargoValue->GetText(), fmt::format("+{}", train.PowerUpCargoIncrement()));
    EXPECT_GT(train.PowerUpSpeedIncrement(), 0) << "the fixture needs a level that gains";
    EXPECT_TRUE(popup->IsConfirmShown());
    EXPECT_FALSE(popup->WaitingPanel->ActiveSelf());

    const glm::vec2 confirmAt = Centre(popup->ConfirmButton);
    Tap(popup->ConfirmButton);
    EXPECT_EQ(train.Level(), level + 1);
    EXPECT_TRUE(popup->IsClosing());
    // A second tap at once lands on the closing popup, which takes none: one level, not two.
    CoverTheDistance();
    Engine::Input::BeginFrame();
    Engine::Input::InjectTouch(kFinger + 1, confirmAt, Engine::TouchPhase::Began);
    Frames(1);
    Engine::Input::BeginFrame();
    Engine::Input::InjectTouch(kFinger + 1, confirmAt, Engine::TouchPhase::Ended);
    Frames(1);
    Engine::Input::BeginFrame();
    EXPECT_EQ(train.Level(), level + 1);
    Model().WarehouseModel().SetCurrentDistance(0.0);
    Frames(1);
    EXPECT_EQ(stats->Title->GetText(), fmt::format("Driver <color=#C98500>Level {}</color>", level + 1));
    EXPECT_EQ(stats->PowerLevel->GetText(),
              fmt::format("{}/{}", level + 1, Model().Definitions().GetMaxLevel().value_or(0)));
    EXPECT_EQ(StateOf(HolderStates(stats->ResetProgressButton)), "ResetNotPossible") << "the distance starts again";
    Frames(20);
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_TRUE(stats->IsVisible()) << "the train popup stays under it";
}

TEST_F(PowerUpPopupTest, TheWearRowShowsOnlyWhereTheNextLevelWearsFaster) {
    StartAndCloseTutorial();
    auto& train = Model().TrainModel();
    struct Case {
        int level;
    } cases[] = {{1}, {2}};
    bool sawHidden = false;
    bool sawShown = false;
    for (const Case& c : cases) {
        while (train.Level() < c.level) {
            train.LevelUp();
        }
        CoverTheDistance();
        TrainPopup* stats = OpenStats();
        ASSERT_NE(stats, nullptr);
        PowerUpPopup* popup = OpenFromTheTrainPopup(*stats);
        ASSERT_NE(popup, nullptr);
        const int wear = train.PowerUpDurabilityLossIncrement();
        EXPECT_EQ(WearRowShown(*popup), wear > 0) << "level " << c.level;
        EXPECT_EQ(popup->WearValue->GetText(), fmt::format("+{}", wear));
        (wear > 0 ? sawShown : sawHidden) = true;
        Tap(Key("CloseKey", popup->GetGameObject()));
        Frames(20);
        Tap(Key("CloseKey", stats->GetGameObject()));
        Frames(20);
        EXPECT_EQ(train.Level(), c.level) << "closing the popup changes nothing";
    }
    EXPECT_TRUE(sawHidden && sawShown) << "the tables changed: pick levels with and without extra wear";
}

TEST_F(PowerUpPopupTest, TheConfirmKeyComesWithin23FramesOfTheTrainReachingTheDistance) {
    StartAndCloseTutorial();
    auto& train = Model().TrainModel();
    auto& warehouse = Model().WarehouseModel();
    // Just short of the distance: the running train covers the rest in about a second and a half.
    CoverTheDistance(-train.Speed() / 3600.0 * 1.5);
    TrainPopup* stats = OpenStats();
    ASSERT_NE(stats, nullptr);
    ASSERT_EQ(StateOf(HolderStates(stats->ResetProgressButton)), "ResetNotPossible");
    PowerUpPopup* popup = OpenFromTheTrainPopup(*stats);
    ASSERT_NE(popup, nullptr);
    ASSERT_LT(warehouse.CurrentDistance(), train.NextLevelDistance()) << "reached while opening: start further back";
    EXPECT_FALSE(popup->IsConfirmShown());
    EXPECT_TRUE(popup->WaitingPanel->ActiveInHierarchy());
    EXPECT_EQ(popup->WaitText->GetText().rfind("Power Up ready in: ", 0), 0u) << popup->WaitText->GetText();
    EXPECT_LT(popup->DistanceProgress->FillAmount(), 1.0f);
    EXPECT_GT(popup->DistanceProgress->FillAmount(), 0.9f);

    int framesSinceReached = -1;
    for (int frame = 0; frame < 300 && !popup->IsConfirmShown(); ++frame) {
        Frames(1);
        if (framesSinceReached >= 0) {
            ++framesSinceReached;
        } else if (warehouse.CurrentDistance() >= train.NextLevelDistance()) {
            framesSinceReached = 0;
        }
        if (framesSinceReached < 0) {
            EXPECT_FALSE(popup->IsConfirmShown()) << "shown before the distance was covered";
        }
    }
    ASSERT_GE(framesSinceReached, 0) << "the train never covered the distance";
    EXPECT_TRUE(popup->IsConfirmShown());
    EXPECT_LE(framesSinceReached, PowerUpPopup::kConfirmRefreshFrames);
    EXPECT_FALSE(popup->WaitingPanel->ActiveSelf());
}

TEST_F(PowerUpPopupTest, WhatTheWaitingPopupSaysAndAConfirmThatComesTooLateForTheTrainChangesNothing) {
    StartAndCloseTutorial();
    auto& train = Model().TrainModel();
    auto& warehouse = Model().WarehouseModel();
    const int level = train.Level();

    // Broken down: the wait would never end, and the popup says why.
    warehouse.SetCurrentDurability(0.0);
    TrainPopup* stats = OpenStats();
    ASSERT_NE(stats, nullptr);
    PowerUpPopup* popup = OpenFromTheTrainPopup(*stats);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->WaitText->GetText(), "The train has broken down: repair it to go on");

    // Covered: the key comes at the next refresh. Between two refreshes the train loses the distance
    // again (here by hand): the key is still there, but its tap must not level up.
    warehouse.SetCurrentDurability(train.Durability());
    CoverTheDistance();
    Frames(PowerUpPopup::kConfirmRefreshFrames);
    ASSERT_TRUE(popup->IsConfirmShown());
    while (Engine::Time::FrameCount() % PowerUpPopup::kConfirmRefreshFrames != 1) {
        Frames(1);
    }
    CoverTheDistance(-1.0);
    log.Clear();
    Tap(popup->ConfirmButton);
    EXPECT_EQ(train.Level(), level);
    EXPECT_FALSE(popup->IsClosing());
    EXPECT_FALSE(popup->IsConfirmShown()) << "the tap refreshed the key";
    const auto warnings = log.Warnings();
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "[PowerUpPopupBehaviour] The power-up is not ready yet: "
                                                            "nothing changes"),
              warnings.end());

    // At the top level there is nothing to confirm, whatever the distance.
    Tap(Key("CloseKey", popup->GetGameObject()));
    Frames(20);
    while (train.NextMainDefinition() != nullptr) {
        train.LevelUp();
    }
    CoverTheDistance(5.0);
    popup = Popups().Open<PowerUpPopup>();
    popup->InitPopup({});
    EXPECT_FALSE(popup->IsConfirmShown());
    EXPECT_EQ(popup->WaitText->GetText(), "The train is at the top level");
}

// At the largest interface size the window, laid out for 100 %, is shrunk back onto the screen: its
// title, close key and confirm key all show and take taps.
TEST_F(PowerUpPopupTest, AtTheLargestInterfaceSizeTheWholeWindowShowsAndItsKeysWork) {
    StartAndCloseTutorial();
    auto* scale = Game::Presentation::UI::InterfaceScaleBehaviour::Active();
    ASSERT_NE(scale, nullptr);
    scale->SetPercent(Game::Presentation::UI::InterfaceScaleBehaviour::kMaxPercent);
    CoverTheDistance();
    Frames(14);
    Tap(Display()->LevelUpButton);
    Frames(12);
    auto* popup = Popups().Get<PowerUpPopup>();
    ASSERT_TRUE(popup->IsVisible());
    const auto onScreen = [](Engine::GameObject* object) {
        auto* rect = object->GetComponent<Engine::UI::RectTransform>();
        rect->SyncChain();
        const auto corners = rect->GetWorldCorners();
        return corners[0].x >= 0.0f && corners[0].y >= 0.0f && corners[2].x <= 1280.0f && corners[2].y <= 720.0f;
    };
    EXPECT_TRUE(onScreen(popup->Title->GetTransform()->Parent()->GetGameObject())) << "the window";
    EXPECT_TRUE(onScreen(popup->Title->GetGameObject()));
    EXPECT_TRUE(onScreen(Key("CloseKey", popup->GetGameObject())->GetGameObject()));
    EXPECT_TRUE(onScreen(popup->ConfirmButton->GetGameObject()));
    const int level = Model().TrainModel().Level();
    Tap(popup->ConfirmButton, kFinger + 1);
    EXPECT_EQ(Model().TrainModel().Level(), level + 1);
    Frames(20);
    EXPECT_FALSE(popup->IsVisible());
}

// The popup that waits for the distance refreshes its bar and its texts every 23 frames while the train
// runs: those refreshes, like the frames between them, leave the heap alone.
TEST_F(PowerUpPopupTest, AWaitingPopupsFramesAndRefreshesAllocateNothing) {
    StartAndCloseTutorial();
    TrainPopup* stats = OpenStats();
    ASSERT_NE(stats, nullptr);
    PowerUpPopup* popup = OpenFromTheTrainPopup(*stats);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->WaitingPanel->ActiveSelf());
    Frames(60);
    size_t worst = 0;
    int refreshes = 0;
    for (int i = 0; i < 120; ++i) {
        // The display's own refresh (every 13th frame) is measured by the display's tests.
        if ((Engine::Time::FrameCount() + 1) % 13 == 0) {
            Frames(1);
            continue;
        }
        refreshes += (Engine::Time::FrameCount() + 1) % PowerUpPopup::kConfirmRefreshFrames == 0 ? 1 : 0;
        AllocationCounter counter;
        Frames(1);
        worst = std::max(worst, counter.Count());
    }
    EXPECT_GE(refreshes, 3);
    EXPECT_EQ(worst, 0u);
    EXPECT_FALSE(popup->DistanceText->GetText().empty());
}

}  // namespace
