#include "tools/balance_plot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "engine/core/text_resources.h"
#include "program/commands/tool_commands.h"

namespace {

using Game::Model::BalancePlotSeries;
using Game::Model::kBalancePlotHeight;
using Game::Model::kBalancePlotWidth;

// The first three line colours of the picture, in series order.
constexpr uint32_t kFirst = 0x2f6fb0;
constexpr uint32_t kSecond = 0xd9822b;
constexpr uint32_t kThird = 0x3a9a5b;

struct Found {
    int count = 0;
    int top = kBalancePlotHeight;  // the highest row with the colour, in the level panel
    int bottom = -1;               // the lowest
};

// Pixels of exactly one colour in rows [fromRow, toRow).
Found FindColour(const std::vector<uint8_t>& rgba, uint32_t colour, int fromRow, int toRow) {
    Found found;
    for (int y = fromRow; y < toRow; ++y) {
        for (int x = 0; x < kBalancePlotWidth; ++x) {
            const std::size_t i = 4 * (static_cast<std::size_t>(y) * kBalancePlotWidth + static_cast<std::size_t>(x));
            const auto near = [&](int channel, int shift) {
                return std::abs(static_cast<int>(rgba[i + channel]) - static_cast<int>((colour >> shift) & 0xff)) <= 2;
            };
            if (near(0, 16) && near(1, 8) && near(2, 0)) {
                ++found.count;
                found.top = std::min(found.top, y);
                found.bottom = std::max(found.bottom, y);
            }
        }
    }
    return found;
}

}  // namespace

TEST(BalancePlot, DrawsOneLinePerCadenceWithHigherLevelsHigherUp) {
    // One player climbs to the top level on the first day, the other stays at level 1.
    BalancePlotSeries fast{"every 1 h", {}, {}};
    for (int level = 1; level <= 60; ++level) {
        fast.ReachedDays.push_back((level - 1) / 60.0);
        fast.IncomePerMinute.push_back(100.0 * level * level);
    }
    const BalancePlotSeries slow{"every 99 h", {0.0}, {100.0}};
    const std::vector<uint8_t> rgba = Game::Model::DrawBalancePlot({fast, slow}, 60, 10.0);
    ASSERT_EQ(rgba.size(), 4u * kBalancePlotWidth * kBalancePlotHeight);

    // The level panel is the upper half of the picture.
    const int half = kBalancePlotHeight / 2 + 100;
    const Found fastLevels = FindColour(rgba, kFirst, 0, half);
    const Found slowLevels = FindColour(rgba, kSecond, 0, half);
    ASSERT_GT(fastLevels.count, 500);
    ASSERT_GT(slowLevels.count, 500);
    EXPECT_LT(fastLevels.top, slowLevels.top - 300) << "the top level is drawn near the top of its panel";
    EXPECT_LE(slowLevels.bottom - slowLevels.top, 60) << "level 1 all along, with its legend sample, is flat";

    // Both lines also run through the income panel below; a third colour appears nowhere.
    EXPECT_GT(FindColour(rgba, kFirst, half, kBalancePlotHeight).count, 500);
    EXPECT_GT(FindColour(rgba, kSecond, half, kBalancePlotHeight).count, 500);
    EXPECT_EQ(FindColour(rgba, kThird, 0, kBalancePlotHeight).count, 0);
}

TEST(BalancePlot, CommandWritesThePictureOrSaysWhyNot) {
    Engine::TextResources::SetRoot(DOZELINE_RESOURCE_DIR);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("dozeline-plot-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "pacing.png").string();

    std::ostringstream out, err;
    EXPECT_EQ(Game::Commands::RunBalanceCommand({"--cadences", "2,24", "--days", "2", "--plot", path}, out, err), 0)
        << err.str();
    EXPECT_NE(out.str().find("every 24 h"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("wrote " + path), std::string::npos) << out.str();
    std::ifstream file(path, std::ios::binary);
    std::string head(24, '\0');
    file.read(head.data(), 24);
    ASSERT_TRUE(file) << path;
    EXPECT_EQ(head.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // IHDR: width and height, big-endian, right after the chunk's length and name.
    const auto be32 = [&](std::size_t at) {
        return (static_cast<uint32_t>(static_cast<uint8_t>(head[at])) << 24) |
               (static_cast<uint32_t>(static_cast<uint8_t>(head[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<uint8_t>(head[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<uint8_t>(head[at + 3]));
    };
    EXPECT_EQ(be32(16), static_cast<uint32_t>(kBalancePlotWidth));
    EXPECT_EQ(be32(20), static_cast<uint32_t>(kBalancePlotHeight));

    // Under a file, where no folder can be made: the report still prints, the command fails and says so.
    std::ostringstream out2, err2;
    const std::string nowhere = (folder / "pacing.png" / "pacing.png").string();
    EXPECT_EQ(Game::Commands::RunBalanceCommand({"--days", "1", "--plot", nowhere}, out2, err2), 1);
    EXPECT_NE(out2.str().find("level reached"), std::string::npos) << out2.str();
    EXPECT_EQ(err2.str(), "could not write the plot to " + nowhere + "\n");

    std::filesystem::remove_all(folder);
    Engine::TextResources::SetRoot("");
}
