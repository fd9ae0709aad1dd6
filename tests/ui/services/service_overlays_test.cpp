/*
 * Joins the ad and store kits to their on-screen overlays and checks both directions: what a kit
 * shows appears in the overlay, and a button press there comes back as a kit event or a listener
 * call. Each overlay is created on a kit and serves as its view until it is destroyed. The tests
 * advance the kits by calling Update themselves, so the timing does not depend on a real clock.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "kits/desktop_store_kit.h"
#include "kits/house_ad_kit.h"
#include "support/captured_log.h"
#include "ui/services/house_ad_overlay.h"
#include "ui/services/purchase_dialog.h"

namespace {

using Game::UI::Services::HouseAdOverlay;
using Game::UI::Services::PurchaseDialog;

class ServiceOverlayTest : public ::testing::Test {
protected:
    // A quarter is exact in binary floating point, so repeated steps add up without rounding
    // error; eight of them make exactly 2 seconds.
    static constexpr double kStep = 0.25;
    CapturedLog log;
    // The kits outlive the runtime, as the game's services outlive its scenes: an overlay hands its view
    // back to its kit when the runtime destroys it.
    std::optional<Kits::HouseAdKit> houseAd;
    // Both kits stay empty until a test emplaces the one it needs, with settings of its own.
    std::optional<Kits::DesktopStoreKit> desktopStore;
    Engine::Runtime runtime;
    Engine::FrameDriver driver{runtime};

    ServiceOverlayTest() { driver.SetFixedStep(kStep); }
};

TEST_F(ServiceOverlayTest, TheHouseAdShowsItsCountdownThenTheRewardThenCloses) {
    Kits::HouseAdKit& kit = houseAd.emplace(Kits::HouseAdSettings{true, 2.0, ""});
    std::vector<std::string> events;
    kit.RewardGranted.Add([&](const std::string&) { events.push_back("rewarded"); });
    kit.VideoClosed.Add([&] { events.push_back("closed"); });
    HouseAdOverlay* overlay = HouseAdOverlay::Create(kit);
    kit.Init("5d0e1e7a", {"rewardedVideo"});
    EXPECT_FALSE(overlay->Visible());

    kit.ShowRewardedVideo("DefaultRewardedVideo");
    // Visibility is checked only after the kit has been updated once, with the ad already
    // requested.
    kit.Update(kStep);
    EXPECT_TRUE(overlay->Visible());
    // The text follows the whole seconds left, rounded up.
    std::vector<std::string> countdown{overlay->CountdownText()};
    // Eight more steps cover the two-second countdown. Only changes of the text are stored, so the
    // expected list does not depend on the frame in which a change falls.
    for (int frame = 0; frame < 8; ++frame) {
        kit.Update(kStep);
        if (countdown.back() != overlay->CountdownText()) {
            countdown.push_back(overlay->CountdownText());
        }
    }
    EXPECT_EQ(countdown, (std::vector<std::string>{"Reward in 2 s", "Reward in 1 s", ""}));
    EXPECT_EQ(events, std::vector<std::string>{"rewarded"});
    EXPECT_TRUE(overlay->Visible()) << "the reward stays on screen a moment";
    // Another 1.5 seconds, enough for the reward message to run out; the closed event must come
    // after the reward, not together with it.
    for (int frame = 0; frame < 6; ++frame) {
        kit.Update(kStep);
    }
    EXPECT_FALSE(overlay->Visible());
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded", "closed"}));
}

TEST_F(ServiceOverlayTest, TheCloseKeyEndsTheAdWithoutAReward) {
    Kits::HouseAdKit& kit = houseAd.emplace();
    std::vector<std::string> events;
    kit.RewardGranted.Add([&](const std::string&) { events.push_back("rewarded"); });
    kit.VideoClosed.Add([&] { events.push_back("closed"); });
    HouseAdOverlay* overlay = HouseAdOverlay::Create(kit);
    kit.Init("5d0e1e7a", {"rewardedVideo"});
    kit.ShowRewardedVideo("DefaultRewardedVideo");
    kit.Update(kStep);
    kit.Update(kStep);
    // Pressed after at most half a second of the ad. The overlay hides and the closed event
    // arrives within the click, with no further Update, and no reward is recorded.
    overlay->CloseButton()->OnClick().Invoke();
    EXPECT_FALSE(overlay->Visible());
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
}

TEST_F(ServiceOverlayTest, DestroyingAnOverlayHandsItsViewBack) {
    Kits::HouseAdKit& ads = houseAd.emplace();
    Kits::DesktopStoreKit& store = desktopStore.emplace();
    HouseAdOverlay* overlay = HouseAdOverlay::Create(ads);
    PurchaseDialog* dialog = PurchaseDialog::Create(store);
    Engine::Object::Destroy(overlay->GetGameObject());
    Engine::Object::Destroy(dialog->GetGameObject());
    // Destroy only marks the objects, so a frame has to run before the kits are used without their
    // overlays.
    driver.RunFrame();  // destroyed at the end of the frame
    // With a view left behind these would write to destroyed objects.
    ads.Init("5d0e1e7a", {"rewardedVideo"});
    ads.ShowRewardedVideo("DefaultRewardedVideo");
    ads.Update(kStep);
    ads.Update(kStep);
    // The ad runs on in the kit without a view, so showing it does not depend on an overlay.
    EXPECT_TRUE(ads.IsShowing());
}

// Writes each purchase outcome as a line of text in order of arrival, so one comparison checks
// product, result and sequence. The initialization callbacks are empty because the test checks
// readiness through the dialog instead.
struct RecordingListener final : Kits::IStoreListener {
    void OnInitialized(Kits::IStoreController&, Kits::IExtensionProvider&) override {}
    void OnInitializeFailed(Kits::InitializationFailureReason) override {}
    Kits::PurchaseProcessingResult ProcessPurchase(const Kits::Product& product) override {
        heard.push_back("bought " + product.Id);
        return Kits::PurchaseProcessingResult::Complete;
    }
    void OnPurchaseFailed(const Kits::Product& product, Kits::PurchaseFailureReason reason) override {
        heard.push_back("failed " + product.Id + " " + Kits::ToString(reason));
    }
    std::vector<std::string> heard;
};

TEST_F(ServiceOverlayTest, ThePurchaseDialogShowsTheProductAndGivesThePlayersAnswer) {
    Kits::StoreKitSettings settings;
    // With no delay, a single Update of zero seconds after Initialize is enough before the first
    // purchase.
    settings.ReadyDelaySeconds = 0.0;
    // Replaces only the first price, so pack_2 still shows its default, 3.99 EUR. The euro sign
    // also checks that text outside ASCII reaches the dialog unchanged.
    settings.Prices[0].Text = "2,29 €";
    Kits::DesktopStoreKit& store = desktopStore.emplace(settings);
    RecordingListener listener;
    PurchaseDialog* dialog = PurchaseDialog::Create(store);
    store.Initialize(listener, {"pack_1", "pack_2"});
    store.Update(0.0);
    EXPECT_FALSE(dialog->Visible());

    // WithId returns a pointer that is dereferenced at once, so the id must be one of those given
    // to Initialize above.
    store.InitiatePurchase(*store.WithId("pack_1"));
    EXPECT_TRUE(dialog->Visible());
    EXPECT_EQ(dialog->ProductText(), "Gem pack 1");
    EXPECT_EQ(dialog->PriceText(), "2,29 €");
    dialog->BuyButton()->OnClick().Invoke();
    EXPECT_FALSE(dialog->Visible());
    // The store is updated after each answer, so the first purchase is dealt with before the
    // second begins.
    store.Update(0.0);

    store.InitiatePurchase(*store.WithId("pack_2"));
    EXPECT_EQ(dialog->PriceText(), "3.99 EUR");
    // Cancelling reaches the listener as a failed purchase with the reason UserCancelled, not as
    // silence.
    dialog->CancelButton()->OnClick().Invoke();
    store.Update(0.0);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"bought pack_1", "failed pack_2 UserCancelled"}));
}

}  // namespace
