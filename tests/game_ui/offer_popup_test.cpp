// The sample offer in its own scene, loaded into the running game over the game's real outside
// services (the house ad and the desktop store, on the test clock's frames), driven by taps of the
// mouse's finger and of other fingers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "config/game_settings.h"
#include "app/flow/flow_fixture.h"
#include "content/interface/offer_sample_layout.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game_ui/empty_popup_behaviour.h"
#include "program/outside/outside_services.h"
#include "support/screen_taps.h"
#include "ui/helpers/floating_notification_text_behaviour.h"
#include "ui/helpers/floating_notification_text_provider.h"
#include "ui/popups/popup_manager.h"

namespace {

using Offer = Game::Presentation::UI::Popups::EmptyPopup::EmptyPopupBehaviour;

constexpr int kMouse = 0;
constexpr int kFinger = 4;
constexpr double kFrameStep = 1.0 / 30.0;

class OfferPopupTest : public FlowFixture {
protected:
    OfferPopupTest() {
        Engine::Screen::Set(1280, 720, Engine::Screen::kDefaultDpi);
        driver->SetFixedStep(kFrameStep, &clock);
        settings.Set("store_ready_delay_seconds", "2");
        settings.Set("ad_length_seconds", "1");
    }
    ~OfferPopupTest() override {
        driver.reset();
        runtime.reset();  // the scenes' screens point into the outside services
        outside.reset();
        Engine::Input::Reset();
        Engine::Screen::Reset();
    }

    // The game started with the outside services of the settings, then the offer's scene in place of
    // the game's, its popup open.
    void StartOffer() {
        outside = std::make_unique<Game::Services::OutsideServices>(settings, folder.string(), clock);
        services->Presentation = outside.get();
        StartGame();
        Frames(3);  // the game scene's first frames: the ads are initialised there
        Engine::SceneManager::LoadScene(Content::GameScenes::kOfferSampleScene, Engine::LoadSceneMode::Single);
        Frames(3);
        ASSERT_NE(Popup(), nullptr);
        ASSERT_TRUE(Popup()->IsVisible());
    }

    static Offer* Popup() { return Presentation()->PopupManager().Get<Offer>(); }

    void Tap(Engine::UI::Button* key, int finger) { ScreenTaps::Tap(*driver, key, finger); }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrameStep + 0.5)); }

    static std::string FloatingText() {
        FloatingNotificationTextBehaviour* floating = FloatingNotificationTextProvider::Active();
        return floating != nullptr && floating->TextComponent != nullptr ? floating->TextComponent->GetText() : "";
    }

    ApplicationNamespace::GameSettings settings;
    std::unique_ptr<Game::Services::OutsideServices> outside;
};

struct BuyCase {
    const char* product;
    bool sold;
    const char* label;
};

void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.product; }

class OfferBuyTest : public OfferPopupTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(OfferBuyTest, TheBuyKeyWaitsForTheStoreAndOnlyASoldProductCanBeBought) {
    const BuyCase& c = GetParam();
    StartOffer();
    Offer* popup = Popup();
    popup->ProductId = c.product;
    popup->Init();  // the scene's component opened it for its own product: open it again for this one
    ASSERT_FALSE(outside->Store().Ready());
    EXPECT_FALSE(popup->BuyButton->IsInteractable()) << "the store is not connected yet";
    EXPECT_TRUE(popup->IsRefreshingPrice());
    Tap(popup->BuyButton, kFinger);
    Frames(2);
    EXPECT_EQ(outside->Store().DialogProduct(), nullptr) << "a tap before the store is there buys nothing";

    Seconds(2.6);  // the store connects at 2 s; the refresh looks every half second
    EXPECT_FALSE(popup->IsRefreshingPrice());
    EXPECT_EQ(popup->BuyButtonText->GetText(), c.label);
    EXPECT_EQ(popup->BuyButton->IsInteractable(), c.sold);

    Tap(popup->BuyButton, kMouse);
    Frames(2);
    const Kits::Product* asked = outside->Store().DialogProduct();
    if (c.sold) {
        ASSERT_NE(asked, nullptr) << "the store's purchase dialog opens";
        EXPECT_EQ(asked->Id, c.product);
        EXPECT_TRUE(popup->IsVisible()) << "the offer itself grants nothing and stays";
    } else {
        EXPECT_EQ(asked, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Products, OfferBuyTest,
                         ::testing::Values(BuyCase{"pb_01", false, Offer::kNotForSale},  // not in the store
                                           BuyCase{"pack_2", true, "3.99 EUR"}),
                         [](const ::testing::TestParamInfo<BuyCase>& info) {
                             return info.param.sold ? std::string("Sold") : std::string("NotSold");
                         });

struct VideoCase {
    const char* name;
    const char* settingKey;  // null: the house ad as it comes
    const char* settingValue;
    const char* message;
    const char* errorLine;  // empty: none
};

void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

class OfferVideoTest : public OfferPopupTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(OfferVideoTest, TheVideoKeyConfirmsARewardOrSaysThatNoVideoIsThere) {
    const VideoCase& c = GetParam();
    if (c.settingKey != nullptr) {
        settings.Set(c.settingKey, c.settingValue);
    }
    StartOffer();
    Offer* popup = Popup();
    const bool plays = std::string(c.name) == "rewarded";
    Tap(popup->VideoRewardButton, plays ? kFinger : kMouse);
    Seconds(0.5);
    EXPECT_EQ(outside->HouseAd().IsShowing(), plays);
    EXPECT_EQ(popup->VideoRewardButton->IsInteractable(), !plays) << "the key waits while the video plays";

    Seconds(3.0);  // the rest of the ad's second, and the overlay's close
    EXPECT_FALSE(outside->HouseAd().IsShowing());
    EXPECT_TRUE(popup->VideoRewardButton->IsInteractable()) << "the key is usable again";
    EXPECT_EQ(FloatingText(), c.message);
    const auto errors = log.Of(Engine::LogType::Error);
    const bool logged = std::find(errors.begin(), errors.end(), std::string(c.errorLine)) != errors.end();
    EXPECT_EQ(logged, std::string(c.errorLine).size() > 0) << c.errorLine;
}

INSTANTIATE_TEST_SUITE_P(
    Videos, OfferVideoTest,
    ::testing::Values(VideoCase{"rewarded", nullptr, nullptr, Offer::kVideoClaimed, ""},
                      VideoCase{"none", "ad_available", "false", Offer::kNoVideo, ""},
                      VideoCase{"failing", "ad_failure", "no fill", Offer::kNoVideo,
                                "[EmptyPopupBehaviour] Video reward failed: no fill"}),
    [](const ::testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.name); });

TEST_F(OfferPopupTest, ClosingTheOfferStopsItsPriceRefresh) {
    StartOffer();
    Offer* popup = Popup();
    const std::string before = popup->BuyButtonText->GetText();
    Tap(popup->CloseButtons.front(), kFinger);
    EXPECT_FALSE(popup->IsRefreshingPrice());
    Seconds(3.0);
    EXPECT_TRUE(outside->Store().Ready());
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_EQ(popup->BuyButtonText->GetText(), before) << "a closed offer is not written to";

    // Opened again, it asks the store afresh.
    ASSERT_EQ(Presentation()->PopupManager().Open<Offer>(), popup);
    popup->Init();
    EXPECT_FALSE(popup->BuyButton->IsInteractable());
    Seconds(0.6);
    EXPECT_EQ(popup->BuyButtonText->GetText(), Offer::kNotForSale);
}

}  // namespace
