// The stat explanations in the real game: each info key of the train popup's stats tab opens the
// explanation of its own stat over the train popup, and its key closes it again.
#include <gtest/gtest.h>

#include <string>

#include "asset_manager/asset_manager.h"
#include "content/interface/interface_style.h"
#include "engine/ui/image.h"
#include "game_ui/stat_info_popup_behaviour.h"
#include "game_ui/train_popup_behaviour.h"
#include "game_scene_fixture.h"

namespace {

using Game::Model::StatType;
using StatInfoPopup = Game::Behaviour::UI::Popups::StatInfoPopup::StatInfoPopupBehaviour;
using TrainPopup = Game::Behaviour::UI::Popups::TrainPopup::TrainPopupBehaviour;

// Two routes lead to the same popup. One test taps through the train popup as a player would and
// checks what each key hands over; the other opens the popup directly and calls Init itself, to
// see how one instance takes a second stat.
class StatInfoPopupTest : public GameSceneFixture {
protected:
    // The game's sprites, so that an icon can be told from the "missing" one.
    StatInfoPopupTest() { Content::Interface::Style::RegisterGameAtlas(); }
};

TEST_F(StatInfoPopupTest, EachInfoKeyExplainsItsOwnStat) {
    StartAndCloseTutorial();
    Tap(Key("TrainStats", Display()->GetGameObject()));
    Frames(10);
    auto* train = Popups().Get<TrainPopup>();
    ASSERT_TRUE(train->IsVisible());
    const auto& assets = Presentation()->AssetManager();

    // The opening is only the start of the explanation, so the rest of the text may change without
    // touching this table. The title need not match the enum name: Wear stands for DurabilityLoss.
    struct Case {
        Engine::UI::Button* key;
        StatType stat;
        const char* title;
        const char* opening;
    } cases[] = {
        {train->InfoPowerButton, StatType::Power, "Power", "Power: Number of wagons"},
        {train->InfoSpeedButton, StatType::Speed, "Speed", "Speed: how fast your train covers Distance."},
        {train->InfoDurabilityButton, StatType::Durability, "Durability", "Durability: how much Wear"},
        {train->InfoCargoButton, StatType::CargoBonus, "Cargo", "Cargo: how fast your train generates"},
        {train->InfoWearButton, StatType::DurabilityLoss, "Wear", "Wear: how fast your train loses"},
    };
    // Two taps in each of five cases use the ids kFinger to kFinger + 9, so no two taps in the
    // loop share a finger.
    int finger = kFinger;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Tap(c.key, finger++);
        Frames(10);
        auto* popup = Popups().Get<StatInfoPopup>();
        ASSERT_TRUE(popup->IsVisible());
        EXPECT_EQ(Popups().GetActualInstance(), popup) << "over the train popup";
        EXPECT_EQ(popup->Title->GetText(), c.title);
        EXPECT_EQ(popup->Icon->GetSprite(), assets.GetStatSprite(c.stat));
        // The comparison above would also hold if both sides were the missing sprite; this rules
        // that out.
        EXPECT_NE(popup->Icon->GetSprite(), assets.FindSprite(KR7Application::Asset::AssetManager::MissingSpriteId));
        // With a start position of 0, rfind can match only at the beginning: 0 means the text
        // starts with the opening, anything else is npos.
        EXPECT_EQ(popup->Content->GetText().rfind(c.opening, 0), 0u) << popup->Content->GetText();
        EXPECT_TRUE(popup->Content->GetGameObject()->ActiveInHierarchy());

        Tap(Key("GotIt", popup->GetGameObject()), finger++);
        Frames(20);
        EXPECT_FALSE(popup->IsVisible());
        EXPECT_TRUE(train->IsVisible()) << "the train popup stays open under it";
    }
}

TEST_F(StatInfoPopupTest, ACargoStatHasANameAndIconButNoExplanation) {
    StartAndCloseTutorial();
    auto* popup = Popups().Open<StatInfoPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Init(StatType::Power);
    // Text must be there first, or the empty check below would prove nothing about Init clearing
    // it.
    ASSERT_FALSE(popup->Content->GetText().empty());
    popup->Init(StatType::CargoWood);
    EXPECT_EQ(popup->Title->GetText(), "Wood");
    EXPECT_EQ(popup->Icon->GetSprite(), Presentation()->AssetManager().GetStatSprite(StatType::CargoWood));
    EXPECT_EQ(popup->Content->GetText(), "") << "reopening rewrites the earlier explanation";
    Frames(10);
    // Closes by the round key, where the other test uses GotIt.
    Tap(Key("CloseKey", popup->GetGameObject()));
    Frames(20);
    EXPECT_FALSE(popup->IsVisible());
}

}  // namespace
