#include "services/analytics/analytics_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/prefs/player_prefs.h"
#include "kits/recording_report_kits.h"
#include "model/game_model_context.h"
#include "model/train_model.h"
#include "services/analytics/model_analytics_reporter.h"
#include "support/captured_log.h"
#include "support/https_test_server.h"

namespace {

using Analytics::AnalyticsManager;
using Analytics::AnalyticsSettings;
using Analytics::Json;

constexpr const char* kUser = "dozeline-collector";
constexpr const char* kPassword = "s3cr3t-Passw0rd";
// base64("dozeline-collector:s3cr3t-Passw0rd")
constexpr const char* kBasic = "Basic ZG96ZWxpbmUtY29sbGVjdG9yOnMzY3IzdC1QYXNzdzByZA==";

Engine::DeviceFacts TestDevice() {
    Engine::DeviceFacts device;
    device.UniqueIdentifier = "0123456789abcdef0123456789abcdef";
    device.AppVersion = "1.0.5";
    device.Language = "German";
    device.OperatingSystem = "Linux 6.1 (Debian) x86_64";
    device.Platform = "LinuxPlayer";
    device.Model = "Test Machine";
    device.SystemMemoryMegabytes = 16000;
    return device;
}

std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

void PollUntil(Engine::HttpClient& http, const std::function<bool()>& done, double limitSeconds = 10.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class AnalyticsUploadTest : public ::testing::Test {
protected:
    // 2026-03-01 12:00:05 UTC; the device is an hour ahead.
    Engine::TestClock clock{Engine::DateTime(2026, 3, 1, 12, 0, 5), Engine::TimeSpan::FromHours(1)};
    CapturedLog log;
    TestHttps::TestCa ca;
    TestHttps::HttpsTestServer server{ca.Issue("IP:127.0.0.1")};
    Engine::HttpClient http{Engine::HttpClientSettings{ca.PemPath()}};
    Kits::RecordingAttributionKit attribution;
    Kits::RecordingAnalyticsKit kit;
    Engine::Random random{16};

    std::unique_ptr<AnalyticsManager> Manager(std::string endpoint) {
        return std::make_unique<AnalyticsManager>(http, clock, TestDevice(),
                                                  AnalyticsSettings{std::move(endpoint), kUser, kPassword}, attribution);
    }
    void WaitForRequests(std::size_t count) {
        PollUntil(http, [&] { return server.Requests().size() >= count && http.InFlight() == 0; });
        ASSERT_EQ(server.Requests().size(), count);
    }
};

void ExpectEnvelope(const TestHttps::ReceivedRequest& request, const std::string& eventName) {
    EXPECT_EQ(request.Method, "PUT");
    EXPECT_EQ(request.Path, "/collect/dozd_prod." + eventName);
    EXPECT_EQ(request.Header("Authorization"), kBasic);
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    const Json body = Json::parse(request.Body);
    EXPECT_EQ(Keys(body), (std::vector<std::string>{"event_type", "game_session", "event_data", "event_timestamp"}));
    EXPECT_EQ(body["event_type"], eventName);
    EXPECT_EQ(body["game_session"].dump(),
              R"({"session_token":"","device_token":"0123456789abcdef0123456789abcdef",)"
              R"("player_id":"0123456789abcdef0123456789abcdef","app_version":"1.0.5"})");
    EXPECT_EQ(body["event_timestamp"], "2026-03-01T13:00:05+01:00");
}

// A first start: the model reports registration, then login, and both reach the server as the
// collection service expects them.
TEST_F(AnalyticsUploadTest, AFirstStartUploadsRegistrationThenLogin) {
    auto manager = Manager(server.BaseUrl() + "/collect/");
    Analytics::ModelAnalyticsReporter reporter(*manager, kit);
    const auto prefsPath = std::filesystem::temp_directory_path() /
                           ("dozeline-analytics-" + std::to_string(::getpid()) + ".sqlite");
    std::filesystem::remove(prefsPath);
    {
        Engine::PlayerPrefs prefs(prefsPath, &clock);
        Game::Model::GameModelContext game(Game::Model::GameModelServices{&clock, &prefs, &reporter, &random});
        WaitForRequests(2);
        game.TrainModel().SaveModel();  // as the game does when it loses focus
        prefs.Save();
    }

    const auto requests = server.Requests();
    ExpectEnvelope(requests[0], "registration");
    ExpectEnvelope(requests[1], "login");
    const Json registration = Json::parse(requests[0].Body)["event_data"];
    EXPECT_EQ(registration.dump(),
              R"({"app_version_client":"1.3-1.0.5","app_version_server":"","country":"German","device":"mobile",)"
              R"("game_fb_id":"","invited_by":"","language":"German","login_type":"","corvane_id":"",)"
              R"("platform":"google_play","portal_fb_id":"","register_ip":"","register_time":1772366405,)"
              R"("session_token":"","url":"","user_type":"user"})");
    EXPECT_EQ(Json::parse(requests[1].Body)["event_data"].dump(),
              R"({"app_version_client":"1.0.5","app_version_server":"","device":"mobile","login_ip":"",)"
              R"("login_type":"","platform":"google_play","url":""})");
    EXPECT_EQ(kit.Events, (std::vector<Kits::RecordedKitEvent>{{"sign_up", {{"method", "google_play"}}},
                                                               {"login", {{"method", "google_play"}}}}));
    EXPECT_NE(requests[0].Body.find("\"event_data\":{"), std::string::npos);  // compact: no spaces

    // A later start on the same save sends only the login.
    {
        Engine::PlayerPrefs prefs(prefsPath, &clock);
        Game::Model::GameModelContext game(Game::Model::GameModelServices{&clock, &prefs, &reporter, &random});
        WaitForRequests(3);
    }
    EXPECT_EQ(Json::parse(server.Requests()[2].Body)["event_type"], "login");
    std::filesystem::remove(prefsPath);
}

TEST_F(AnalyticsUploadTest, APaymentCarriesEuroAndLocalPricesThenReachesAttribution) {
    auto manager = Manager(server.BaseUrl() + "/collect");
    manager->Log_Payment("pack_2", 4.49, "USD");
    manager->Log_Payment("pb_01", 9.99, "EUR");
    WaitForRequests(2);

    ExpectEnvelope(server.Requests()[0], "payment");
    EXPECT_EQ(Json::parse(server.Requests()[0].Body)["event_data"].dump(),
              R"({"eur_netto":3.99,"eur_brutto":3.99,"price":4.49,"currency":"USD","order_item_id":"pack_2"})");
    EXPECT_EQ(Json::parse(server.Requests()[1].Body)["event_data"].dump(),
              R"({"eur_netto":0.0,"eur_brutto":0.0,"price":9.99,"currency":"EUR","order_item_id":"pb_01"})");
    ASSERT_EQ(attribution.Events.size(), 2u);
    EXPECT_EQ(attribution.Events[0], (Kits::RecordedKitEvent{"af_purchase", {{"af_currency", "EUR"},
                                                                            {"af_revenue", "3.99"},
                                                                            {"af_quantity", "1"},
                                                                            {"af_content_type", "pack_2"}}}));
    EXPECT_EQ(attribution.Events[1].Values[1], (std::pair<std::string, std::string>{"af_revenue", "0"}));
}

TEST(AnalyticsEuroPrices, TheGemPacksHaveFixedEuroPrices) {
    const std::pair<const char*, const char*> cases[] = {
        {"pack_1", "1.99"}, {"pack_2", "3.99"}, {"pack_3", "7.99"}, {"pack_4", "0"}, {"", "0"}, {"PACK_1", "0"}};
    for (const auto& [product, text] : cases) {
        EXPECT_EQ(AnalyticsManager::EuroPriceText(product), text) << product;
    }
    EXPECT_FLOAT_EQ(AnalyticsManager::EuroPrice("pack_3"), 7.99f);
}

TEST_F(AnalyticsUploadTest, AFailingAttributionKitDoesNotReachThePurchase) {
    auto manager = Manager(server.BaseUrl());
    attribution.FailNext = true;
    EXPECT_NO_THROW(manager->Log_Payment("pack_1", 1.99, "EUR"));
    WaitForRequests(1);
    EXPECT_EQ(server.Requests()[0].Path, "/dozd_prod.payment");
}

TEST_F(AnalyticsUploadTest, FailedUploadsAreLoggedAndDroppedWithoutTheCredential) {
    server.SetResponse(401, std::string("bad credential ") + kPassword + " / " + kBasic);
    auto manager = Manager(server.BaseUrl());
    manager->Log_Login();
    WaitForRequests(1);
    PollUntil(http, [&] { return manager->UploadsInFlight() == 0; });
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Analytics upload of login failed: HTTP error 401"), std::string::npos);

    // An answer that echoes the credential is logged with it blanked out.
    server.SetResponse(200, std::string("welcome ") + kUser + ":" + kPassword);
    manager->Log_Login();
    WaitForRequests(2);
    PollUntil(http, [&] { return manager->UploadsInFlight() == 0; });
    EXPECT_NE(log.Debugs().back().find("welcome [credential]"), std::string::npos) << log.Debugs().back();
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.Text.find(kPassword), std::string::npos) << line.Text;
        EXPECT_EQ(line.Text.find("ZG96ZWxpbmUtY29sbGVjdG9y"), std::string::npos) << line.Text;
    }
}

// The certificate names another host: the upload is refused by the client, the server receives nothing.
TEST(AnalyticsCertificates, AServerForAnotherHostReceivesNothing) {
    CapturedLog log;
    Engine::TestClock clock;
    TestHttps::TestCa ca;
    TestHttps::HttpsTestServer server(ca.Issue("DNS:collect.other.example"));
    Engine::HttpClient http(Engine::HttpClientSettings{ca.PemPath()});
    Kits::RecordingAttributionKit attribution;
    AnalyticsManager manager(http, clock, TestDevice(), AnalyticsSettings{server.BaseUrl(), kUser, kPassword},
                             attribution);
    manager.Log_Registation();
    manager.Log_Login();
    PollUntil(http, [&] { return manager.UploadsInFlight() == 0; });
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(log.Errors().size(), 2u);
}

// A collection server that accepts the connection and never answers: the frames run on, at most
// kMaxUploadsInFlight uploads wait, the rest are dropped, and nothing is retried.
TEST(AnalyticsUnanswered, AHangingServerBoundsTheWaitingUploads) {
    CapturedLog log;
    Engine::TestClock clock;
    TestHttps::SilentServer silent;
    Engine::HttpClient http;
    Kits::RecordingAttributionKit attribution;
    AnalyticsManager manager(http, clock, TestDevice(), AnalyticsSettings{silent.BaseUrl(), kUser, kPassword},
                             attribution);
    for (int i = 0; i < 20; ++i) {
        manager.Log_Login();
        http.Poll();
    }
    EXPECT_EQ(manager.UploadsInFlight(), AnalyticsManager::kMaxUploadsInFlight);
    EXPECT_EQ(log.Warnings().size(), 20u - AnalyticsManager::kMaxUploadsInFlight);
}

TEST(AnalyticsSettings, WithoutAUsableEndpointNothingIsSentAndOneLineSaysWhy) {
    struct Case {
        const char* name;
        AnalyticsSettings settings;
        const char* says;
    };
    const Case cases[] = {
        {"no endpoint", {"", kUser, kPassword}, "No analytics endpoint is set"},
        {"plain http", {"http://collect.test", kUser, kPassword}, "https://"},
        {"a user in the address", {std::string("https://u:") + kPassword + "@collect.test", kUser, kPassword}, "user name"},
        {"no password", {"https://collect.test", kUser, ""}, "analytics_password"},
        {"no host", {"https:///x", kUser, kPassword}, "no host"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedLog log;
        Engine::TestClock clock;
        Engine::HttpClient http;
        Kits::RecordingAttributionKit attribution;
        AnalyticsManager manager(http, clock, TestDevice(), c.settings, attribution);
        manager.Log_Registation();
        manager.Log_Login();
        manager.Log_Payment("pack_1", 1.99, "EUR");
        EXPECT_FALSE(manager.UploadsEnabled());
        EXPECT_EQ(http.InFlight(), 0u);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].Text.find(c.says), std::string::npos) << log.Lines()[0].Text;
        EXPECT_EQ(log.Lines()[0].Text.find(kPassword), std::string::npos);
        EXPECT_EQ(attribution.Events.size(), 1u);  // the attribution kit is a separate service
    }
}

TEST(AnalyticsTimestamp, WritesLocalTimeWithTheDevicesOffset) {
    struct Case {
        Engine::DateTime utc;
        Engine::TimeSpan offset;
        const char* text;
    };
    const Case cases[] = {
        {Engine::DateTime(2026, 1, 1, 0, 30, 0), Engine::TimeSpan::Zero(), "2026-01-01T00:30:00+00:00"},
        {Engine::DateTime(2026, 1, 1, 0, 30, 0), Engine::TimeSpan::FromHours(-5), "2025-12-31T19:30:00-05:00"},
        {Engine::DateTime(2026, 7, 9, 23, 59, 59), Engine::TimeSpan::FromMinutes(330), "2026-07-10T05:29:59+05:30"},
    };
    for (const Case& c : cases) {
        Engine::TestClock clock(c.utc.AddTicks(1234567), c.offset);  // a fraction of a second is dropped
        Engine::HttpClient http;
        Kits::RecordingAttributionKit attribution;
        CapturedLog quiet;
        AnalyticsManager manager(http, clock, TestDevice(), {}, attribution);
        EXPECT_EQ(manager.FormatTimestamp(), c.text);
        EXPECT_EQ(manager.GetTimestamp(), static_cast<double>(c.utc.ToUnixSeconds()));
    }
}

TEST(AnalyticsEvents, CapabilitiesAndTutorialRecordsKeepTheirMemberOrder) {
    Engine::TestClock clock;
    Engine::HttpClient http;
    Kits::RecordingAttributionKit attribution;
    CapturedLog quiet;
    AnalyticsManager manager(http, clock, TestDevice(), {}, attribution);
    Analytics::AnalyticsEventCapabilities capabilities;
    capabilities.dpi = 96;
    EXPECT_EQ(Keys(capabilities.ToJson()),
              (std::vector<std::string>{"device_model", "dpi", "graphics_memory_size", "language", "os", "os_version",
                                        "resolution_x", "resolution_y", "system_memory_size"}));
    EXPECT_EQ(Keys(Analytics::AnalyticsEventTutorialStep{}.ToJson()),
              (std::vector<std::string>{"tutorial_version", "step", "level", "action"}));
    // A device text that is not UTF-8 does not stop the report.
    EXPECT_NO_THROW(manager.BuildDocument("capabilities", Json{{"device_model", "bad \xff text"}}));
}

}  // namespace
