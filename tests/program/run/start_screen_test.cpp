// The start of the game as a player sees it: the start screen's bar fills while the vehicle thumbnails
// are drawn, the game scenes wait for them, and the start screen is gone once the world shows. A
// second start reads the thumbnails from the cache and shows the world without waiting.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "asset_manager/asset_manager.h"
#include "app/presentation/presentation_context.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/start_screen.h"
#include "content/world/vehicle_thumbnails.h"
#include "engine/core/paths.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/sprite/sprite.h"
#include "framework/context_behavior.h"
#include "program/run/game_session.h"
#include "support/captured_log.h"
#include "support/offscreen_gl.h"

namespace {

using Content::GameScenes;
using Content::StartScreenBehaviour;

class StartScreenTest : public ::testing::Test {
protected:
    StartScreenTest()
        : folder(std::filesystem::temp_directory_path() / ("dozeline-start-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder);
        Engine::Paths::SetCachePath((folder / "cache").string());
    }
    ~StartScreenTest() override {
        Engine::Paths::SetCachePath("");
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    Game::Run::HeadlessOptions Options(const std::string& data) const {
        Game::Run::HeadlessOptions options;
        options.DataDir = (folder / data).string();
        options.Clock = Engine::DateTime(2026, 1, 1);
        options.FrameDt = 1.0 / 30.0;
        return options;
    }

    static StartScreenBehaviour* Screen() {
        Engine::Scene* start = Engine::SceneManager::GetSceneByName(GameScenes::kStartScene);
        if (start == nullptr) {
            return nullptr;
        }
        for (Engine::GameObject* root : start->GetRootGameObjects()) {
            if (auto* screen = root->GetComponentInChildren<StartScreenBehaviour>()) {
                return screen;
            }
        }
        return nullptr;
    }

    // What each frame of a start showed, until the world is there and the start screen gone.
    struct Start {
        std::vector<float> bar;  // the bar of each frame the start screen was up
        int framesToWorld = 0;
        int framesWithBoth = 0;
    };
    Start RunStart(Game::Run::GameSession& session) {
        Start start;
        for (int frame = 0; frame < 200; ++frame) {
            session.RunFrame(0.0);
            const bool world = Engine::SceneManager::IsLoaded(GameScenes::kGameScene);
            if (StartScreenBehaviour* screen = Screen()) {
                start.bar.push_back(screen->ShownProgress());
                start.framesWithBoth += world ? 1 : 0;
            } else if (world) {
                start.framesToWorld = frame + 1;
                return start;
            }
        }
        ADD_FAILURE() << "the world never showed";
        return start;
    }

    CapturedLog log;
    std::filesystem::path folder;
};

TEST_F(StartScreenTest, TheBarFillsWhileTheThumbnailsAreDrawnAndTheScreenGoesWithTheWorld) {
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::GlRenderer> renderer;
    const std::string noGl = OpenOffscreenGl(320, 180, window, renderer);
    if (!noGl.empty()) {
        GTEST_SKIP() << noGl;
    }
    std::vector<int> framesToWorld;
    for (const char* data : {"first", "second"}) {
        SCOPED_TRACE(data);
        Game::Run::GameSession session(Options(data));
        ASSERT_TRUE(session.Start(std::cerr));
        const Start start = RunStart(session);
        framesToWorld.push_back(start.framesToWorld);
        ASSERT_FALSE(start.bar.empty()) << "the start screen showed";
        for (std::size_t i = 1; i < start.bar.size(); ++i) {
            EXPECT_GE(start.bar[i], start.bar[i - 1]) << "the bar never runs back";
        }
        EXPECT_FLOAT_EQ(start.bar.back(), 1.0f) << "full by the time the world is there";
        EXPECT_LE(start.framesWithBoth, 1) << "the start screen goes the frame after the world comes";

        // The screens find every model's picture.
        auto* context = Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext>::Context();
        ASSERT_NE(context, nullptr);
        const Engine::Sprite* own = context->AssetManager().GetVehicleThumbnail("Prussian_P8", true);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->Texture->Name, KR7Application::Asset::AssetManager::VehicleThumbnailAtlas);
        if (std::string(data) == "first") {
            // Drawn a dozen a frame: the bar moves through many frames on its way.
            EXPECT_GE(start.bar.size(), 10u);
            std::vector<float> distinct(start.bar.begin(), start.bar.end());
            distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
            EXPECT_GE(distinct.size(), 8u) << "the bar moves while the pictures come";
        }
        session.End();
    }
    EXPECT_LT(framesToWorld[1], framesToWorld[0] - 8) << "the second start reads the cache instead of drawing";
}

TEST_F(StartScreenTest, WithNothingThatDrawsTheWorldComesAsSoonAsItsScenesAreBuilt) {
    Game::Run::GameSession session(Options("headless"));
    ASSERT_TRUE(session.Start(std::cerr));
    const Start start = RunStart(session);
    EXPECT_LE(start.framesToWorld, 4);
    EXPECT_FALSE(Engine::Resources::Contains(KR7Application::Asset::AssetManager::VehicleThumbnailAtlas));
    EXPECT_FALSE(std::filesystem::exists(folder / "cache" / "vehicle-thumbnails.bin"));
    session.End();
}

}  // namespace
