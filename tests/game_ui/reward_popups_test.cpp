// The popups that show what the shop gave, in the real game: the new vehicle with its rarity's mark,
// colour, flourish and sound (still when the player asked for reduced motion), its attributes and
// bonuses, the two-tap scrap key, and the gems received.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "asset_manager/asset_manager.h"
#include "camera/motion_preference.h"
#include "content/audio/audio_library.h"
#include "content/interface/interface_style.h"
#include "definitions/definitions.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game_ui/game_scene_fixture.h"
#include "game_ui/gem_confirmation_popup_behaviour.h"
#include "game_ui/item_reward_received_popup_behaviour.h"
#include "game_ui/material_info_list_item_behaviour.h"
#include "game_ui/reward_flourish_behaviour.h"
#include "game_ui/reward_received_popup_behaviour.h"
#include "game_ui/shop_popup_behaviour.h"
#include "game_ui/train_popup_behaviour.h"
#include "game_ui/warehouse_elements.h"
#include "model/item.h"
#include "model/warehouse_model.h"
#include "support/allocation_counter.h"

namespace {

using Game::Model::CargoType;
using Game::Model::Item;
using Game::Model::ItemPtr;
using Game::Model::RarityType;
using Game::Model::StatData;
using Game::Model::StatType;
using Shop = Game::Presentation::UI::Popups::ShopPopup::ShopPopupBehaviour;
using ItemReward = Game::Presentation::UI::Popups::ItemRewardReceivedPopup::ItemRewardReceivedPopupBehaviour;
using GemConfirmation = Game::Behaviour::UI::Popups::GemConfirmationPopupBehaviour::GemConfirmationPopupBehaviour;
using RewardReceived = Game::Behaviour::UI::Popups::RewardReceivedPopup::RewardReceivedPopupBehaviour;
using Options = Game::Behaviour::UI::Popups::OptionsPopup::OptionsPopupBehaviour;

// Reward popups reach the tests by two routes. BuyLocomotiveOf taps through the shop, so the
// purchase, the popup and its flourish are the ones a player gets. ShowReward puts a hand-made
// Item from Locomotive or Wagon straight into the popup, which lets a test choose the rarity and
// stats exactly. Neither route leaves the popup settled, so a test runs the frames it needs
// itself.
class RewardPopupsTest : public GameSceneFixture {
protected:
    // The game's sprites, so that a picture can be told from the "missing" one.
    RewardPopupsTest() { Content::Interface::Style::RegisterGameAtlas(); }

    // Brings a style colour into the glm form that Colour() results are compared with, alpha
    // included.
    static glm::vec4 Vec(const Engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

    // Premium containers bought by taps until one of that rarity comes (the fixture's seed makes the
    // rolls the same on every run); null after `tries` purchases without one.
    ItemReward* BuyLocomotiveOf(RarityType rarity, int tries) {
        // With the confirmation of gem payments off, the tap on a container is expected to bring
        // the reward popup within the two frames run below, with no question in between.
        Model().WarehouseModel().SetConfirmGemPayments(false);
        TapDisplayKey("Shop");
        Shop* shop = Popups().Get<Shop>();
        for (int i = 0; i < tries; ++i) {
            // Refilled before each purchase, so that a long search cannot end because the stock
            // ran out.
            FillStock(1e6);
            Tap(shop->RollingStackButtons[3]);
            Frames(2);
            auto* reward = Popups().Get<ItemReward>();
            // A purchase that brings no visible popup ends the search at once, so null can also
            // come before `tries` is used up.
            if (reward == nullptr || !reward->IsVisible()) {
                return nullptr;
            }
            // The matching popup is returned still open and only two frames after the tap, so a
            // caller can watch its flourish from near the beginning.
            if (reward->ShownItem()->Rarity == rarity) {
                return reward;
            }
            // The unwanted vehicle is kept and its popup given 20 frames to go away, because the
            // next round taps a shop key that lies beneath it.
            Tap(Key("Keep", reward->GetGameObject()));
            Frames(20);
        }
        return nullptr;
    }

    // Takes a snapshot of the sparkles in use: only the first SparkleCount() entries of Sparkles
    // are read, as a lower rarity uses fewer than there are. The positions are copied, so two
    // snapshots can be compared after frames have run. The tests use a position's length as the
    // distance from the flourish's middle.
    static std::vector<glm::vec2> SparklePlaces(const Game::Presentation::UI::Elements::RewardFlourishBehaviour& f) {
        std::vector<glm::vec2> places;
        for (int i = 0; i < f.SparkleCount(); ++i) {
            places.push_back(f.Sparkles[static_cast<size_t>(i)]
                                 ->GetGameObject()
                                 ->GetComponent<Engine::UI::RectTransform>()
                                 ->AnchoredPosition());
        }
        return places;
    }

    // Builds a locomotive without a purchase. LocoDef points at the first entry of the definitions
    // instead of a copy, so name and picture come from real game data.
    static ItemPtr Locomotive(RarityType rarity, std::vector<StatData> stats) {
        auto item = std::make_shared<Item>(rarity, std::move(stats), 0);
        item->LocoDef = &Model().Definitions().LocomotiveAssets().front();
        return item;
    }
    // The counterpart of Locomotive: WagonDef is set instead of LocoDef, and the popup words the
    // cargo bonuses accordingly.
    static ItemPtr Wagon(RarityType rarity, std::vector<StatData> stats) {
        auto item = std::make_shared<Item>(rarity, std::move(stats), 0);
        item->WagonDef = &Model().Definitions().WagonAssets().front();
        return item;
    }
    // Opens the popup and fills it without running a frame. Callers that check the layout or the
    // flourish run Frames afterwards, and those that open several in turn close each one first.
    static ItemReward* ShowReward(const ItemPtr& item) {
        auto* reward = Popups().Open<ItemReward>();
        reward->Init(item);
        return reward;
    }
};

TEST_F(RewardPopupsTest, ALegendaryPullShowsItsMarkItsColourAndTheFullFlourishInMotion) {
    StartAndCloseTutorial();
    ItemReward* reward = BuyLocomotiveOf(RarityType::Legendary, 60);
    ASSERT_NE(reward, nullptr) << "no legendary in 60 premium containers";
    for (size_t i = 0; i < reward->Rarity.size(); ++i) {
        // The marks are indexed by rarity, with the legendary one at 4. Comparing each entry with
        // `i == 4` checks both that this mark is on and that the other marks are off.
        EXPECT_EQ(reward->Rarity[i]->ActiveSelf(), i == 4) << i;
    }
    const glm::vec4 legendary = Vec(Content::Interface::Style::RarityColour(RarityType::Legendary));
    EXPECT_EQ(reward->RarityBackgroundImage->Colour(), legendary);
    EXPECT_EQ(reward->RarityName->GetText(), "Legendary");
    EXPECT_EQ(reward->RarityName->Colour(), legendary);
    EXPECT_EQ(reward->Title->GetText(), reward->ShownItem()->LocoDef->Name);

    auto& flourish = *reward->Flourish;
    EXPECT_EQ(flourish.SparkleCount(), static_cast<int>(flourish.Sparkles.size())) << "every sparkle for the rarest";
    EXPECT_TRUE(flourish.Rays->GetGameObject()->ActiveSelf());
    // BuyLocomotiveOf returns two frames after the tap, so the burst is still young here. Running
    // more frames before this snapshot would leave less outward movement for the check of more
    // than 10 units below.
    const auto early = SparklePlaces(flourish);
    const float raysEarly = flourish.Rays->GetTransform()->LocalEulerAngles().z;
    Frames(6);
    const auto later = SparklePlaces(flourish);
    for (size_t i = 0; i < early.size(); ++i) {
        EXPECT_GT(glm::length(later[i]), glm::length(early[i]) + 10.0f) << "sparkle " << i << " bursts outwards";
    }
    EXPECT_NE(flourish.Rays->GetTransform()->LocalEulerAngles().z, raysEarly) << "the rays turn";
}

TEST_F(RewardPopupsTest, WithReducedMotionChosenInTheOptionsTheFlourishStandsStill) {
    StartAndCloseTutorial();
    TapDisplayKey("Options");
    Tap(Popups().Get<Options>()->ReducedMotionOn);
    Tap(Key("CloseKey", Popups().Get<Options>()->GetGameObject()));
    Frames(20);
    // The preference is read anew from the saved prefs, which shows that the tap in the options
    // reached them before the reward is bought.
    ASSERT_TRUE(Game::Presentation::Camera::MotionPreference(Model().Prefs()).ReducedMotion());

    ItemReward* reward = BuyLocomotiveOf(RarityType::Legendary, 60);
    ASSERT_NE(reward, nullptr);
    auto& flourish = *reward->Flourish;
    EXPECT_TRUE(flourish.ReducedMotion());
    EXPECT_EQ(flourish.SparkleCount(), static_cast<int>(flourish.Sparkles.size())) << "still as rich, only still";
    // Positions and glow scale are compared exactly after 30 frames, without a tolerance, so even
    // a slow drift would fail.
    const auto before = SparklePlaces(flourish);
    const glm::vec3 glowScale = flourish.Glow->GetTransform()->LocalScale();
    Frames(30);
    EXPECT_EQ(SparklePlaces(flourish), before);
    EXPECT_EQ(flourish.Glow->GetTransform()->LocalScale(), glowScale);
    EXPECT_FLOAT_EQ(flourish.Rays->GetTransform()->LocalEulerAngles().z, 0.0f);
    for (const glm::vec2& place : before) {
        EXPECT_GT(glm::length(place), 50.0f) << "the sparkles wait on their ring, not on the picture";
    }
}

TEST_F(RewardPopupsTest, TheFlourishAndTheSoundGrowWithTheRarity) {
    StartAndCloseTutorial();
    // The clips the running game loads (the asset manager's, made at start-up).
    const auto sounds = Content::AudioLibrary::GenerateEffects();
    // Both start below any possible value, so a common reward with no sparkles at all still passes
    // the first strict comparison: 0 > -1.
    int sparkles = -1;
    float glow = -1.0f;
    // The order matters: each round is compared with the one before it, so the list has to run
    // from the most common rarity to the rarest.
    for (RarityType rarity :
         {RarityType::Common, RarityType::Rare, RarityType::Unique, RarityType::Epic, RarityType::Legendary}) {
        SCOPED_TRACE(static_cast<int>(rarity));
        // The same wagon with the same stat each time, read after the same ten frames, leaves the
        // rarity as the only difference between rounds.
        ItemReward* reward = ShowReward(Wagon(rarity, {{StatType::CargoWood, 3}}));
        Frames(10);
        const auto& flourish = *reward->Flourish;
        EXPECT_GT(flourish.SparkleCount(), sparkles);
        EXPECT_GT(flourish.Glow->Colour().a, glow);
        sparkles = flourish.SparkleCount();
        glow = flourish.Glow->Colour().a;
        // This relies on the order of RarityType: Common and Rare get no rays, while Unique, Epic
        // and Legendary do.
        EXPECT_EQ(flourish.Rays->GetGameObject()->ActiveSelf(), rarity >= RarityType::Unique);
        // The clip named for the rarity is one the game makes: a typo would be a silent reward.
        const std::string& clip = reward->RewardClips[static_cast<size_t>(rarity)];
        EXPECT_NE(std::find_if(sounds.begin(), sounds.end(), [&](const auto& made) { return made.Name == clip; }),
                  sounds.end())
            << clip;
        reward->OnClosePopup();
        Frames(20);
    }
    // After the loop `sparkles` holds the legendary count. Growth alone would also pass with 1, 2,
    // 3, 4, 5, so the top figure is pinned here.
    EXPECT_EQ(sparkles, 18);
    EXPECT_NE(ShowReward(Wagon(RarityType::Common, {}))->RewardClips[4],
              ShowReward(Wagon(RarityType::Common, {}))->RewardClips[0])
        << "a legendary pull does not sound like a common one";
}

TEST_F(RewardPopupsTest, OnlyTheStatsTheVehicleHasAreListed) {
    StartAndCloseTutorial();
    ItemReward* reward = ShowReward(Locomotive(RarityType::Rare, {{StatType::Power, 2}, {StatType::Speed, 5}}));
    Frames(10);
    EXPECT_TRUE(reward->AttributesPanel->ActiveSelf());
    // The rows fill from the first without gaps: two stats take rows 0 and 1, and rows 2 and 3 are
    // switched off.
    EXPECT_TRUE(reward->Stats[0]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(reward->Stats[0]->StatName->GetText(), "Power");
    EXPECT_EQ(reward->Stats[1]->StatName->GetText(), "Speed");
    EXPECT_EQ(reward->Stats[1]->StatValue->GetText(), "+5");
    EXPECT_FALSE(reward->Stats[2]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(reward->Stats[3]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(reward->BonusesPanel->ActiveSelf()) << "no cargo stat, no bonus panel";
    reward->OnClosePopup();
    Frames(20);

    // A locomotive's cargo bonus is a percentage, a wagon's an amount per minute; a wagon without
    // attributes hides that panel.
    reward = ShowReward(Locomotive(RarityType::Epic, {{StatType::Power, 1}, {StatType::CargoCoal, 10}}));
    Frames(10);
    EXPECT_TRUE(reward->BonusesPanel->ActiveSelf());
    EXPECT_EQ(reward->Bonus[0]->InfoText->GetText(), "+10%");
    EXPECT_FALSE(reward->Bonus[1]->GetGameObject()->ActiveSelf());
    reward->OnClosePopup();
    Frames(20);
    reward = ShowReward(Wagon(RarityType::Common, {{StatType::CargoOil, 4}, {StatType::CargoGoods, 2}}));
    Frames(10);
    EXPECT_FALSE(reward->AttributesPanel->ActiveSelf());
    EXPECT_EQ(reward->Bonus[0]->InfoText->GetText(), "4/min");
    // The bonuses close up under the rarity's name instead of leaving the attributes' place empty.
    const auto corners = [](Engine::GameObject* object) {
        // The chain is synced before the corners are read, so that they reflect the panels just
        // switched on or off.
        auto* rect = object->GetComponent<Engine::UI::RectTransform>();
        rect->SyncChain();
        return rect->GetWorldCorners();
    };
    // Corner 0 is a bottom corner, corner 1 a top one, and y grows upwards. The difference is
    // therefore the gap between name and panel: a bottom at 400 and a top at 390 give 10, which
    // passes, while a top at 405 gives -5, an overlap.
    const float rarityBottom = corners(reward->RarityName->GetGameObject())[0].y;
    const float bonusesTop = corners(reward->BonusesPanel)[1].y;
    EXPECT_LT(rarityBottom - bonusesTop, 20.0f) << "no gap where the attributes would stand";
    EXPECT_GE(rarityBottom - bonusesTop, 0.0f) << "and no overlap";
    EXPECT_EQ(reward->Bonus[1]->InfoText->GetText(), "2/min");
}

TEST_F(RewardPopupsTest, TheScrapKeyNeedsASecondTapAndThenRemovesTheNewVehicle) {
    StartAndCloseTutorial();
    Model().WarehouseModel().SetConfirmGemPayments(false);
    FillStock(1e6);
    TapDisplayKey("Shop");
    Tap(Popups().Get<Shop>()->RollingStackButtons[0]);
    Frames(10);
    auto* reward = Popups().Get<ItemReward>();
    ASSERT_TRUE(reward != nullptr && reward->IsVisible());
    // This shared pointer keeps the vehicle alive after it is scrapped, so the last search
    // compares against a valid address that no other item can have taken over.
    const ItemPtr wagon = reward->ShownItem();
    // A reference to the warehouse's own list, not a copy: the searches after each tap see its
    // current content. Each one calls begin() and end() again, since a removal can invalidate
    // older iterators.
    const auto& wagons = Model().WarehouseModel().Wagons();
    ASSERT_NE(std::find(wagons.begin(), wagons.end(), wagon), wagons.end());

    Tap(reward->DeleteButton->ButtonComponent);
    Frames(2);
    EXPECT_TRUE(reward->DeleteButton->IsConfirmState()) << "the first tap only asks";
    EXPECT_TRUE(reward->IsVisible());
    EXPECT_NE(std::find(wagons.begin(), wagons.end(), wagon), wagons.end());
    Tap(reward->DeleteButton->ButtonComponent);
    // Scrapping also closes the popup, and the 20 frames let it finish closing before its
    // visibility is checked.
    Frames(20);
    EXPECT_EQ(std::find(wagons.begin(), wagons.end(), wagon), wagons.end());
    EXPECT_FALSE(reward->IsVisible());
    EXPECT_TRUE(Popups().Get<Shop>()->IsVisible()) << "back in the shop";
}

TEST_F(RewardPopupsTest, TheGemRewardShowsTheGemAndTheVehicleRewardItsNameAndPicture) {
    StartAndCloseTutorial();
    auto* reward = Popups().Open<RewardReceived>();
    reward->InitGems(1200);
    EXPECT_EQ(reward->Title->GetText(), "1200");
    // Checked first because two null sprites would compare equal and let the next line pass
    // without any picture.
    ASSERT_NE(reward->Icon->GetSprite(), nullptr);
    EXPECT_EQ(reward->Icon->GetSprite(), Presentation()->AssetManager().GetCargoSprite(CargoType::Gem));
    const ItemPtr wagon = Wagon(RarityType::Rare, {{StatType::CargoWood, 2}});
    // The same open popup is filled again, so the title and picture must replace those of the
    // gems.
    reward->InitItem(wagon);
    EXPECT_EQ(reward->Title->GetText(), wagon->WagonDef->Name);
    ASSERT_NE(reward->Icon->GetSprite(), nullptr);
    EXPECT_NE(reward->Icon->GetSprite(), Presentation()->AssetManager().FindSprite("missing"));
}

TEST_F(RewardPopupsTest, TheLongestNameFitsItsLineAndAShortOneKeepsTheLaidOutSize) {
    StartAndCloseTutorial();
    const auto& assets = Model().Definitions().LocomotiveAssets();
    // Compares the length of the names in bytes, not their drawn width, so "longest" is an
    // approximation of the widest name.
    const auto byLength = [](const auto& a, const auto& b) { return a.Name.size() < b.Name.size(); };
    auto longest = std::make_shared<Item>(RarityType::Epic, std::vector<StatData>{{StatType::Power, 1}}, 0);
    longest->LocoDef = &*std::max_element(assets.begin(), assets.end(), byLength);
    auto shortest = std::make_shared<Item>(RarityType::Epic, std::vector<StatData>{{StatType::Power, 1}}, 0);
    shortest->LocoDef = &*std::min_element(assets.begin(), assets.end(), byLength);

    ItemReward* reward = ShowReward(shortest);
    const float laidOut = reward->Title->FontSize();
    const float room = reward->Title->GetGameObject()->GetComponent<Engine::UI::RectTransform>()->GetRect().width;
    // Guards the baseline: if the shortest name had already been shrunk to fit, `laidOut` would
    // not be the laid-out size and the last comparison would prove nothing.
    ASSERT_LE(reward->Title->PreferredWidth(), room) << "the shortest name needs no shrinking";
    // Init is called again on the open popup, so the font size left by one name is what the next
    // one starts from.
    reward->Init(longest);
    EXPECT_LE(reward->Title->PreferredWidth(), room + 0.5f) << longest->LocoDef->Name;
    reward->Init(shortest);
    EXPECT_FLOAT_EQ(reward->Title->FontSize(), laidOut) << "a short name after a long one is set full size again";
}

// While the legendary flourish plays over the gem tab, which counts down the video's waiting time,
// a frame allocates nothing: the sparkles and rays only move, and the waiting time's label is
// rewritten (the one allocation allowed) only when its second changes, never in between.
TEST_F(RewardPopupsTest, AFlourishOverTheWaitingGemTabAllocatesNothingPerFrame) {
    StartAndCloseTutorial();
    // The video was watched a while ago: a minute and some seconds to wait, counted down by the second.
    Model().WarehouseModel().WarehouseData().NextVideoRewardTime = clock.UtcNow() + Engine::TimeSpan::FromSeconds(65.0);
    TapDisplayKey("GemShop");
    Shop* shop = Popups().Get<Shop>();
    ASSERT_TRUE(shop->VideoRewardAvailableInText->GetGameObject()->ActiveSelf());
    ItemReward* reward =
        ShowReward(Locomotive(RarityType::Legendary, {{StatType::Power, 2}, {StatType::CargoWood, 20}}));
    // Past the popup's open animation (its end switches the animator's state once); the burst still flies.
    Frames(12);
    const auto start = SparklePlaces(*reward->Flourish);
    size_t worst = 0;
    int rewrites = 0;
    for (int i = 0; i < 90; ++i) {
        // The display's own refresh (every 13th frame) is measured by the display's tests.
        if ((Engine::Time::FrameCount() + 1) % 13 == 0) {
            Frames(1);
            continue;
        }
        // Copied before the counter exists, so that the copy's own allocation is not charged to
        // the frame.
        const std::string wait = shop->VideoRewardAvailableInText->GetText();
        AllocationCounter counter;
        Frames(1);
        // The count is taken before the texts are compared, so it covers the frame alone.
        const size_t count = counter.Count();
        if (shop->VideoRewardAvailableInText->GetText() != wait) {
            ++rewrites;
            continue;
        }
        // Keeping the largest count instead of a sum or an average means that a single allocating
        // frame is enough to fail the test.
        worst = std::max(worst, count);
    }
    EXPECT_EQ(worst, 0u);
    EXPECT_GE(rewrites, 2) << "the waiting time counts down meanwhile";
    EXPECT_LE(rewrites, 4) << "once a second, not every frame";
    EXPECT_EQ(shop->VideoRewardAvailableInText->GetText().rfind("Available in: 1m ", 0), 0u)
        << shop->VideoRewardAvailableInText->GetText();
    // Without this, a flourish that had stopped would pass the allocation check just as well.
    EXPECT_NE(SparklePlaces(*reward->Flourish), start) << "the flourish moved meanwhile";
}

}  // namespace
