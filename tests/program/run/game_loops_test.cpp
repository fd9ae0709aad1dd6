#include "program/run/game_loops.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/platform/offscreen_environment.h"
#include "engine/prefs/player_prefs.h"
#include "kits/stored_local_notifications.h"
#include "model/game_model_context.h"
#include "model/game_model_services.h"
#include "model/logging_model_analytics.h"
#include "model/train_model.h"
#include "model/warehouse_model.h"
#include "program/commands/dozeline_command.h"
#include "program/commands/game_command.h"
#include "program/run/game_loops.h"
#include "program/run/game_session.h"
#include "program/run/headless_options.h"
#include "support/captured_log.h"
#include "support/child_output.h"

namespace {

using Game::Run::HeadlessOptions;

class GameLoopTest : public ::testing::Test {
protected:
    GameLoopTest() {
        static int count = 0;
        folder = std::filesystem::temp_directory_path() /
                 ("dozeline-headless-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        std::filesystem::remove_all(folder);
        // A window's start draws the vehicle thumbnails into the cache folder: the test's own.
        Engine::Paths::SetCachePath((folder / "cache").string());
    }
    ~GameLoopTest() override {
        Engine::Paths::SetCachePath("");
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Runs `dozeline --headless ARGS --data-dir <folder>`; returns the exit code.
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), "--headless");
        args.push_back("--data-dir");
        args.push_back(folder.string());
        out.str("");
        err.str("");
        return Game::Commands::RunDozeline(args, false, out, err);
    }
    std::vector<nlohmann::json> StatusLines() const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }

    CapturedLog log;
    std::filesystem::path folder;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(GameLoopTest, RunsExactlyTheAskedSecondsSavesAndASecondRunContinuesFromThere) {
    ASSERT_EQ(Run({"--clock", "2026-01-01T00:00:00Z", "--frame-dt", "0.5", "--seconds", "600", "--status"}),
              0)
        << err.str();
    const std::vector<nlohmann::json> first = StatusLines();
    ASSERT_EQ(first.size(), 1u);
    const nlohmann::json& end = first[0];
    for (const char* member : {"level", "distance", "next_level_distance", "durability", "max_durability"}) {
        EXPECT_TRUE(end.contains(member)) << member;
    }
    for (const char* material : {"wood", "coal", "steel", "oil", "goods", "gems"}) {
        EXPECT_TRUE(end["stock"].contains(material)) << material;
    }
    for (const char* boost : {"cargo_crew", "repair_crew", "navigator"}) {
        EXPECT_EQ(end["boosts"][boost], 0.0) << boost;
    }

    {
        // The documents in the folder hold that state, simulated to exactly ten minutes in.
        Engine::TestClock clock(Engine::DateTime(2026, 1, 1, 0, 10, 0));
        Engine::PlayerPrefs prefs(folder / "prefs.sqlite", &clock);
        Engine::Random random(1);
        Game::Model::LoggingModelAnalytics analytics;
        Game::Model::GameModelContext saved(Game::Model::GameModelServices{&clock, &prefs, &analytics, &random});
        const Game::Model::WarehouseModel& warehouse = saved.WarehouseModel();
        EXPECT_EQ(warehouse.LastSimulatedSecond(), Engine::DateTime(2026, 1, 1, 0, 10, 0));
        EXPECT_EQ(end["level"], saved.TrainModel().Level());
        EXPECT_EQ(end["distance"], warehouse.CurrentDistance());
        EXPECT_EQ(end["durability"], warehouse.CurrentDurability());
        EXPECT_EQ(end["stock"]["wood"], warehouse.GetCargoAmount(Game::Model::CargoType::Wood));
        EXPECT_LT(warehouse.CurrentDurability(), saved.TrainModel().Durability());  // it ran

        // Ending counted as leaving: the call-backs are scheduled.
        Kits::StoredLocalNotifications scheduled(prefs);
        EXPECT_FALSE(scheduled.Scheduled().empty());
    }

    ASSERT_EQ(Run({"--clock", "2026-01-01T00:10:00Z", "--frame-dt", "0.5", "--frames", "0", "--status"}), 0);
    ASSERT_EQ(StatusLines().size(), 1u);
    EXPECT_EQ(StatusLines()[0], end);

    ASSERT_EQ(Run({"--clock", "2026-01-01T00:10:00Z", "--frame-dt", "0.5", "--seconds", "60", "--status"}),
              0);
    ASSERT_EQ(StatusLines().size(), 1u);
    EXPECT_GT(StatusLines()[0]["distance"], end["distance"]);
    EXPECT_LT(StatusLines()[0]["durability"], end["durability"]);
}

// Without a sound device no music is made, and none is ever stored beside the saves; what an earlier
// version stored there goes.
TEST_F(GameLoopTest, AFreshStartLeavesOnlyTheSavesInTheDataFolder) {
    for (bool musicStoredBefore : {false, true}) {
        SCOPED_TRACE(musicStoredBefore ? "music stored there before" : "an empty folder");
        std::filesystem::remove_all(folder);
        if (musicStoredBefore) {
            std::filesystem::create_directories(folder / "cache" / "audio-v1");
            std::ofstream(folder / "cache" / "audio-v1" / "Music_Calm_1.wav") << "RIFF";
        }
        ASSERT_EQ(Run({"--frames", "2"}), 0) << err.str();
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            left.push_back(std::filesystem::relative(entry.path(), folder).string());
        }
        std::sort(left.begin(), left.end());
        // The store, and the device's id, which analytics reports and must stay the same next run.
        EXPECT_EQ(left, (std::vector<std::string>{"device_id", "prefs.sqlite"}));
    }
}

TEST_F(GameLoopTest, PrintsAStatusLineEverySoManySimulatedSeconds) {
    ASSERT_EQ(Run({"--clock", "2026-01-01T00:00:00Z", "--frame-dt", "0.5", "--seconds", "30",
                   "--status-every", "10"}),
              0);
    const std::vector<nlohmann::json> lines = StatusLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_GT(lines[0]["durability"], lines[2]["durability"]);
}

TEST_F(GameLoopTest, StopsWhenItsInputCloses) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], "bye\n", 4), 4);
    ::close(fds[1]);
    std::string error;
    auto options = Game::Commands::ParseGameOptions({"--clock", "2026-01-01T00:00:00Z", "--frame-dt", "0.5",
                                         "--until-eof", "--status", "--data-dir", folder.string()},
                                        error);
    ASSERT_TRUE(options);
    EXPECT_EQ(Game::Run::RunGame(*options, out, err, fds[0]), 0);
    ::close(fds[0]);
    EXPECT_EQ(StatusLines().size(), 1u);
}

TEST_F(GameLoopTest, SigtermEndsTheRunAsALeavingPlayer) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        ::dup2(fds[1], STDOUT_FILENO);
        std::ostringstream ignored;
        const int code =
            Game::Commands::RunDozeline({"--headless", "--clock", "2026-01-01T00:00:00Z", "--frame-dt", "0.5",
                                    "--status-every", "1", "--data-dir", folder.string()},
                                   false, std::cout, ignored);
        std::cout.flush();
        ::_exit(code);
    }
    ::close(fds[1]);
    // The first status line says it is running, with its signal handlers in place. Start-up makes the
    // music first, which takes seconds in an unoptimised build on a busy machine: wait generously.
    pollfd readable{fds[0], POLLIN, 0};
    ASSERT_EQ(::poll(&readable, 1, 120000), 1);
    ::kill(child, SIGTERM);
    // The child keeps printing until the signal takes effect, then saves: read it all while it does.
    const std::string output = ReadToEnd(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(fds[0]);
    EXPECT_NE(output.find("\"durability\""), std::string::npos);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    Engine::PlayerPrefs prefs(folder / "prefs.sqlite");
    EXPECT_TRUE(prefs.HasKey("TRAIN_MODEL"));
    EXPECT_TRUE(prefs.HasKey("WAREHOUSE_MODEL"));
}

// Options for a run of the game in a data folder of its own.
HeadlessOptions GameOptions(const std::filesystem::path& folder, std::vector<std::string> args) {
    args.push_back("--data-dir");
    args.push_back(folder.string());
    std::string error;
    std::optional<HeadlessOptions> options = Game::Commands::ParseGameOptions(args, error);
    EXPECT_TRUE(options) << error;
    return options.value_or(HeadlessOptions{});
}

// The window loop (on SDL's offscreen driver) and the headless loop are two loops over the same game:
// given the same frames they move the model alike, to the last digit of every status line.
TEST_F(GameLoopTest, TheWindowLoopMovesTheModelExactlyAsTheHeadlessLoopForTheSameFrames) {
    Engine::OffscreenEnvironment::Prepare();
    const std::vector<std::string> args{"--clock", "2026-01-01T00:00:00Z", "--frame-dt", "0.25", "--frames",
                                        "240",     "--status-every",       "15",         "--status"};

    HeadlessOptions headless = GameOptions(folder / "headless", args);
    std::ostringstream headlessOut;
    ASSERT_EQ(Game::Run::RunGame(headless, headlessOut, err), 0) << err.str();

    HeadlessOptions windowed = GameOptions(folder / "windowed", args);
    windowed.Windowed = true;
    std::ostringstream windowedOut;
    std::ostringstream windowErr;
    if (Game::Run::RunGame(windowed, windowedOut, windowErr) != 0) {
        GTEST_SKIP() << "No window can be made here: " << windowErr.str();
    }

    const std::string lines = headlessOut.str();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 5);
    EXPECT_EQ(windowedOut.str(), lines);
}

// On a chosen clock but in real time, the window's frames move that clock (and so the train) by
// exactly the time they last, as the headless loop's do. The rules simulate whole seconds, so the
// status lines are a second apart.
TEST_F(GameLoopTest, TheWindowLoopMovesAChosenClockByTheTimeItsFramesLast) {
    Engine::OffscreenEnvironment::Prepare();
    // A first start in a window draws the vehicle thumbnails (a second or more of loading bar on a busy
    // machine); this is about the frames of a game that starts as every later start does, from the cache.
    HeadlessOptions first = GameOptions(folder / "first", {"--frame-dt", "0.1", "--frames", "30"});
    first.Windowed = true;
    std::ostringstream firstOut, firstErr;
    if (Game::Run::RunGame(first, firstOut, firstErr) != 0) {
        GTEST_SKIP() << "No window can be made here: " << firstErr.str();
    }
    ASSERT_TRUE(std::filesystem::exists(folder / "cache" / "vehicle-thumbnails.bin"));

    HeadlessOptions options =
        GameOptions(folder, {"--clock", "2026-01-01T00:00:00Z", "--seconds", "3", "--status-every", "1"});
    options.Windowed = true;
    Game::Run::GameSession session(options);
    std::ostringstream windowErr;
    if (Game::Run::RunWindowedLoop(session, options, out, windowErr) != 0) {
        GTEST_SKIP() << "No window can be made here: " << windowErr.str();
    }

    const std::vector<nlohmann::json> lines = StatusLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_GT(lines[0]["distance"], 0.0);
    EXPECT_GT(lines[1]["distance"], lines[0]["distance"]);
    EXPECT_GT(lines[2]["distance"], lines[1]["distance"]);
    ASSERT_NE(session.TestClock(), nullptr);
    const double moved = (session.TestClock()->UtcNow() - Engine::DateTime(2026, 1, 1)).TotalSeconds();
    EXPECT_NEAR(moved, 3.0, 1e-5);
}

// Ending, in either loop, is the player leaving: each document is written once and the store
// commits once, however many parts of the game hear about it.
TEST_F(GameLoopTest, AShutdownSavesEachDocumentOnceAndCommitsTheStoreOnce) {
    for (const bool windowed : {false, true}) {
        SCOPED_TRACE(windowed ? "windowed" : "headless");
        Engine::OffscreenEnvironment::Prepare();
        HeadlessOptions options = GameOptions(folder / (windowed ? "windowed" : "headless"),
                                              {"--clock", "2026-01-01T00:00:00Z", "--frame-dt", "0.5", "--frames", "20"});
        options.Windowed = windowed;
        Game::Run::GameSession session(options);
        log.Clear();
        const int result = windowed ? Game::Run::RunWindowedLoop(session, options, out, err)
                                    : Game::Run::RunHeadlessLoop(session, options, out, err);
        if (windowed && result != 0) {
            GTEST_SKIP() << "No window can be made here: " << err.str();
        }
        ASSERT_EQ(result, 0) << err.str();

        // Ten seconds of play: no autosave yet, so every write is the shutdown's.
        EXPECT_EQ(session.Prefs().Commits(), 1);
        const std::vector<std::string> debugs = log.Debugs();
        EXPECT_EQ(std::count(debugs.begin(), debugs.end(), "TrainData saved!"), 1);
        EXPECT_EQ(std::count(debugs.begin(), debugs.end(), "WarehouseData saved!"), 1);
        Engine::PlayerPrefs reopened(folder / (windowed ? "windowed" : "headless") / "prefs.sqlite");
        EXPECT_TRUE(reopened.HasKey("TRAIN_MODEL"));
        EXPECT_TRUE(reopened.HasKey("WAREHOUSE_MODEL"));
    }
}

// A stop in the first frame, before the game scene is there, still saves what the model holds: a new
// game, or the loaded save as it was (not replaced by a new game); once, with one commit.
TEST_F(GameLoopTest, AStopInTheFirstFrameSavesTheGame) {
    const auto saved = [&]() -> std::optional<std::pair<int, double>> {
        Engine::PlayerPrefs prefs(folder / "prefs.sqlite");
        if (!prefs.HasKey("TRAIN_MODEL") || !prefs.HasKey("WAREHOUSE_MODEL")) {
            return std::nullopt;
        }
        Engine::TestClock clock(Engine::DateTime(2026, 1, 1));
        Game::Model::LoggingModelAnalytics analytics;
        Engine::Random random(1);
        Game::Model::GameModelContext game(Game::Model::GameModelServices{&clock, &prefs, &analytics, &random});
        return std::make_pair(game.TrainModel().Level(), game.WarehouseModel().CurrentDistance());
    };
    log.Clear();
    ASSERT_EQ(Run({"--clock", "2026-01-01T00:00:00Z", "--frame-dt", "0.5", "--frames", "1"}), 0) << err.str();
    const std::vector<std::string> debugs = log.Debugs();
    EXPECT_EQ(std::count(debugs.begin(), debugs.end(), "TrainData saved!"), 1);
    EXPECT_EQ(std::count(debugs.begin(), debugs.end(), "WarehouseData saved!"), 1);
    ASSERT_TRUE(saved().has_value()) << "the new game was not saved";

    // A game played a while, then a start stopped at its first frame: the save is the played game's.
    ASSERT_EQ(Run({"--clock", "2026-01-01T00:00:00Z", "--frame-dt", "0.5", "--frames", "600"}), 0) << err.str();
    const std::optional<std::pair<int, double>> played = saved();
    ASSERT_TRUE(played.has_value());
    ASSERT_GT(played->second, 0.0);
    ASSERT_EQ(Run({"--clock", "2026-01-01T00:05:00Z", "--frame-dt", "0.5", "--frames", "1"}), 0) << err.str();
    EXPECT_EQ(saved(), played);
}

}  // namespace
