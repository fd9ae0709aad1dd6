// The outside services put together as the running game does: settings in, the presentation's
// managers installed, the stand-ins' screens and the frame component in the scene, and a local HTTPS
// collection server trusted through the trusted_ca_file setting.
#include "program/outside/outside_services.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "app/presentation/presentation_context.h"
#include "config/game_settings.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "model/game_model_context.h"
#include "services/ads/i_ad_manager.h"
#include "services/payments/payment_manager.h"
#include "support/captured_log.h"
#include "support/https_test_server.h"
#include "support/temp_folder.h"

namespace {

class OutsideServicesTest : public ::testing::Test {
protected:
    OutsideServicesTest() {
        driver.SetFixedStep(1.0 / 60.0);
        settings.Set("trusted_ca_file", ca.PemPath());
        settings.Set("analytics_endpoint", server.BaseUrl());
        settings.Set("analytics_user", "collector");
        settings.Set("analytics_password", "pa55-w0rd");
        settings.Set("store_ready_delay_seconds", "0.5");
        settings.Set("ad_length_seconds", "0.5");
    }

    // Frames, each a few real milliseconds apart, until done() or ten seconds have passed.
    int FramesUntil(const std::function<bool()>& done) {
        int frames = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            driver.RunFrame();
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return frames;
    }

    CapturedLog log;
    TempFolder folder;
    TestHttps::TestCa ca;
    TestHttps::HttpsTestServer server{ca.Issue("IP:127.0.0.1")};
    ApplicationNamespace::GameSettings settings;
    Engine::TestClock clock{Engine::DateTime(2026, 3, 1, 12, 0, 5)};
    Engine::Runtime runtime;
    Engine::FrameDriver driver{runtime};
};

TEST_F(OutsideServicesTest, AFirstStartAPurchaseAndAVideoGoThroughTheGamesOwnServices) {
    Game::Services::OutsideServices services(settings, folder.Path().string(), clock);
    Game::Presentation::PresentationContext context;
    services.InstallManagers(context);
    services.CreateSceneObjects();
    ASSERT_NE(context.PaymentManager(), nullptr);
    ASSERT_NE(context.AdManager(), nullptr);

    Engine::PlayerPrefs prefs(folder / "prefs.sqlite", &clock);
    Engine::Random random{7};
    Game::Model::GameModelContext game(
        Game::Model::GameModelServices{&clock, &prefs, &services.ModelAnalytics(), &random});
    FramesUntil([&] { return server.Requests().size() >= 2; });

    auto& payments = context.PaymentManager()->Payments();
    EXPECT_FALSE(payments.IsInitialized());
    FramesUntil([&] { return payments.IsInitialized(); });
    std::vector<std::string> bought;
    context.PaymentManager()->SetCallbacks([&](const std::string& id) { bought.push_back(id); }, {});
    ASSERT_TRUE(payments.Buy("pack_1"));
    services.Store().Confirm();  // the player's answer in the dialog
    FramesUntil([&] { return server.Requests().size() >= 3 && services.Http().InFlight() == 0; });
    EXPECT_EQ(bought, std::vector<std::string>{"pack_1"});

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    std::ifstream idFile(folder / "device_id");
    std::string deviceId;
    idFile >> deviceId;
    const char* expected[] = {"registration", "login", "payment"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i]);
        EXPECT_EQ(requests[i].Method, "PUT");
        EXPECT_EQ(requests[i].Path, std::string("/dozd_prod.") + expected[i]);
        EXPECT_EQ(requests[i].Header("Authorization"), "Basic Y29sbGVjdG9yOnBhNTUtdzByZA==");
        const auto body = nlohmann::json::parse(requests[i].Body);
        EXPECT_EQ(body["game_session"]["device_token"], deviceId) << "the id kept in the data folder";
    }

    // A rewarded video: the scene's frames play the house ad to its reward.
    context.AdManager()->Init();
    ASSERT_TRUE(context.AdManager()->IsRewardedVideoAvailable());
    int rewards = 0;
    context.AdManager()->ShowRewardedVideo("DefaultRewardedVideo", [&] { ++rewards; }, {});
    FramesUntil([&] { return rewards > 0 && !services.HouseAd().IsShowing(); });
    EXPECT_EQ(rewards, 1);
}

TEST_F(OutsideServicesTest, WithTheServerDownTheUploadsFailAndTheFramesRunOn) {
    settings.Set("analytics_endpoint", "https://127.0.0.1:" + std::to_string(TestHttps::ClosedPort()));
    Game::Services::OutsideServices services(settings, folder.Path().string(), clock);
    Game::Presentation::PresentationContext context;
    services.InstallManagers(context);
    services.CreateSceneObjects();
    Engine::PlayerPrefs prefs(folder / "prefs.sqlite", &clock);
    Engine::Random random{7};
    Game::Model::GameModelContext game(
        Game::Model::GameModelServices{&clock, &prefs, &services.ModelAnalytics(), &random});
    const auto start = Engine::Time::FrameCount();
    FramesUntil([&] { return services.AnalyticsUploads().UploadsInFlight() == 0; });
    EXPECT_GT(Engine::Time::FrameCount(), start);
    std::size_t failures = 0;
    for (const std::string& error : log.Errors()) {
        failures += error.rfind("Analytics upload of ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(failures, 2u) << "registration and login, each logged once and dropped";
}

}  // namespace
