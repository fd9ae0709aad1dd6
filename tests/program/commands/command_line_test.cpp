// The dozeline command line as a player or a developer types it: every mode's help, every bad value
// refused with a message naming it, and the spellings that have always worked reading what they say.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/time_span.h"
#include "program/commands/dozeline_command.h"
#include "program/commands/game_command.h"
#include "program/commands/showcase_commands.h"
#include "support/captured_log.h"

namespace {

using Args = std::vector<std::string>;

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

Outcome Dozeline(const Args& args, bool hasDisplay = false) {
    std::ostringstream out, err;
    const int code = Game::Commands::RunDozeline(args, hasDisplay, out, err);
    return {code, out.str(), err.str()};
}

// The game's line is read but the game never started: a value wrongly taken must not start a game that
// runs until it is stopped.
Outcome GameLine(const Args& args) {
    std::ostringstream out, err;
    Game::Run::HeadlessOptions options;
    bool headless = false;
    const std::optional<int> exit = Game::Commands::ReadGameOptions(args, options, headless, out, err);
    return {exit.value_or(-1), out.str(), err.str()};
}

bool IsGameLine(const Args& args) {
    return args.empty() || (args[0].rfind("--", 0) == 0 && args[0] != "--screenshot" && args[0] != "--bench-scene" &&
                            args[0] != "--ui-gallery" && args[0] != "--export-assets" && args[0] != "--help");
}

std::string Shown(const Args& args) {
    std::string text;
    for (const std::string& arg : args) {
        text += (text.empty() ? "" : " ") + (arg.empty() ? std::string("''") : arg);
    }
    return text;
}

TEST(CommandLine, EveryModesHelpNamesItsOptionsAndSucceeds) {
    const struct {
        Args args;
        std::vector<std::string> named;
    } cases[] = {
        {{"--help"},
         {"tables", "balance", "notifications", "--export-assets", "--screenshot", "--ui-gallery", "--bench-scene",
          "--headless", "--data-dir", "--frames", "--seconds", "--clock", "--frame-dt", "--status-every", "--status",
          "--until-eof"}},
        {{"-h"}, {"--headless", "--data-dir", "--until-eof"}},
        {{"help"}, {"--headless", "--data-dir", "--until-eof"}},
        {{"--headless", "--frames", "3", "--help"}, {"--headless", "--frame-dt", "--status-every"}},
        {{"tables", "--help"}, {"dozeline tables", "--dir"}},
        {{"balance", "--help"},
         {"dozeline balance", "--hours-between-visits", "--cadences", "--days", "--seed", "--json", "--plot"}},
        {{"notifications", "-h"}, {"dozeline notifications", "--data-dir", "--show-due"}},
        {{"--screenshot", "--help"},
         {"usage: dozeline --screenshot FILE.png [OPTIONS]", "--frames", "--size", "--scene", "--clock", "--frame-dt", "--data-dir",
          "RenderTestScene", "UiTestScene", "BenchScene", "UiGallery"}},
        {{"--screenshot", "shot.png", "--help"}, {"--scene"}},
        {{"--bench-scene", "--help"}, {"dozeline --bench-scene", "--warmup", "--frames", "--size"}},
        {{"--ui-gallery", "--help"}, {"dozeline --ui-gallery", "--seconds"}},
        {{"--export-assets", "--help"}, {"dozeline --export-assets", "DIR"}},
    };
    for (const auto& c : cases) {
        const Outcome run = Dozeline(c.args);
        EXPECT_EQ(run.code, 0) << Shown(c.args);
        EXPECT_EQ(run.err, "") << Shown(c.args);
        for (const std::string& word : c.named) {
            EXPECT_NE(run.out.find(word), std::string::npos) << Shown(c.args) << " does not name " << word << ":\n"
                                                             << run.out;
        }
    }
}

TEST(CommandLine, EveryBadValueIsRefusedByNameWithAPointerToTheHelp) {
    const struct {
        Args args;
        // In the message: the bad value or option, and what was expected where that matters.
        std::vector<std::string> named;
    } cases[] = {
        // The game.
        {{"--fast"}, {"--fast"}},
        {{"--headless", "extra"}, {"extra"}},
        {{"--frames"}, {"--frames needs a value"}},
        {{"--frames", "-1"}, {"--frames", "'-1'", "whole number"}},
        {{"--frames", "1.5"}, {"'1.5'"}},
        {{"--frames", "0x10"}, {"'0x10'"}},
        {{"--seconds", "soon"}, {"--seconds", "'soon'"}},
        {{"--seconds", "-2"}, {"'-2'", "0 or more"}},
        {{"--seconds", "inf"}, {"'inf'"}},
        {{"--frame-dt", "0"}, {"--frame-dt", "'0'", "from 0.000001 to 86400"}},
        {{"--frame-dt", "1e-300"}, {"--frame-dt", "'1e-300'"}},  // rounds to no tick: would never end
        {{"--frame-dt", "1e12"}, {"--frame-dt", "'1e12'"}},
        {{"--frame-dt", "86400.5"}, {"'86400.5'"}},
        {{"--status-every", "0"}, {"--status-every", "'0'"}},
        {{"--clock", "tuesday"}, {"--clock", "'tuesday'", "ISO 8601"}},
        {{"--clock", "2026-13-01"}, {"'2026-13-01'"}},
        {{"--data-dir", ""}, {"--data-dir", "''"}},
        {{"--frames", "3", "--frames", "4"}, {"--frames is given more than once"}},
        // Modes.
        {{"fly"}, {"unknown mode 'fly'"}},
        {{"tables", "--dir"}, {"--dir needs a value"}},
        {{"tables", "--verbose"}, {"--verbose"}},
        {{"tables", "--dir", "a", "--dir", "b"}, {"--dir is given more than once"}},
        {{"tables", "extra"}, {"extra"}},
        {{"balance", "--days"}, {"--days needs a value"}},
        {{"balance", "--days", "0"}, {"--days", "'0'"}},
        {{"balance", "--days", "-3"}, {"'-3'"}},
        {{"balance", "--days", "x"}, {"'x'"}},
        {{"balance", "--days", "2000000"}, {"'2000000'", "at most 1000000"}},
        {{"balance", "--hours-between-visits", "0"}, {"--hours-between-visits", "'0'"}},
        {{"balance", "--seed", "-1"}, {"--seed", "'-1'"}},
        {{"balance", "--seed", "1.5"}, {"'1.5'"}},
        {{"balance", "--verbose"}, {"--verbose"}},
        {{"balance", "extra"}, {"extra"}},
        {{"balance", "--cadences", ""}, {"--cadences", "''"}},
        {{"balance", "--cadences", "2,,8"}, {"'2,,8'", "2,8,24"}},
        {{"balance", "--cadences", "2,8,"}, {"'2,8,'"}},
        {{"balance", "--cadences", "0,2"}, {"'0,2'", "above 0"}},
        {{"balance", "--cadences", "2;8"}, {"'2;8'"}},
        {{"balance", "--cadences", "1,2,3,4,5,6,7,8,9"}, {"'1,2,3,4,5,6,7,8,9'", "1 to 8"}},
        {{"balance", "--cadences", "2,8", "--hours-between-visits", "2"}, {"--hours-between-visits", "--cadences"}},
        {{"balance", "--plot"}, {"--plot needs a value"}},
        {{"balance", "--plot", ""}, {"--plot", "''"}},
        {{"balance", "--plot", "pacing.jpg"}, {"'pacing.jpg'", ".png"}},
        {{"notifications", "--data-dir"}, {"--data-dir needs a value"}},
        {{"notifications", "--bogus"}, {"--bogus"}},
        {{"notifications", "--data-dir", "a", "--data-dir", "b"}, {"more than once"}},
        {{"--export-assets"}, {"--export-assets needs a value"}},
        {{"--export-assets", "a", "bonus"}, {"bonus"}},
        // The screenshot.
        {{"--screenshot"}, {"--screenshot needs a value"}},
        {{"--screenshot", "shot.jpg"}, {"--screenshot", "'shot.jpg'", ".png"}},
        {{"--screenshot", ".png"}, {"'.png'"}},
        {{"--screenshot", "a.png", "--frames", "0"}, {"--frames", "'0'", "from 1"}},
        {{"--screenshot", "a.png", "--frames", "-2"}, {"'-2'"}},
        {{"--screenshot", "a.png", "--size", "640"}, {"--size", "'640'", "WIDTHxHEIGHT"}},
        {{"--screenshot", "a.png", "--size", "0x10"}, {"'0x10'"}},
        {{"--screenshot", "a.png", "--size", "99999x10"}, {"'99999x10'", "8192"}},
        {{"--screenshot", "a.png", "--clock", "yesterday"}, {"--clock", "'yesterday'"}},
        {{"--screenshot", "a.png", "--colour", "red"}, {"--colour"}},
        {{"--screenshot", "a.png", "--scene", "Moon"},
         {"--scene", "'Moon'", "RenderTestScene", "UiTestScene", "BenchScene", "UiGallery", "GameScene", "Game"}},
        {{"--screenshot", "a.png", "--input", "drag 1 10,10 3"}, {"--input", "'drag 1 10,10 3'", "drag ID X,Y X,Y FRAMES"}},
        // The benchmark and the gallery.
        {{"--bench-scene", "--frames"}, {"--frames needs a value"}},
        {{"--bench-scene", "--frames", "0"}, {"'0'"}},
        {{"--bench-scene", "--frames", "12abc"}, {"'12abc'"}},
        {{"--bench-scene", "--frames", ""}, {"''"}},
        {{"--bench-scene", "--frames", "99999999999"}, {"'99999999999'", "10000000"}},
        {{"--bench-scene", "--warmup", "-1"}, {"--warmup", "'-1'"}},
        {{"--bench-scene", "--warmup", "1.5"}, {"'1.5'"}},
        {{"--bench-scene", "--size", "1280x"}, {"'1280x'"}},
        {{"--bench-scene", "--size", "1280X720"}, {"'1280X720'"}},
        {{"--bench-scene", "x720"}, {"x720"}},
        {{"--bench-scene", "--fps", "60"}, {"--fps"}},
        {{"--bench-scene", "--frames", "10", "--vsync"}, {"--vsync"}},
        {{"--ui-gallery", "--seconds"}, {"--seconds needs a value"}},
        {{"--ui-gallery", "--seconds", "0"}, {"'0'", "above 0"}},
        {{"--ui-gallery", "--seconds", "2x"}, {"'2x'"}},
        {{"--ui-gallery", "--fullscreen"}, {"--fullscreen"}},
    };
    for (const auto& c : cases) {
        const Outcome run = IsGameLine(c.args) ? GameLine(c.args) : Dozeline(c.args, true);
        EXPECT_EQ(run.code, 2) << Shown(c.args) << ": " << run.err;
        for (const std::string& word : c.named) {
            EXPECT_NE(run.err.find(word), std::string::npos) << Shown(c.args) << " does not name " << word << ":\n"
                                                             << run.err;
        }
        EXPECT_NE(run.err.find("--help'"), std::string::npos) << Shown(c.args) << ":\n" << run.err;
        EXPECT_EQ(run.out, "") << Shown(c.args);
    }
}

TEST(CommandLine, TheGalleryWithoutADisplaySaysHowToSeeItOffscreen) {
    for (const Args& args : {Args{"--ui-gallery"}, Args{"--ui-gallery", "--seconds", "3"}}) {
        const Outcome run = Dozeline(args, false);
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find("needs a display"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("--screenshot gallery.png --scene UiGallery"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST(CommandLine, ADataFolderThatCannotBeMadeOrWrittenStopsTheGameBeforeItStarts) {
    CapturedLog log;
    // A file where a folder should be: nothing can be made under it, not even by root.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("dozeline-not-a-folder-" + std::to_string(::getpid()));
    std::ofstream(file) << "x";
    for (const std::string& folder : {file.string(), (file / "data").string(), std::string("/proc/dozeline-data")}) {
        const Outcome run = Dozeline({"--headless", "--frames", "1", "--data-dir", folder});
        EXPECT_EQ(run.code, 1) << folder << ": " << run.err;
        EXPECT_NE(run.err.find("data folder " + folder), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    std::filesystem::remove(file);
}

TEST(CommandLine, TheGameReadsEveryOption) {
    std::string error;
    const auto options = Game::Commands::ParseGameOptions(
        {"--headless", "--data-dir", "/tmp/x", "--frames", "12", "--seconds", "2.5", "--clock",
         "2026-01-01T09:00:00+09:00", "--frame-dt", "0.25", "--status-every", "60", "--status", "--until-eof"},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->DataDir, "/tmp/x");
    EXPECT_EQ(options->Frames, 12);
    EXPECT_EQ(options->Seconds, 2.5);
    EXPECT_EQ(options->Clock, Engine::DateTime(2026, 1, 1, 0, 0, 0));
    EXPECT_EQ(options->ClockLocalOffset, Engine::TimeSpan(9, 0, 0));
    EXPECT_EQ(options->FrameDt, 0.25);
    EXPECT_EQ(options->StatusEvery, 60.0);
    EXPECT_TRUE(options->Status);
    EXPECT_TRUE(options->UntilEof);

    const auto utc = Game::Commands::ParseGameOptions({"--clock", "2026-01-01T00:00:00Z", "--frames=0"}, error);
    ASSERT_TRUE(utc) << error;
    EXPECT_EQ(utc->ClockLocalOffset, Engine::TimeSpan::Zero());
    EXPECT_EQ(utc->Frames, 0);

    // The shortest and the longest frame: a microsecond (ten clock ticks) and a day.
    for (const double seconds : {1e-6, 86400.0}) {
        const auto ends = Game::Commands::ParseGameOptions({"--frame-dt", fmt::format("{}", seconds)}, error);
        ASSERT_TRUE(ends) << error;
        EXPECT_EQ(ends->FrameDt, seconds);
    }
}

TEST(CommandLine, TheScreenshotAndTheBenchmarkReadEveryOption) {
    std::ostringstream out, err;
    Engine::ScreenshotOptions shot;
    std::string dataDir;
    ASSERT_FALSE(Game::Commands::ReadScreenshotOptions({"--screenshot", "out.PNG", "--frames", "5", "--size", "320x200",
                                                        "--clock", "2026-03-01T12:30:00+01:00", "--scene", "UiGallery",
                                                        "--frame-dt", "0.5", "--data-dir", "/tmp/x", "--input",
                                                        "wheel 10,10 2"},
                                                       shot, dataDir, out, err))
        << err.str();
    EXPECT_EQ(shot.file, "out.PNG");
    EXPECT_EQ(shot.frames, 5);
    EXPECT_EQ(shot.width, 320);
    EXPECT_EQ(shot.height, 200);
    EXPECT_EQ(shot.clock, Engine::DateTime(2026, 3, 1, 11, 30, 0));
    EXPECT_EQ(shot.clockLocalOffset, Engine::TimeSpan(1, 0, 0));
    EXPECT_EQ(shot.frameStep, 0.5);
    EXPECT_EQ(shot.scene, "UiGallery");
    EXPECT_EQ(shot.input, "wheel 10,10 2");
    EXPECT_EQ(dataDir, "/tmp/x");

    Engine::ScreenshotOptions defaults;
    std::string noDataDir;
    ASSERT_FALSE(Game::Commands::ReadScreenshotOptions({"--screenshot", "a.png"}, defaults, noDataDir, out, err))
        << err.str();
    EXPECT_EQ(defaults.scene, "Game");  // the game itself unless a scene is named
    EXPECT_EQ(noDataDir, "");
    EXPECT_EQ(defaults.frames, 10);
    EXPECT_EQ(defaults.frameStep, 1.0 / 60.0);
    EXPECT_FALSE(defaults.clock);

    Engine::BenchOptions bench;
    ASSERT_FALSE(Game::Commands::ReadBenchOptions({}, bench, out, err)) << err.str();
    EXPECT_EQ(bench.warmup, 60);
    EXPECT_EQ(bench.frames, 600);
    EXPECT_EQ(bench.width, 1280);
    EXPECT_EQ(bench.height, 720);
    ASSERT_FALSE(
        Game::Commands::ReadBenchOptions({"--size", "640x360", "--frames", "7", "--warmup", "0"}, bench, out, err))
        << err.str();
    EXPECT_EQ(bench.warmup, 0);
    EXPECT_EQ(bench.frames, 7);
    EXPECT_EQ(bench.width, 640);
    EXPECT_EQ(bench.height, 360);
    EXPECT_EQ(out.str(), "");
}

TEST(CommandLine, TheToolsRunWithTheSpellingsTheyHaveAlwaysTaken) {
    const std::string fixtures = std::string(DOZELINE_TEST_DATA_DIR) + "/definitions/fixtures/queries";
    const Outcome tables = Dozeline({"tables", "--dir", fixtures});
    EXPECT_EQ(tables.code, 0) << tables.err;
    EXPECT_NE(tables.out.find("7 of 7 tables loaded"), std::string::npos) << tables.out;

    const Outcome broken = Dozeline({"tables", "--dir=" + std::string(DOZELINE_TEST_DATA_DIR) + "/definitions/fixtures/broken"});
    EXPECT_EQ(broken.code, 1);

    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("dozeline-no-notes-" + std::to_string(::getpid()));
    // A folder that is not there is a mistyped name: an error, and listing does not make the folder.
    const Outcome missing = Dozeline({"notifications", "--data-dir", empty.string()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find(empty.string() + " does not exist"), std::string::npos) << missing.err;
    EXPECT_FALSE(std::filesystem::exists(empty));
    // A folder without a store has nothing scheduled.
    std::filesystem::create_directories(empty);
    const Outcome notes = Dozeline({"notifications", "--data-dir", empty.string()});
    std::filesystem::remove_all(empty);
    EXPECT_EQ(notes.code, 0) << notes.err;
    EXPECT_EQ(notes.out, "No notifications scheduled.\n");
}

}  // namespace
