/*
 * Checks how store settings are read from the game's JSON and how the desktop store answers its
 * listener. The store holds its answers back: Initialize, InitiatePurchase and Confirm call
 * nothing themselves, and the next Update delivers the result. A purchase opens a dialog, is
 * confirmed or cancelled there, and then reaches the listener, whose return value decides whether
 * it is completed at once or stays pending until the game confirms it.
 */
#include "kits/desktop_store_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/game_settings.h"
#include "support/captured_log.h"

namespace {

using Kits::PurchaseFailureReason;

// Turns each callback into one line of text, so a test can compare content and order together.
// ProcessPurchase answers with result, which a test sets to Pending to leave a purchase open.
struct RecordingListener final : Kits::IStoreListener {
    void OnInitialized(Kits::IStoreController&, Kits::IExtensionProvider&) override { heard.push_back("ready"); }
    void OnInitializeFailed(Kits::InitializationFailureReason reason) override {
        heard.push_back(std::string("init failed ") + Kits::ToString(reason));
    }
    Kits::PurchaseProcessingResult ProcessPurchase(const Kits::Product& product) override {
        heard.push_back("bought " + product.Id);
        return result;
    }
    void OnPurchaseFailed(const Kits::Product& product, PurchaseFailureReason reason) override {
        heard.push_back("failed " + product.Id + " " + Kits::ToString(reason));
    }
    Kits::PurchaseProcessingResult result = Kits::PurchaseProcessingResult::Complete;
    std::vector<std::string> heard;
};

const std::vector<std::string> kPacks{"pack_1", "pack_2", "pack_3"};

TEST(DesktopStoreKitSettings, PricesDelayAndFailuresComeFromTheSettings) {
    CapturedLog log;
    const auto settings = ApplicationNamespace::GameSettings::FromJson(
        R"({"store_ready_delay_seconds": 0.5, "store_currency": "SEK", "store_price_pack_1": 22.5,
            "store_price_text_pack_2": "45 kr", "store_initialization_failure": "NoProductsAvailable",
            "store_purchase_failure": "PaymentDeclined"})",
        "test");
    const auto store = Kits::StoreKitSettings::FromSettings(settings, {"pack_1", "pack_2", "pb_01"});
    EXPECT_DOUBLE_EQ(store.ReadyDelaySeconds, 0.5);
    EXPECT_EQ(store.CurrencyCode, "SEK");
    // Three ids were passed but there are four prices, so the list does not match the ids one to
    // one; pb_01 comes last, at index 3, with a default amount of 0.99.
    ASSERT_EQ(store.Prices.size(), 4u);
    EXPECT_DOUBLE_EQ(store.Prices[0].Amount, 22.5);
    // Without a text of its own, a price is written with two decimals and the currency code, so
    // 22.5 becomes "22.50 SEK". The text set for pack_2 is used as it stands.
    EXPECT_EQ(store.Prices[0].Text, "22.50 SEK");
    EXPECT_EQ(store.Prices[1].Text, "45 kr");
    EXPECT_EQ(store.Prices[3].ProductId, "pb_01");
    EXPECT_EQ(store.Prices[3].Text, "0.99 SEK");
    EXPECT_EQ(store.InitializationFailure, Kits::InitializationFailureReason::NoProductsAvailable);
    EXPECT_EQ(store.PurchaseFailure, PurchaseFailureReason::PaymentDeclined);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(DesktopStoreKitSettings, BadValuesAreLoggedByKeyAndTheDefaultsKept) {
    CapturedLog log;
    const auto settings = ApplicationNamespace::GameSettings::FromJson(
        R"({"store_ready_delay_seconds": 600, "store_price_pack_1": -3,
            "store_initialization_failure": "Sunspots", "store_purchase_failure": "usercancelled"})",
        "test");
    const auto store = Kits::StoreKitSettings::FromSettings(settings, kPacks);
    // Each refused value falls back on its own: the delay to 1 second, the price to 1.99 and both
    // failures to none.
    EXPECT_DOUBLE_EQ(store.ReadyDelaySeconds, 1.0);
    EXPECT_DOUBLE_EQ(store.Prices[0].Amount, 1.99);
    EXPECT_FALSE(store.InitializationFailure);
    EXPECT_FALSE(store.PurchaseFailure);
    const auto errors = log.Errors();
    // One error for each of the four bad keys, so a single bad value does not stop the rest from
    // being read.
    ASSERT_EQ(errors.size(), 4u);
    for (const char* key : {"store_ready_delay_seconds", "store_price_pack_1", "store_initialization_failure",
                            "store_purchase_failure"}) {
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                                [&](const std::string& e) { return e.find(key) != std::string::npos; }))
            << key;
    }
    for (const std::string& error : errors) {
        EXPECT_EQ(error.find("Sunspots"), std::string::npos) << "values stay out of the log";
    }
}

TEST(DesktopStoreKit, AnswersOnlyFromItsFramesAndConfirmsCompletedPurchases) {
    CapturedLog log;
    Kits::StoreKitSettings settings;
    // With no delay the first Update completes the initialisation, even when it passes zero
    // seconds.
    settings.ReadyDelaySeconds = 0.0;
    Kits::DesktopStoreKit store(settings);
    RecordingListener listener;
    store.Initialize(listener, kPacks);
    EXPECT_TRUE(listener.heard.empty());
    store.Update(0.0);
    ASSERT_EQ(listener.heard, std::vector<std::string>{"ready"});

    store.InitiatePurchase(*store.WithId("pack_3"));
    ASSERT_NE(store.DialogProduct(), nullptr);
    store.Confirm();
    // Still just "ready": Confirm records the choice, and the listener hears of it in the next
    // Update.
    EXPECT_EQ(listener.heard.size(), 1u);
    store.Update(0.0);
    EXPECT_EQ(listener.heard.back(), "bought pack_3");
    // The listener answered Complete, so the store confirms the purchase without a further call
    // from the game.
    EXPECT_EQ(store.ConfirmedPurchases(), std::vector<std::string>{"pack_3"});

    // A purchase the game leaves pending blocks the next one of that product until it is confirmed.
    listener.result = Kits::PurchaseProcessingResult::Pending;
    store.InitiatePurchase(*store.WithId("pack_1"));
    store.Confirm();
    store.Update(0.0);
    store.InitiatePurchase(*store.WithId("pack_1"));
    // No Confirm is needed before this one: the second request is refused because pack_1 is still
    // pending, and the refusal also arrives through Update.
    store.Update(0.0);
    EXPECT_EQ(listener.heard.back(), "failed pack_1 ExistingPurchasePending");
    store.ConfirmPendingPurchase(*store.WithId("pack_1"));
    // Confirming a pending purchase takes effect at once, with no Update, and the list keeps the
    // order of confirmation.
    EXPECT_EQ(store.ConfirmedPurchases(), (std::vector<std::string>{"pack_3", "pack_1"}));
}

TEST(DesktopStoreKit, AReleasedListenerHearsNothingMore) {
    CapturedLog log;
    Kits::StoreKitSettings settings;
    settings.ReadyDelaySeconds = 0.0;
    Kits::DesktopStoreKit store(settings);
    RecordingListener listener;
    store.Initialize(listener, kPacks);
    store.Update(0.0);
    store.InitiatePurchase(*store.WithId("pack_1"));
    store.Cancel();
    // The cancelled purchase has not been reported yet, as no Update has run since. Releasing the
    // listener drops that answer and leaves the store not ready, so it has to be initialised again
    // before use.
    store.Release(listener);
    store.Update(0.0);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"ready"});
    EXPECT_FALSE(store.Ready());

    RecordingListener other;
    store.Initialize(other, kPacks);
    store.Release(listener);  // not the one it answers: nothing changes
    store.Update(0.0);
    // An owner that releases late must not cut off the listener that has taken its place.
    EXPECT_EQ(other.heard, std::vector<std::string>{"ready"});
}

}  // namespace
