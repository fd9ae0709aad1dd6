// `dozeline --screenshot` of the game itself: the real start-up over the player's saved game, offscreen,
// with the saved game left exactly as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/paths.h"
#include "program/commands/dozeline_command.h"
#include "support/captured_log.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

Outcome Dozeline(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = Game::Commands::RunDozeline(args, false, out, err);
    return {code, out.str(), err.str()};
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of the folder with its bytes.
std::vector<std::pair<std::string, std::string>> Snapshot(const fs::path& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        files.emplace_back(entry.path().filename().string(), Contents(entry.path()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A PNG's width and height, from its header.
std::pair<uint32_t, uint32_t> PngSize(const std::string& bytes) {
    const auto be32 = [&](std::size_t at) {
        uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
        }
        return value;
    };
    if (bytes.size() < 24 || bytes.substr(0, 8) != "\x89PNG\r\n\x1a\n") {
        return {0, 0};
    }
    return {be32(16), be32(20)};
}

class GameScreenshot : public ::testing::Test {
protected:
    GameScreenshot() : _folder(fs::temp_directory_path() / ("dozeline-game-shot-" + std::to_string(::getpid()))) {
        fs::remove_all(_folder);
        // The start draws the vehicle thumbnails into the cache folder: this test's own, not the player's.
        Engine::Paths::SetCachePath((_folder / "cache").string());
    }
    ~GameScreenshot() override {
        Engine::Paths::SetCachePath("");
        fs::remove_all(_folder);
    }

    fs::path Data() const { return _folder / "data"; }
    fs::path Picture() const { return _folder / "game.png"; }

private:
    fs::path _folder;
};

TEST_F(GameScreenshot, ShowsTheSavedGameThroughTheRealStartAndLeavesTheSaveAsItWas) {
    CapturedLog log;
    ASSERT_EQ(Dozeline({"--headless", "--frames", "4", "--frame-dt", "1", "--clock", "2026-01-01T00:00:00Z",
                        "--data-dir", Data().string()})
                  .code,
              0);
    const auto saved = Snapshot(Data());
    ASSERT_FALSE(saved.empty());
    const std::string dataPath = Engine::Paths::PersistentDataPath();

    // No --scene: the game.
    const Outcome shot = Dozeline({"--screenshot", Picture().string(), "--size", "64x36", "--frames", "3", "--clock",
                                   "2026-01-02T12:00:00Z", "--data-dir", Data().string()});
    ASSERT_EQ(shot.code, 0) << shot.err;
    EXPECT_EQ(PngSize(Contents(Picture())), (std::pair<uint32_t, uint32_t>{64, 36}));
    bool restored = false;
    bool reachedTheGame = false;
    for (const CapturedLog::Line& line : log.Lines()) {
        restored = restored || line.Text.find("TrainData restored") != std::string::npos;
        reachedTheGame = reachedTheGame || line.Text.find("StateGameSceneLoaded") != std::string::npos;
    }
    EXPECT_TRUE(restored) << "the picture's game did not read the save";
    EXPECT_TRUE(reachedTheGame);

    // The picture played a copy: not a byte of the save changed, and the data folder is the process's own again.
    EXPECT_EQ(Snapshot(Data()), saved);
    EXPECT_EQ(Engine::Paths::PersistentDataPath(), dataPath);
}

// "GameScene" is a new game's world, through the same start-up: the save beside it is neither read nor
// changed, and the few frames asked come after the start-up has reached the game scene.
TEST_F(GameScreenshot, TheGameSceneIsANewGameThroughTheRealStartUp) {
    CapturedLog log;
    ASSERT_EQ(Dozeline({"--headless", "--frames", "4", "--frame-dt", "1", "--clock", "2026-01-01T00:00:00Z",
                        "--data-dir", Data().string()})
                  .code,
              0);
    const auto saved = Snapshot(Data());
    const std::string dataPath = Engine::Paths::PersistentDataPath();
    log.Clear();

    const Outcome shot = Dozeline({"--screenshot", Picture().string(), "--scene", "GameScene", "--size", "64x36",
                                   "--frames", "3", "--data-dir", Data().string()});
    ASSERT_EQ(shot.code, 0) << shot.err;
    EXPECT_EQ(PngSize(Contents(Picture())), (std::pair<uint32_t, uint32_t>{64, 36}));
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
    EXPECT_FALSE(restored) << "the game scene's picture is a new game";
    EXPECT_EQ(Snapshot(Data()), saved);
    EXPECT_EQ(Engine::Paths::PersistentDataPath(), dataPath);
}

TEST_F(GameScreenshot, ANamedDataFolderThatIsNotThereIsAnError) {
    CapturedLog log;
    const Outcome shot = Dozeline({"--screenshot", Picture().string(), "--size", "16x16", "--frames", "1",
                                   "--scene", "Game", "--data-dir", Data().string()});
    EXPECT_EQ(shot.code, 1);
    EXPECT_NE(shot.err.find(Data().string()), std::string::npos) << shot.err;
    EXPECT_FALSE(fs::exists(Data()));
    EXPECT_FALSE(fs::exists(Picture()));
}

}  // namespace
