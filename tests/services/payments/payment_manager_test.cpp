#include "services/payments/payment_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/net/http_client.h"
#include "kits/desktop_store_kit.h"
#include "kits/recording_report_kits.h"
#include "services/analytics/analytics_manager.h"
#include "support/captured_log.h"

namespace {

using Game::Presentation::Managers::PaymentManager;
using Kits::PurchaseFailureReason;

constexpr double kFrame = 0.25;

// What the dialog was told, in order.
struct RecordingDialog final : Kits::IPurchaseDialogView {
    void ShowPurchase(const Kits::Product& product) override {
        shown.push_back(product.Id + " " + product.Metadata.LocalizedPriceString);
    }
    void HidePurchase() override { shown.push_back("hidden"); }
    std::vector<std::string> shown;
};

class PaymentTest : public ::testing::Test {
protected:
    CapturedLog log;
    Engine::TestClock clock{Engine::DateTime(2026, 3, 1, 12, 0, 0)};
    Engine::HttpClient http;
    Kits::RecordingAttributionKit attribution;
    // Without an endpoint nothing is uploaded; the attribution event shows the purchase was reported.
    Analytics::AnalyticsManager analytics{http, clock, Engine::DeviceFacts{}, Analytics::AnalyticsSettings{},
                                          attribution};
    RecordingDialog dialog;
    std::vector<std::string> screen;

    std::unique_ptr<Kits::DesktopStoreKit> store;
    std::unique_ptr<PaymentManager> payments;

    void Open(Kits::StoreKitSettings settings = {}) {
        payments.reset();  // it lets go of the store it was made with
        store = std::make_unique<Kits::DesktopStoreKit>(std::move(settings));
        store->SetView(&dialog);
        payments = std::make_unique<PaymentManager>(nullptr, *store, &analytics);
        payments->SetCallbacks([this](const std::string& id) { screen.push_back("bought " + id); },
                               [this](const std::string& id) { screen.push_back("failed " + id); });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            store->Update(kFrame);
        }
    }
    void OpenReady(Kits::StoreKitSettings settings = {}) {
        Open(std::move(settings));
        Frames(4);
        ASSERT_TRUE(payments->Payments().IsInitialized());
        log.Clear();
    }
    bool LogHas(const std::string& text) const {
        for (const auto& line : log.Lines()) {
            if (line.Text == text) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(PaymentTest, TheStoreBecomesReadyAfterItsDelayAndThenShowsItsPrices) {
    Kits::StoreKitSettings settings;
    settings.Prices[1].Text = "4,49 €";
    Open(settings);
    EXPECT_TRUE(LogHas("[SimplePayments] Initializing store listener..."));
    EXPECT_FALSE(payments->Payments().IsInitialized());
    Frames(3);
    EXPECT_FALSE(payments->Payments().IsInitialized()) << "ready after a second, not before";
    Frames(1);
    EXPECT_TRUE(payments->Payments().IsInitialized());
    EXPECT_TRUE(LogHas("[PaymentManager] Payments initialization successful."));
    EXPECT_EQ(payments->Payments().GetPriceText("pack_1"), "1.99 EUR");
    EXPECT_EQ(payments->Payments().GetPriceText("pack_2"), "4,49 €");
}

TEST_F(PaymentTest, BeforeTheStoreIsReadyNothingCanBeBoughtOrPriced) {
    Open();
    EXPECT_FALSE(payments->Payments().Buy("pack_1"));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"[SimplePayments] Cannot buy pack_1: the store is not connected yet"});
    log.Clear();
    EXPECT_EQ(payments->Payments().GetPriceText("pack_1"), "error");
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"[SimplePayments] Cannot get price for shop offer. ProductId = pack_1",
                                                      "[SimplePayments] the store is not connected yet"}));
    Frames(8);
    EXPECT_TRUE(dialog.shown.empty());
    EXPECT_TRUE(screen.empty());
}

TEST_F(PaymentTest, AProductTheStoreDoesNotSellIsRefused) {
    OpenReady();
    EXPECT_FALSE(payments->Payments().Buy("pb_01"));
    EXPECT_EQ(payments->Payments().GetPriceText("pb_01"), "error");
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"[SimplePayments] Cannot buy pb_01: the store has no such product",
                                                      "[SimplePayments] Cannot get price for shop offer. ProductId = pb_01",
                                                      "[SimplePayments] the store has no such product"}));
    EXPECT_TRUE(dialog.shown.empty());
}

TEST_F(PaymentTest, AConfirmedPurchaseReachesTheScreenAnalyticsAndTheStore) {
    OpenReady();
    ASSERT_TRUE(payments->Payments().Buy("pack_2"));
    EXPECT_EQ(dialog.shown, std::vector<std::string>{"pack_2 3.99 EUR"});
    Frames(5);
    EXPECT_TRUE(screen.empty()) << "the dialog waits for the player";
    store->Confirm();
    EXPECT_TRUE(screen.empty()) << "the store answers at its next frame";
    Frames(1);
    EXPECT_EQ(screen, std::vector<std::string>{"bought pack_2"});
    EXPECT_TRUE(LogHas("[PaymentManager] Payment successful. Product id: pack_2"));
    ASSERT_EQ(attribution.Events.size(), 1u);
    EXPECT_EQ(attribution.Events[0].Name, "af_purchase");
    EXPECT_EQ(attribution.Events[0].Values[1], (std::pair<std::string, std::string>{"af_revenue", "3.99"}));
    EXPECT_EQ(store->ConfirmedPurchases(), std::vector<std::string>{"pack_2"});
    EXPECT_EQ(dialog.shown.back(), "hidden");
}

struct FailureCase {
    const char* name;
    std::optional<PurchaseFailureReason> injected;
    bool cancel;
    std::string logged;
};

TEST_F(PaymentTest, CancelsAndEveryStoreFailureReachTheFailureCallbackByName) {
    std::vector<FailureCase> cases{{"the player cancels", std::nullopt, true,
                                    "[PaymentManager] Payment failed, product id: pack_1  reason: UserCancelled"}};
    for (const auto reason : {PurchaseFailureReason::PurchasingUnavailable, PurchaseFailureReason::ProductUnavailable,
                              PurchaseFailureReason::SignatureInvalid, PurchaseFailureReason::PaymentDeclined,
                              PurchaseFailureReason::DuplicateTransaction, PurchaseFailureReason::Unknown}) {
        cases.push_back({Kits::ToString(reason), reason, false,
                         std::string("[PaymentManager] Payment failed, product id: pack_1  reason: ") +
                             Kits::ToString(reason)});
    }
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        Kits::StoreKitSettings settings;
        settings.PurchaseFailure = c.injected;
        screen.clear();
        OpenReady(settings);
        ASSERT_TRUE(payments->Payments().Buy("pack_1"));
        c.cancel ? store->Cancel() : store->Confirm();
        Frames(1);
        EXPECT_EQ(screen, std::vector<std::string>{"failed pack_1"});
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.logged});
        EXPECT_TRUE(attribution.Events.empty()) << "nothing was bought";
        EXPECT_TRUE(store->ConfirmedPurchases().empty());
    }
}

TEST_F(PaymentTest, ASecondPurchaseWhileTheDialogIsOpenIsPending) {
    OpenReady();
    ASSERT_TRUE(payments->Payments().Buy("pack_1"));
    ASSERT_TRUE(payments->Payments().Buy("pack_3"));
    Frames(1);
    EXPECT_EQ(screen, std::vector<std::string>{"failed pack_3"});
    EXPECT_EQ(log.Errors(), std::vector<std::string>{
                                "[PaymentManager] Payment failed, product id: pack_3  reason: ExistingPurchasePending"});
    store->Confirm();
    Frames(1);
    EXPECT_EQ(screen, (std::vector<std::string>{"failed pack_3", "bought pack_1"}));
}

TEST_F(PaymentTest, AFailedConnectionIsLoggedByItsReasonAndNothingCanBeBought) {
    Kits::StoreKitSettings settings;
    settings.InitializationFailure = Kits::InitializationFailureReason::AppNotKnown;
    Open(settings);
    Frames(4);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"[PaymentManager] Payments initialization failed: AppNotKnown"});
    EXPECT_FALSE(payments->Payments().IsInitialized());
    EXPECT_FALSE(payments->Payments().Buy("pack_1"));
}

TEST_F(PaymentTest, OnlyTheLatestCallbacksHearAndWithoutAnyThePurchaseIsStillReported) {
    OpenReady();
    std::vector<std::string> later;
    payments->SetCallbacks([&](const std::string& id) { later.push_back("bought " + id); },
                           [&](const std::string& id) { later.push_back("failed " + id); });
    payments->Payments().Buy("pack_1");
    store->Confirm();
    Frames(1);
    EXPECT_TRUE(screen.empty());
    EXPECT_EQ(later, std::vector<std::string>{"bought pack_1"});

    payments->SetCallbacks({}, {});
    payments->Payments().Buy("pack_3");
    store->Confirm();
    Frames(1);
    EXPECT_TRUE(LogHas("[PaymentManager] Payment successful. Product id: pack_3"));
    EXPECT_EQ(attribution.Events.size(), 2u);
    EXPECT_EQ(store->ConfirmedPurchases(), (std::vector<std::string>{"pack_1", "pack_3"}));
}

}  // namespace
