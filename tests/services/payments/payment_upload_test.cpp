// A purchase made in the desktop store, all the way to the collection server: the upload a completed
// purchase sends, over HTTPS to a local server that the client trusts through the extra-CA setting.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

#include "engine/core/clock.h"
#include "engine/net/http_client.h"
#include "kits/desktop_store_kit.h"
#include "kits/recording_report_kits.h"
#include "services/analytics/analytics_manager.h"
#include "services/payments/payment_manager.h"
#include "support/captured_log.h"
#include "support/https_test_server.h"

namespace {

TEST(PaymentUpload, APurchaseInTheStoreUploadsItsPaymentWithTheStoresLocalPrice) {
    CapturedLog log;
    Engine::TestClock clock{Engine::DateTime(2026, 3, 1, 12, 0, 5)};
    TestHttps::TestCa ca;
    TestHttps::HttpsTestServer server{ca.Issue("IP:127.0.0.1")};
    Engine::HttpClient http{Engine::HttpClientSettings{ca.PemPath()}};
    Kits::RecordingAttributionKit attribution;
    Engine::DeviceFacts device;
    device.UniqueIdentifier = "fedcba9876543210fedcba9876543210";
    device.AppVersion = "1.0.5";
    Analytics::AnalyticsManager analytics(http, clock, device,
                                          Analytics::AnalyticsSettings{server.BaseUrl(), "collector", "pa55-w0rd"},
                                          attribution);
    Kits::StoreKitSettings settings;
    settings.ReadyDelaySeconds = 0.0;
    settings.CurrencyCode = "SEK";
    settings.Prices[2].Amount = 89.0;
    Kits::DesktopStoreKit store(settings);
    Game::Presentation::Managers::PaymentManager payments(nullptr, store, &analytics);
    store.Update(0.0);
    ASSERT_TRUE(payments.Payments().Buy("pack_3"));
    store.Confirm();
    store.Update(0.0);

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((server.Requests().empty() || http.InFlight() > 0) && std::chrono::steady_clock::now() < end) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server.Requests().size(), 1u);
    const TestHttps::ReceivedRequest upload = server.Requests()[0];
    EXPECT_EQ(upload.Method, "PUT");
    EXPECT_EQ(upload.Path, "/dozd_prod.payment");
    EXPECT_EQ(upload.Header("Authorization"), "Basic Y29sbGVjdG9yOnBhNTUtdzByZA==");  // collector:pa55-w0rd
    EXPECT_EQ(upload.Header("Content-Type"), "application/json");
    const auto body = nlohmann::ordered_json::parse(upload.Body);
    EXPECT_EQ(body["event_type"], "payment");
    EXPECT_EQ(body["event_data"].dump(),
              R"({"eur_netto":7.99,"eur_brutto":7.99,"price":89.0,"currency":"SEK","order_item_id":"pack_3"})");
    EXPECT_EQ(attribution.Events.size(), 1u);
}

}  // namespace
