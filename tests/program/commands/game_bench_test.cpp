// `dozeline --bench-game`: a new game through the real start-up, measured once its world and display
// are on screen, in a folder of its own that is gone afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/paths.h"
#include "engine/render/render_settings.h"
#include "program/commands/dozeline_command.h"
#include "program/commands/game_bench.h"
#include "support/captured_log.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The run's own folders in the temporary folder (named with this process's id).
std::vector<fs::path> BenchFolders() {
    std::vector<fs::path> folders;
    const std::string prefix = "dozeline-bench-" + std::to_string(::getpid()) + "-";
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::temp_directory_path())) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) {
            folders.push_back(entry.path());
        }
    }
    return folders;
}

// Each frame as the start-up sees it: whether the game scene is active and a popup visible, and what it
// says; the last step of each case is where the start-up ends.
TEST(GameBench, TheStartUpEndsAtTheFirstFrameDrawnWithoutAPopupOnceTheGameSceneHasSettled) {
    using Step = Game::Commands::GameBenchStartUp::Step;
    struct Frame {
        bool inGame;
        bool popupVisible;
        Step expected;
    };
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    const std::vector<Case> cases = {
        {"a new game: the tutorial opens, is closed, plays its close and is gone",
         {{false, false, Step::Wait},
          {true, false, Step::Wait},
          {true, true, Step::ClosePopups},
          {true, true, Step::ClosePopups},
          {true, true, Step::ClosePopups},
          {true, false, Step::Done}}},
        {"no popup at all: done once the game scene has had its first frames",
         {{false, false, Step::Wait},
          {true, false, Step::Wait},
          {true, false, Step::Wait},
          {true, false, Step::Wait},
          {true, false, Step::Done}}},
        {"a popup closed early still waits for the settling frames",
         {{true, true, Step::ClosePopups}, {true, false, Step::Wait}, {true, false, Step::Wait},
          {true, false, Step::Done}}},
        {"a popup before the game scene is active is not the game's",
         {{false, true, Step::Wait}, {true, true, Step::ClosePopups}, {true, true, Step::ClosePopups},
          {true, true, Step::ClosePopups}, {true, false, Step::Done}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::Commands::GameBenchStartUp startUp;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            EXPECT_EQ(startUp.AfterFrame(c.frames[i].inGame, c.frames[i].popupVisible), c.frames[i].expected)
                << "frame " << i + 1;
        }
    }
}

TEST(GameBench, MeasuresTheWorldOfANewGameAfterTheRealStartUp) {
    CapturedLog log;
    const std::string dataPath = Engine::Paths::PersistentDataPath();
    std::ostringstream out, err;
    const int code = Game::Commands::RunDozeline(
        {"--bench-game", "--warmup", "1", "--frames", "3", "--size", "96x54"}, false, out, err);
    Engine::RenderSettings::Reset();
    if (code != 0 && err.str().find("No OpenGL") != std::string::npos) {
        GTEST_SKIP() << "No GL ES 3 context here: " << err.str();
    }
    ASSERT_EQ(code, 0) << err.str();

    // The start-up the player goes through ran before the game scene: the start screen, then the game.
    std::vector<std::string> states;
    bool restored = false;
    for (const CapturedLog::Line& line : log.Lines()) {
        for (const char* state : {"StateLoadScenes", "StartScene ready", "StateGameSceneLoaded"}) {
            if (line.Text.find(state) != std::string::npos) {
                states.emplace_back(state);
            }
        }
        restored = restored || line.Text.find("TrainData restored") != std::string::npos;
    }
    EXPECT_EQ(states, (std::vector<std::string>{"StateLoadScenes", "StartScene ready", "StateGameSceneLoaded"}));
    EXPECT_FALSE(restored) << "a new game reads no save";

    const json figures = json::parse(out.str());
    // Every member --bench-scene prints, and the start-up's frames.
    for (const char* member : {"startup_first_frame_ms", "frame_ms_median", "frame_ms_avg", "frame_ms_p95", "fps",
                               "process_cpu_ms_per_frame", "main_thread_cpu_ms_per_frame", "peak_rss_kb",
                               "draw_calls", "triangles", "renderer"}) {
        EXPECT_TRUE(figures.contains(member)) << member;
    }
    // The start screen and the game scene's first frames are not measured; the world is, not the new
    // game's tutorial over a hidden world (which draws no mesh at all).
    EXPECT_GT(figures.at("startup_frames").get<int>(), 2);
    EXPECT_GT(figures.at("draw_calls").get<int>(), 10);
    EXPECT_GT(figures.at("triangles").get<int>(), 1000);

    EXPECT_EQ(Engine::Paths::PersistentDataPath(), dataPath);
    EXPECT_TRUE(BenchFolders().empty());

    // Every run draws the same world: the new game's ground pieces come from a seeded source.
    std::ostringstream again, againErr;
    ASSERT_EQ(Game::Commands::RunDozeline({"--bench-game", "--warmup", "1", "--frames", "3", "--size", "96x54"},
                                          false, again, againErr),
              0)
        << againErr.str();
    Engine::RenderSettings::Reset();
    const json second = json::parse(again.str());
    EXPECT_EQ(second.at("triangles"), figures.at("triangles"));
    EXPECT_EQ(second.at("draw_calls"), figures.at("draw_calls"));
}

}  // namespace
