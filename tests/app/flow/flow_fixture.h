// The game as it starts on a device, driven frame by frame: a test clock, a preference store in a
// temporary folder, recorded notifications and social-kit calls, the engine with the game's five
// scenes built over those services, and a frame driver on a fixed half-second step.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/app_state_manager.h"
#include "app/flow/application_context_component.h"
#include "app/presentation/game_services.h"
#include "app/presentation/presentation_context.h"
#include "content/scenes/game_scenes.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "framework/context_behavior.h"
#include "kits/i_social_kit.h"
#include "kits/recording_local_notifications.h"
#include "model/game_model_context.h"
#include "model/game_model_services.h"
#include "model/logging_model_analytics.h"
#include "support/captured_log.h"

class RecordingSocialKit final : public Kits::ISocialKit {
public:
    bool IsInitialized() const override { return Initialized; }
    void Init(InitCallback onInitComplete, VisibilityCallback) override {
        Calls.push_back("Init");
        Initialized = InitSucceeds;
        onInitComplete();
    }
    void ActivateApp() override { Calls.push_back("ActivateApp"); }

    bool Initialized = false;
    bool InitSucceeds = true;
    std::vector<std::string> Calls;
};

class FlowFixture : public ::testing::Test {
protected:
    static constexpr double kStep = 0.5;
    static constexpr uint64_t kSeed = 20260101;
    // Local time is two hours ahead of UTC, so a UTC fire time handed over by mistake shows.
    static constexpr Engine::TimeSpan kLocalOffset = Engine::TimeSpan(2, 0, 0);

    FlowFixture() {
        static int folderCount = 0;
        folder = std::filesystem::temp_directory_path() /
                 ("dozeline-flow-" + std::to_string(::getpid()) + "-" + std::to_string(++folderCount));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        prefs = std::make_unique<Engine::PlayerPrefs>(StorePath(), &clock);
        runtime = std::make_unique<Engine::Runtime>();
        runtime->Random().Seed(kSeed);
        services = std::make_unique<Game::GameServices>(
            Game::GameServices{clock, *prefs, runtime->Random(), notifications, analytics, socialKit});
        driver = std::make_unique<Engine::FrameDriver>(*runtime);
        driver->SetFixedStep(kStep, &clock);
        Content::GameScenes::Register(*services);
    }
    ~FlowFixture() override {
        driver.reset();
        runtime.reset();
        services.reset();
        prefs.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path StorePath() const { return folder / "prefs.sqlite"; }

    // What the engine does first: load "AppScene" in place of the empty start-up scene.
    void LoadAppScene() {
        Engine::SceneManager::LoadScene(Content::GameScenes::kAppScene, Engine::LoadSceneMode::Single);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            driver->RunFrame();
        }
    }
    // Frames until the start-up machine rests in StateGameSceneLoaded; fails after a minute of frames.
    void RunUntilStarted() {
        for (int i = 0; i < 120 && StateId() != 4; ++i) {
            driver->RunFrame();
        }
        ASSERT_EQ(StateId(), 4) << "start-up did not reach StateGameSceneLoaded";
    }
    void StartGame() {
        LoadAppScene();
        RunUntilStarted();
    }
    // Frames until engine time reaches `seconds`.
    void RunUntil(double seconds) {
        while (Engine::Time::TimeSinceStart() + 1e-9 < seconds) {
            driver->RunFrame();
        }
    }

    static ApplicationNamespace::ApplicationContextComponent* Host() {
        Engine::Scene* persistent = Engine::SceneManager::PersistentScene();
        for (Engine::GameObject* root : persistent->GetRootGameObjects()) {
            if (auto* host = root->GetComponent<ApplicationNamespace::ApplicationContextComponent>()) {
                return host;
            }
        }
        return nullptr;
    }
    static int HostCount() {
        int count = 0;
        for (Engine::GameObject* root : Engine::SceneManager::PersistentScene()->GetRootGameObjects()) {
            count +=
                root->GetComponent<ApplicationNamespace::ApplicationContextComponent>() != nullptr ? 1 : 0;
        }
        return count;
    }
    static ApplicationNamespace::Dozeline* Application() {
        auto* host = Host();
        return host != nullptr ? host->Application() : nullptr;
    }
    static Game::Presentation::PresentationContext* Presentation() {
        return Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext>::Context();
    }
    static Game::Model::GameModelContext& Model() {
        return Application()->GetContext<Game::Model::GameModelContext>();
    }
    // The id the start-up machine of the running application is in; -1 without one.
    static int StateId() {
        ApplicationNamespace::Dozeline* application = Application();
        return application != nullptr ? application->StateManager().CurrentStateId() : -1;
    }
    static std::vector<std::string> LoadedSceneNames() {
        std::vector<std::string> names;
        for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
            names.push_back(scene->Name());
        }
        return names;
    }

    CapturedLog log;  // first: it hears everything to the end
    Engine::TestClock clock{Engine::DateTime(2026, 1, 1, 0, 0, 0), kLocalOffset};
    std::filesystem::path folder;
    std::unique_ptr<Engine::PlayerPrefs> prefs;
    Kits::RecordingLocalNotifications notifications;
    RecordingSocialKit socialKit;
    Game::Model::LoggingModelAnalytics analytics;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Game::GameServices> services;
    std::unique_ptr<Engine::FrameDriver> driver;
};
