// The shop in the real game: opened from the display's two keys with injected taps, buying rolling
// stock for materials and gems (with and without the gem confirmation), the refusals on screen, the
// rarity chances behind the information keys, the gem packs through the desktop store once it is
// ready, and the video reward with its waiting time.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game_ui/game_scene_fixture.h"
#include "game_ui/gem_confirmation_popup_behaviour.h"
#include "game_ui/item_reward_received_popup_behaviour.h"
#include "game_ui/material_info_list_item_behaviour.h"
#include "game_ui/offer_rarity_chances_popup_behaviour.h"
#include "game_ui/reward_received_popup_behaviour.h"
#include "game_ui/shop_popup_behaviour.h"
#include "game_ui/train_popup_behaviour.h"
#include "kits/desktop_store_kit.h"
#include "services/frame/services_frame_behaviour.h"
#include "services/payments/payment_manager.h"

namespace {

using Game::Model::CargoType;
using Game::Model::WarehouseModel;
using Shop = Game::Presentation::UI::Popups::ShopPopup::ShopPopupBehaviour;
using ItemReward = Game::Presentation::UI::Popups::ItemRewardReceivedPopup::ItemRewardReceivedPopupBehaviour;
using GemConfirmation = Game::Behaviour::UI::Popups::GemConfirmationPopupBehaviour::GemConfirmationPopupBehaviour;
using RarityChances = Game::Behaviour::UI::Popups::OfferRarityChancesPopup::OfferRarityChancesPopupBehaviour;
using RewardReceived = Game::Behaviour::UI::Popups::RewardReceivedPopup::RewardReceivedPopupBehaviour;

class ShopPopupTest : public GameSceneFixture {
protected:
    ~ShopPopupTest() override {
        // The payment manager releases the store when it goes: before the store does.
        if (Presentation() != nullptr) {
            Presentation()->InstallPaymentManager(nullptr);
        }
    }

    Shop* OpenShop(const std::string& displayKey) {
        TapDisplayKey(displayKey);
        auto* shop = Popups().Get<Shop>();
        EXPECT_TRUE(shop != nullptr && shop->IsVisible());
        return shop;
    }

    // The desktop store, connected by the game's payment manager and moved on every frame.
    void InstallStore(double readySeconds) {
        Kits::StoreKitSettings settings;
        settings.ReadyDelaySeconds = readySeconds;
        store = std::make_unique<Kits::DesktopStoreKit>(settings);
        Presentation()->InstallPaymentManager(
            std::make_unique<Game::Presentation::Managers::PaymentManager>(Presentation(), *store, nullptr));
        Engine::GameObject::Create("StoreFrames")
            ->AddComponent<Game::Behaviour::ServicesFrameBehaviour>()
            ->Attach(nullptr, nullptr, store.get());
    }

    static WarehouseModel& Warehouse() { return Model().WarehouseModel(); }
    static double Stock(CargoType cargo) { return Warehouse().GetCargoAmount(cargo); }
    static void SetGems(double gems) { Warehouse().WarehouseData().CargoAmounts[static_cast<size_t>(CargoType::Gem)] = gems; }
    static size_t SpareCount(bool locomotives) {
        return locomotives ? Warehouse().Locomotives().size() : Warehouse().Wagons().size();
    }
    static bool Interactable(Engine::UI::Button* key) { return key->IsInteractable(); }

    std::unique_ptr<Kits::DesktopStoreKit> store;
};

TEST_F(ShopPopupTest, TheDisplaysTwoKeysOpenTheirTabAndTheTabsOnlySwitchThePage) {
    StartAndCloseTutorial();
    Shop* shop = OpenShop("Shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->CurrentTab(), 0);
    EXPECT_EQ(StateOf(shop->ShopTypeStateMachine), "RollingStack");
    EXPECT_TRUE(shop->Tabs[0]->IsActiveTab());
    EXPECT_TRUE(shop->RollingStackButtons[0]->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(shop->GemShopButtons[1]->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(Display()->World->ActiveSelf()) << "the world hides behind the shop";

    // A price line changed behind the shop's back stays as it was: switching rewrites nothing.
    shop->RollingStackPrices[0].Item[0]->InfoText->SetText("untouched");
    Tap(shop->Tabs[1]->TabButton);
    EXPECT_EQ(StateOf(shop->ShopTypeStateMachine), "GemShop");
    EXPECT_TRUE(shop->GemShopButtons[1]->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(shop->RollingStackButtons[0]->GetGameObject()->ActiveInHierarchy());
    Tap(shop->Tabs[0]->TabButton);
    EXPECT_EQ(shop->RollingStackPrices[0].Item[0]->InfoText->GetText(), "untouched");

    Tap(Key("CloseKey", shop->GetGameObject()));
    Frames(20);
    EXPECT_FALSE(shop->IsVisible());
    EXPECT_TRUE(Display()->World->ActiveSelf());

    shop = OpenShop("GemShop");
    EXPECT_EQ(shop->CurrentTab(), 1);
    EXPECT_EQ(StateOf(shop->ShopTypeStateMachine), "GemShop");
    EXPECT_TRUE(shop->Tabs[1]->IsActiveTab());
    EXPECT_FALSE(shop->Tabs[0]->IsActiveTab());
}

// Packs paid at once: the wagon crate and the locomotive container always, the premium ones when the
// player turned the gem confirmation off.
TEST_F(ShopPopupTest, BuyingAPackChargesItsPriceShowsTheNewVehicleAndKeepsIt) {
    struct Case {
        int id;
        bool locomotive;
    };
    StartAndCloseTutorial();
    Warehouse().SetConfirmGemPayments(false);
    for (const Case c : {Case{0, false}, Case{2, true}, Case{1, false}, Case{3, true}}) {
        SCOPED_TRACE(c.id);
        FillStock(1e6);
        Shop* shop = OpenShop("Shop");
        const std::vector<Game::Model::ArticleVO> price = *Warehouse().GetPackPrice(c.id);
        const size_t before = SpareCount(c.locomotive);

        Tap(shop->RollingStackButtons[static_cast<size_t>(c.id)]);
        Frames(10);

        // The train keeps earning meanwhile: a few units at most in these frames.
        for (const auto& article : price) {
            EXPECT_NEAR(Stock(article.Id), 1e6 - article.Amount, 2.0)
                << Game::Presentation::UI::MaterialInfoListItemBehaviour::MaterialName(article.Id);
        }
        ASSERT_EQ(SpareCount(c.locomotive), before + 1);
        auto* reward = Popups().Get<ItemReward>();
        ASSERT_TRUE(reward != nullptr && reward->IsVisible());
        const auto& spare = c.locomotive ? Warehouse().Locomotives() : Warehouse().Wagons();
        EXPECT_NE(std::find(spare.begin(), spare.end(), reward->ShownItem()), spare.end())
            << "the popup shows the vehicle the pack put in the warehouse";
        EXPECT_EQ(reward->ShownItem()->LocoDef != nullptr, c.locomotive);
        const auto rarity = static_cast<size_t>(reward->ShownItem()->Rarity);
        for (size_t i = 0; i < reward->Rarity.size(); ++i) {
            EXPECT_EQ(reward->Rarity[i]->ActiveSelf(), i == rarity) << i;
        }
        EXPECT_FALSE(reward->Title->GetText().empty());

        // The price rows show the next price, which the purchase may have rolled anew.
        const auto next = *Warehouse().GetPackPrice(c.id);
        const auto& lines = shop->RollingStackPrices[static_cast<size_t>(c.id)].Item;
        for (size_t k = 0; k < lines.size(); ++k) {
            EXPECT_EQ(lines[k]->GetGameObject()->ActiveSelf(), k < next.size()) << k;
            if (k < next.size()) {
                EXPECT_EQ(lines[k]->Cargo(), next[k].Id);
                EXPECT_DOUBLE_EQ(lines[k]->CargoAmount(), next[k].Amount);
            }
        }

        // "Keep it" closes the reward over the shop and keeps the vehicle.
        Tap(Key("Keep", reward->GetGameObject()));
        Frames(20);
        EXPECT_FALSE(reward->IsVisible());
        EXPECT_TRUE(shop->IsVisible());
        EXPECT_EQ(SpareCount(c.locomotive), before + 1);
        Tap(Key("CloseKey", shop->GetGameObject()));
        Frames(20);
    }
}

TEST_F(ShopPopupTest, APremiumCrateWaitsForTheGemConfirmationAndBuysNothingWhenItIsClosed) {
    StartAndCloseTutorial();
    Warehouse().SetConfirmGemPayments(true);
    FillStock(1e6);
    Shop* shop = OpenShop("Shop");
    const size_t wagons = SpareCount(false);

    Tap(shop->RollingStackButtons[1]);
    Frames(10);
    auto* confirmation = Popups().Get<GemConfirmation>();
    ASSERT_TRUE(confirmation != nullptr && confirmation->IsVisible());
    EXPECT_EQ(confirmation->PriceText->GetText(), std::to_string(WarehouseModel::GoldenCratePrice)) << "what the yes costs";
    EXPECT_DOUBLE_EQ(Stock(CargoType::Gem), 1e6) << "nothing is paid before the confirmation";
    EXPECT_EQ(SpareCount(false), wagons);
    EXPECT_FALSE(Popups().IsVisible<ItemReward>());

    Tap(Key("Cancel", confirmation->GetGameObject()));
    Frames(20);
    EXPECT_FALSE(confirmation->IsVisible());
    EXPECT_DOUBLE_EQ(Stock(CargoType::Gem), 1e6);
    EXPECT_EQ(SpareCount(false), wagons);
    EXPECT_FALSE(Popups().IsVisible<ItemReward>());

    // Closed by its round key, the same; and reopened, the dropped purchase does not come back.
    Tap(shop->RollingStackButtons[1]);
    Frames(10);
    Tap(Key("CloseKey", confirmation->GetGameObject()));
    Frames(20);
    EXPECT_EQ(SpareCount(false), wagons);

    Tap(shop->RollingStackButtons[1]);
    Frames(10);
    Tap(confirmation->ConfirmationButton);
    Frames(10);
    EXPECT_DOUBLE_EQ(Stock(CargoType::Gem), 1e6 - WarehouseModel::GoldenCratePrice);
    EXPECT_EQ(SpareCount(false), wagons + 1) << "one purchase for one confirmation";
    EXPECT_TRUE(Popups().IsVisible<ItemReward>());
    EXPECT_FALSE(confirmation->IsVisible());
}

TEST_F(ShopPopupTest, AShortStockIsRefusedOnScreenAndBuysNothing) {
    StartAndCloseTutorial();
    Warehouse().SetConfirmGemPayments(true);
    FillStock(0.0);
    Shop* shop = OpenShop("Shop");
    const size_t wagons = SpareCount(false);
    const size_t locomotives = SpareCount(true);
    for (size_t id = 0; id < 4; ++id) {
        SCOPED_TRACE(id);
        Tap(shop->RollingStackButtons[id]);
        Frames(2);
        EXPECT_EQ(Notification(), Shop::kNotEnoughMaterials);
        EXPECT_FALSE(Popups().IsVisible<GemConfirmation>()) << "no confirmation for what cannot be paid";
        EXPECT_FALSE(Popups().IsVisible<ItemReward>());
        // A price line the stock does not cover is drawn in the refusal colour.
        auto* line = shop->RollingStackPrices[id].Item[0];
        EXPECT_EQ(line->InfoText->Colour(),
                  glm::vec4(line->NotEnoughMaterialsColor.r, line->NotEnoughMaterialsColor.g,
                            line->NotEnoughMaterialsColor.b, line->NotEnoughMaterialsColor.a));
    }
    EXPECT_EQ(SpareCount(false), wagons);
    EXPECT_EQ(SpareCount(true), locomotives);
    // The keys of packs the stock does not cover are dimmed (and still answer, as above); once the
    // stock covers them they brighten within the shop's next look at it.
    const auto alpha = [](Engine::UI::Button* key) {
        auto* group = key->GetGameObject()->GetComponent<Engine::UI::CanvasGroup>();
        return group != nullptr ? group->Alpha() : 1.0f;
    };
    for (size_t id = 0; id < 4; ++id) {
        EXPECT_LT(alpha(shop->RollingStackButtons[id]), 1.0f) << id;
    }
    FillStock(1e6);
    Frames(Shop::kAffordableRefreshFrames);
    for (size_t id = 0; id < 4; ++id) {
        EXPECT_FLOAT_EQ(alpha(shop->RollingStackButtons[id]), 1.0f) << id;
    }
}

TEST_F(ShopPopupTest, EachInformationKeyShowsItsPacksRarityChances) {
    struct Case {
        size_t id;
        const char* title;
        std::array<int, 5> chances;
    };
    StartAndCloseTutorial();
    Shop* shop = OpenShop("Shop");
    for (const Case& c : {Case{0, "Wagon", WarehouseModel::WagonCrateRarityChances},
                          Case{1, "Premium Wagon", WarehouseModel::GoldenCrateRarityChances},
                          Case{2, "Locomotive", WarehouseModel::LocomotiveContainerRariryChances},
                          Case{3, "Premium Locomotive", WarehouseModel::GoldenContainerRarityChances}}) {
        SCOPED_TRACE(c.title);
        Tap(shop->InfoButtons[c.id]);
        Frames(10);
        auto* chances = Popups().Get<RarityChances>();
        ASSERT_TRUE(chances != nullptr && chances->IsVisible());
        EXPECT_EQ(chances->Title->GetText(), c.title);
        for (size_t i = 0; i < c.chances.size(); ++i) {
            EXPECT_EQ(chances->RarityText[i]->GetText(), std::to_string(c.chances[i]) + "%");
            // What the pack never holds is dimmed, what it may hold is not.
            EXPECT_EQ(chances->RarityText[i]->Colour().a < 1.0f, c.chances[i] == 0) << i;
        }
        Tap(Key("Ok", chances->GetGameObject()));
        Frames(20);
        EXPECT_FALSE(chances->IsVisible());
    }
}

TEST_F(ShopPopupTest, TheGemPacksWaitForTheStoreAndAPurchaseCreditsAndShowsTheGems) {
    StartAndCloseTutorial();
    InstallStore(1.2);
    SetGems(0.0);
    Shop* shop = OpenShop("GemShop");
    EXPECT_TRUE(shop->IsWaitingForStore());
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_FALSE(Interactable(shop->GemShopButtons[i])) << i;
        EXPECT_EQ(shop->GemShopPrices[i]->GetText(), "Connecting...") << "the layout's text until the store answers";
    }
    // A tap on a waiting key reaches no store.
    Tap(shop->GemShopButtons[2]);
    Frames(2);
    EXPECT_EQ(store->DialogProduct(), nullptr);

    // Ready after 1.2 s; the shop notices at its next half-second look.
    RunUntil(Engine::Time::TimeSinceStart() + 1.3);
    Frames(16);
    EXPECT_FALSE(shop->IsWaitingForStore());
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_TRUE(Interactable(shop->GemShopButtons[i])) << i;
    }
    EXPECT_EQ(shop->GemShopPrices[1]->GetText(), "1.99 EUR");
    EXPECT_EQ(shop->GemShopPrices[3]->GetText(), "7.99 EUR");

    Tap(shop->GemShopButtons[2]);
    Frames(2);
    ASSERT_NE(store->DialogProduct(), nullptr);
    EXPECT_EQ(store->DialogProduct()->Id, "pack_2");
    store->Confirm();
    Frames(3);
    EXPECT_DOUBLE_EQ(Stock(CargoType::Gem), 1200.0);
    auto* reward = Popups().Get<RewardReceived>();
    ASSERT_TRUE(reward != nullptr && reward->IsVisible());
    EXPECT_EQ(reward->Title->GetText(), "1200");
    Tap(Key("Great", reward->GetGameObject()));
    Frames(20);

    // Cancelled in the store's dialog: refused on screen, nothing credited.
    Tap(shop->GemShopButtons[1]);
    Frames(2);
    store->Cancel();
    Frames(3);
    EXPECT_EQ(Notification(), Shop::kPurchaseFailed);
    EXPECT_DOUBLE_EQ(Stock(CargoType::Gem), 1200.0);

    // A purchase that completes after the shop has closed still credits and shows the gems.
    Tap(shop->GemShopButtons[3]);
    Frames(2);
    Tap(Key("CloseKey", shop->GetGameObject()));
    Frames(20);
    EXPECT_FALSE(shop->IsVisible());
    store->Confirm();
    Frames(3);
    EXPECT_DOUBLE_EQ(Stock(CargoType::Gem), 4200.0);
    EXPECT_TRUE(Popups().IsVisible<RewardReceived>());
    EXPECT_EQ(reward->Title->GetText(), "3000");
}

TEST_F(ShopPopupTest, ClosingTheShopBeforeTheStoreIsReadyStopsWaitingForIt) {
    StartAndCloseTutorial();
    InstallStore(30.0);
    Shop* shop = OpenShop("GemShop");
    EXPECT_TRUE(shop->IsWaitingForStore());
    Tap(Key("CloseKey", shop->GetGameObject()));
    Frames(2);
    EXPECT_FALSE(shop->IsWaitingForStore());
    Frames(20);
    shop = OpenShop("GemShop");
    EXPECT_TRUE(shop->IsWaitingForStore()) << "every opening waits again";
    EXPECT_FALSE(Interactable(shop->GemShopButtons[1]));
}

TEST_F(ShopPopupTest, TheVideoRewardGivesGemsThenWaitsItsTime) {
    StartAndCloseTutorial();
    SetGems(0.0);
    Shop* shop = OpenShop("GemShop");
    Engine::UI::Button* video = shop->GemShopButtons[0];
    EXPECT_FALSE(shop->VideoRewardAvailableInText->GetGameObject()->ActiveSelf()) << "a new game may watch at once";
    ASSERT_TRUE(Interactable(video));

    Tap(video);
    ASSERT_EQ(ads->Shown, 1);
    EXPECT_EQ(ads->Placement, "DefaultRewardedVideo");
    Frames(2);
    EXPECT_FALSE(Interactable(video)) << "no second video while one plays";
    ads->Rewarded();
    Frames(10);
    EXPECT_DOUBLE_EQ(Stock(CargoType::Gem), 50.0);
    auto* reward = Popups().Get<RewardReceived>();
    ASSERT_TRUE(reward != nullptr && reward->IsVisible());
    EXPECT_EQ(reward->Title->GetText(), "50");
    Tap(Key("Great", reward->GetGameObject()));
    Frames(20);

    // An hour and a half to wait, shown and counted down; the key ignores taps meanwhile.
    EXPECT_TRUE(shop->VideoRewardAvailableInText->GetGameObject()->ActiveSelf());
    EXPECT_EQ(shop->VideoRewardAvailableInText->GetText().rfind("Available in: 1h 29m", 0), 0u)
        << shop->VideoRewardAvailableInText->GetText();
    Tap(video);
    EXPECT_EQ(ads->Shown, 1);

    clock.Advance(WarehouseModel::VideoRewardWait);
    Frames(1);
    EXPECT_FALSE(shop->VideoRewardAvailableInText->GetGameObject()->ActiveSelf()) << "hidden within one frame";
    EXPECT_TRUE(Interactable(video));

    // A video that fails gives nothing and says so; so does a tap with no video ready.
    Tap(video);
    ads->Failed("no fill");
    Frames(2);
    EXPECT_EQ(Notification(), Shop::kNoVideo);
    const auto errors = log.Errors();
    EXPECT_NE(std::find_if(errors.begin(), errors.end(),
                           [](const std::string& e) { return e.find("Video reward failed: no fill") != std::string::npos; }),
              errors.end());
    EXPECT_DOUBLE_EQ(Stock(CargoType::Gem), 50.0);
    EXPECT_TRUE(Interactable(video));
    ads->Ready = false;
    Tap(video);
    EXPECT_EQ(ads->Shown, 2);
    EXPECT_EQ(Notification(), Shop::kNoVideo);
}

}  // namespace
