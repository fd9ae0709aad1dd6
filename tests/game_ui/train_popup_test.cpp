// The train popup in the real game: opened from the display's keys with injected taps, upgrades by
// tap and by holding a finger on the key, the power-up key's states and the crew boosts bought with a
// rewarded video through an ad service that answers when the test says so.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>

#include "definitions/definitions.h"
#include "engine/ui/image.h"
#include "game_ui/train_popup_behaviour.h"
#include "game_ui/ui_text.h"
#include "game_ui/game_scene_fixture.h"
#include "model/boost_data.h"
#include "model/train_data.h"
#include "model/train_model.h"

namespace {

using Game::Model::BoostType;
using Game::Model::StatType;
using TrainPopup = Game::Behaviour::UI::Popups::TrainPopup::TrainPopupBehaviour;
using Tutorial = Game::Behaviour::UI::Popups::TutorialPopup::TutorialPopupBehaviour;
using Game::Presentation::UI::UIGameCanvasBehaviour;

// Tests run in the real scene: keys are tapped on screen and the outcome is read both from the
// popup's widgets and from the model behind it. The tests here start and close the tutorial before
// they open the popup.
class TrainPopupTest : public GameSceneFixture {
protected:
    // Taps the named key on the display, gives the popup ten frames to appear and fetches it from
    // the popup list. ASSERT macros need a void function, so a failure here is only an EXPECT and
    // the pointer may still be null; callers check it with ASSERT_NE before using it.
    TrainPopup* OpenFrom(const std::string& displayKey) {
        Tap(Key(displayKey, Display()->GetGameObject()));
        Frames(10);
        auto* popup = Popups().Get<TrainPopup>();
        EXPECT_TRUE(popup != nullptr && popup->IsVisible());
        return popup;
    }

    // Reads the level from the model and not from a label, so that what the popup shows can be
    // compared with what was really stored.
    static int UpgradeLevel(StatType stat) {
        return Model().TrainModel().TrainData().GetUpgradeData(stat)->UpgradeLevel;
    }
};

TEST_F(TrainPopupTest, TheDisplaysTwoKeysOpenTheirTabAndTheTabsSwitchWithoutReloading) {
    StartAndCloseTutorial();
    TrainPopup* popup = OpenFrom("BoostList");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CurrentTab(), 0);
    EXPECT_EQ(StateOf(popup->TypeStateMachine), "Boosts");
    EXPECT_TRUE(popup->Tabs[0]->IsActiveTab());
    EXPECT_FALSE(popup->Tabs[1]->IsActiveTab());
    EXPECT_TRUE(popup->MaintenanceBoostButton->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(popup->UpgradeSpeedButton->GetGameObject()->ActiveInHierarchy());
    // ActiveSelf looks at the world's own switch, while the key checks above use
    // ActiveInHierarchy, which also turns false when a parent, such as the tab, is switched off.
    EXPECT_FALSE(Display()->World->ActiveSelf()) << "the world hides behind the popup";

    const auto& train = Model().TrainModel();
    EXPECT_EQ(popup->Title->GetText(), fmt::format("Driver <color=#C98500>Level {}</color>", train.Level()));
    // The total comes from Speed(), whereas the stat's own row, checked after reopening, comes
    // from BaseSpeed(). Swapping the two would mix up the labels.
    EXPECT_EQ(popup->TotalSpeedValue->GetText(), fmt::format("{} mph", train.Speed()));
    EXPECT_EQ(popup->WearValue->GetText(), fmt::format("{}/min", train.BaseDurabilityLoss()));
    EXPECT_EQ(popup->SpeedLevel->GetText(), fmt::format("0/{}", train.GetMaxUpgradeLevelForStat(StatType::Speed)));
    EXPECT_EQ(popup->TotalCargoValue->GetText(), "");

    // Switching is only a look: a value changed behind the popup's back stays as it was shown.
    popup->SpeedValue->SetText("untouched");
    Tap(popup->Tabs[1]->TabButton);
    EXPECT_EQ(popup->CurrentTab(), 1);
    EXPECT_EQ(StateOf(popup->TypeStateMachine), "Stats");
    EXPECT_TRUE(popup->UpgradeSpeedButton->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(popup->SpeedValue->GetText(), "untouched");
    Tap(popup->Tabs[0]->TabButton);
    EXPECT_EQ(StateOf(popup->TypeStateMachine), "Boosts");

    Tap(Key("CloseKey", popup->GetGameObject()));
    // Closing takes some frames, so visibility and the world behind it are checked only after
    // twenty of them.
    Frames(20);
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_TRUE(Display()->World->ActiveSelf());

    popup = OpenFrom("TrainStats");
    EXPECT_EQ(popup->CurrentTab(), 1);
    EXPECT_EQ(StateOf(popup->TypeStateMachine), "Stats");
    // The marker text written above survived the tab switches, so finding the base speed here
    // proves that opening writes the values anew.
    EXPECT_EQ(popup->SpeedValue->GetText(), fmt::format("{} mph", train.BaseSpeed())) << "reopening rewrites";
}

TEST_F(TrainPopupTest, HoldingAnUpgradeForOneSecondUpgradesThreeTimesAndOnceMoreOnRelease) {
    StartAndCloseTutorial();
    FillStock(1e9);
    TrainPopup* popup = OpenFrom("TrainStats");
    ASSERT_NE(popup, nullptr);
    const int before = UpgradeLevel(StatType::Speed);
    // Pressed on one frame, 29 more held frames at 1/30 s: one second of holding.
    Press(popup->UpgradeSpeedButton, 29);
    // The press covers 30 frames of 1/30 s. Holding and lifting are counted separately: three
    // upgrades fall within the second and the lift adds its own, hence before + 4 and not before +
    // 3.
    EXPECT_EQ(UpgradeLevel(StatType::Speed), before + 4) << "three while held, one on the lift";
    // The held time is back at zero after the lift, so a later press does not inherit any of this
    // second.
    EXPECT_FLOAT_EQ(popup->UpgradeButtonPressedTime(), 0.0f);
    EXPECT_EQ(popup->SpeedLevel->GetText(),
              fmt::format("{}/{}", before + 4, Model().TrainModel().GetMaxUpgradeLevelForStat(StatType::Speed)));
    EXPECT_EQ(popup->TotalSpeedValue->GetText(), fmt::format("{} mph", Model().TrainModel().Speed()));

    Tap(popup->UpgradeDurabilityButton);
    // The expected level is absolute, so this relies on durability not having been upgraded
    // earlier in the test.
    EXPECT_EQ(UpgradeLevel(StatType::Durability), 1) << "a tap upgrades once";
}

TEST_F(TrainPopupTest, AShortStockRefusesTheUpgradeOnScreenAndChangesNothing) {
    StartAndCloseTutorial();
    FillStock(0.0);
    TrainPopup* popup = OpenFrom("TrainStats");
    ASSERT_NE(popup, nullptr);
    Tap(popup->UpgradeCargoButton);
    EXPECT_EQ(UpgradeLevel(StatType::CargoBonus), 0);
    EXPECT_EQ(Notification(), "Not enough resources.");
    // The key keeps its "Available" look with an empty stock: the refusal comes as a notification
    // when it is tapped, not as a state of the key.
    EXPECT_EQ(StateOf(HolderStates(popup->UpgradeCargoButton)), "Available");
}

TEST_F(TrainPopupTest, AStatAtItsMaximumShowsMaxedOutAndItsKeyIsGone) {
    StartAndCloseTutorial();
    FillStock(1e12);
    auto& train = Model().TrainModel();
    // The upgrades go straight to the model before the popup opens, so the popup meets the maximum
    // at its first look. The loop ends only when the model reports the maximum, so each call has
    // to raise the level.
    while (!train.IsMaxUpgradeLevel(StatType::Durability)) {
        train.Upgrade(StatType::Durability);
    }
    TrainPopup* popup = OpenFrom("TrainStats");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(StateOf(HolderStates(popup->UpgradeDurabilityButton)), "MaxedOut");
    EXPECT_FALSE(popup->UpgradeDurabilityButton->Interactable());
    EXPECT_FALSE(popup->UpgradeDurabilityButton->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(StateOf(HolderStates(popup->UpgradeSpeedButton)), "Available");
}

// The threshold is inclusive: half a unit short of the next level's distance gives
// "ResetNotPossible", while exactly on it (offset 0.0) and 3.0 beyond it give "ResetPossible".
TEST_F(TrainPopupTest, ThePowerUpKeyFollowsTheCoveredDistance) {
    StartAndCloseTutorial();
    auto& train = Model().TrainModel();
    auto& warehouse = Model().WarehouseModel();
    struct Case {
        double offset;
        const char* state;
    } cases[] = {{-0.5, "ResetNotPossible"}, {0.0, "ResetPossible"}, {3.0, "ResetPossible"}};
    for (const Case& c : cases) {
        // The distance is set while the popup is closed, and each case opens it again to see the
        // new state.
        warehouse.SetCurrentDistance(train.NextLevelDistance() + c.offset);
        TrainPopup* popup = OpenFrom("TrainStats");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(StateOf(HolderStates(popup->ResetProgressButton)), c.state) << c.offset;
        // Even when a reset is not possible the key can be pressed; only its state and background
        // sprite tell the cases apart. It stops being interactable at the top level, checked
        // below.
        EXPECT_TRUE(popup->ResetProgressButton->Interactable());
        EXPECT_EQ(popup->ResetProgressButtonBackground->GetSprite(),
                  std::string(c.state) == "ResetPossible" ? popup->ResetProgressButtonAvailable
                                                          : popup->ResetProgressButtonNotAvailable);
        Tap(Key("CloseKey", popup->GetGameObject()));
        Frames(20);
    }
    const int top = Model().Definitions().GetMaxLevel().value_or(1);
    // The level is written directly into the data, without playing through the levels, and the
    // popup is opened afterwards so that it picks the level up.
    train.TrainData().Level = top;
    TrainPopup* popup = OpenFrom("TrainStats");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(StateOf(HolderStates(popup->ResetProgressButton)), "MaxedOut");
    EXPECT_FALSE(popup->ResetProgressButton->Interactable());
    EXPECT_EQ(popup->PowerLevel->GetText(), fmt::format("{}/{}", top, top));
}

TEST_F(TrainPopupTest, ABoostAfterARewardedVideoShowsActiveAndAFailedVideoSaysSo) {
    StartAndCloseTutorial();
    TrainPopup* popup = OpenFrom("BoostList");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(StateOf(popup->CargoBoostStateMachineComponent), "Available");

    Tap(popup->CargoBoostButton);
    // An ASSERT, because the answer given below makes sense only if a video was really requested.
    ASSERT_EQ(ads->Shown, 1);
    EXPECT_EQ(ads->Placement, "DefaultRewardedVideo");
    EXPECT_FALSE(popup->CargoBoostButton->Interactable()) << "no second video while one plays";
    EXPECT_FALSE(popup->SpeedBoostButton->Interactable());
    // This tap falls on a key that is switched off while the first video plays, so the count of
    // shown videos has to stay at one.
    Tap(popup->SpeedBoostButton);
    EXPECT_EQ(ads->Shown, 1);
    ads->Rewarded();
    // The keys come back with the answer itself, with no frame in between. The boost's state is
    // redrawn later, which is why the next checks wait 18 frames, or 0.6 s at 1/30 s each.
    EXPECT_TRUE(popup->CargoBoostButton->Interactable());
    Frames(18);  // the next periodic refresh
    EXPECT_EQ(StateOf(popup->CargoBoostStateMachineComponent), "Active");
    EXPECT_TRUE(Model().WarehouseModel().IsBoostActive(BoostType::CargoCrew, Game::Presentation::UI::UtcNow()));
    EXPECT_FALSE(popup->CargoBoostTimeText->GetText().empty());
    EXPECT_TRUE(popup->CargoBoostTimeText->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(StateOf(popup->SpeedBoostStateMachineComponent), "Available") << "the boosts are independent";

    Tap(popup->SpeedBoostButton);
    ASSERT_EQ(ads->Shown, 2);
    // A failed video also frees the keys, but it activates nothing: after the same 18 frames the
    // boost is still "Available".
    ads->Failed("closed early");
    EXPECT_TRUE(popup->SpeedBoostButton->Interactable());
    EXPECT_EQ(Notification(), "No video ad available.");
    Frames(18);
    EXPECT_EQ(StateOf(popup->SpeedBoostStateMachineComponent), "Available");

    ads->Ready = false;
    // Replaces the message left by the failed video. The same wording is expected again below, so
    // without this line the last check could pass on the old text.
    FloatingNotificationTextProvider::ShowText("", 0.1f);
    Tap(popup->MaintenanceBoostButton);
    EXPECT_EQ(ads->Shown, 2) << "no video was ready";
    EXPECT_EQ(Notification(), "No video ad available.");
}

TEST_F(TrainPopupTest, ABoostWhoseCrewRestsShowsTheWaitUntilItCanBeCalledAgain) {
    StartAndCloseTutorial();
    // The data is taken by reference, so the times written below land in the model. The Navigator
    // boost is the one the popup shows through its SpeedBoost widgets.
    auto& boost = Model().WarehouseModel().GetBoostData(BoostType::Navigator);
    const Engine::DateTime now = Game::Presentation::UI::UtcNow();
    // Both times are measured from one reading of the clock: the activation lies in the past and
    // the next one still ahead, which puts the boost between its use and its next call.
    boost.ActivationTime = now - Engine::TimeSpan(1, 0, 0);
    boost.NextActivationTime = now + Engine::TimeSpan(0, 30, 0);
    TrainPopup* popup = OpenFrom("BoostList");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(StateOf(popup->SpeedBoostStateMachineComponent), "AvailableIn");
    EXPECT_FALSE(popup->SpeedBoostButton->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(popup->SpeedBoostTimeText->GetText().empty());
}

}  // namespace
