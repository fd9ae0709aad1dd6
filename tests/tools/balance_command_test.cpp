#include "tools/balance_command.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/text_resources.h"

namespace {

struct CommandRun {
    int code;
    std::string out;
    std::string err;
};

using Options = Game::Model::BalanceOptions;

CommandRun Balance(const Options& options) {
    std::ostringstream out, err;
    const int code = Game::Model::RunBalance(options, out, err);
    return {code, out.str(), err.str()};
}

std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        rows.push_back(
            nlohmann::json::parse(line));  // throws, and fails the test, on a line that is not JSON
    }
    return rows;
}

class BalanceCommand : public ::testing::Test {
protected:
    BalanceCommand() { Engine::TextResources::SetRoot(DOZELINE_RESOURCE_DIR); }
    ~BalanceCommand() override { Engine::TextResources::SetRoot(""); }
};

}  // namespace

TEST_F(BalanceCommand, TwoDaysOnTheShippedTablesClimbLevelByLevelAndPowerUpEarly) {
    const CommandRun run = Balance({.Days = 2, .Json = true});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");  // the model logged no warning or error

    const std::vector<nlohmann::json> rows = JsonLines(run.out);
    ASSERT_GE(rows.size(), 3u) << run.out;
    double previousReached = -1.0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const nlohmann::json& row = rows[i];
        ASSERT_TRUE(row.is_object());
        ASSERT_TRUE(row["level"].is_number_integer()) << row;
        ASSERT_TRUE(row["reached_after_seconds"].is_number()) << row;
        EXPECT_EQ(row["level"].get<int>(), static_cast<int>(i) + 1) << row;
        const double reached = row["reached_after_seconds"].get<double>();
        EXPECT_GT(reached, previousReached) << row;
        EXPECT_LE(reached, 2 * 86400.0) << row;
        previousReached = reached;
        for (const char* key : {"income_per_minute", "wagon_crate_price", "locomotive_container_price"}) {
            ASSERT_TRUE(row[key].is_number()) << key;
            EXPECT_GT(row[key].get<double>(), 0.0) << key << " " << row;
        }
        for (const char* key : {"upgrades", "crates", "containers"}) {
            ASSERT_TRUE(row[key].is_number_integer()) << key;
            EXPECT_GE(row[key].get<int>(), 0) << key;
        }
        // Every level but the one the run ended at was played to its power-up.
        EXPECT_EQ(row["finished"].get<bool>(), i + 1 < rows.size()) << row;
    }
    EXPECT_EQ(rows[0]["reached_after_seconds"].get<double>(), 0.0);
    EXPECT_LE(rows[1]["reached_after_seconds"].get<double>(), 15 * 60.0);
    // The player spends: some upgrade is bought on the first levels.
    EXPECT_GT(rows[0]["upgrades"].get<int>(), 0);
}

TEST_F(BalanceCommand, TheSameSeedPlaysTheSameGameAndTheVisitsPaceIt) {
    const CommandRun first = Balance({.Days = 2, .Seed = 7, .Json = true});
    const CommandRun again = Balance({.Days = 2, .Seed = 7, .Json = true});
    ASSERT_EQ(first.code, 0);
    EXPECT_EQ(first.out, again.out);  // nothing but the seed and the test clock decides the game

    // A player who looks in rarely leaves the train broken down for longer, and gets less far.
    const CommandRun rarely =
        Balance({.HoursBetweenVisits = 12, .Days = 2, .Seed = 7, .Json = true});
    ASSERT_EQ(rarely.code, 0);
    EXPECT_LT(JsonLines(rarely.out).size(), JsonLines(first.out).size());
}

TEST_F(BalanceCommand, TableShowsOneRowPerLevelReached) {
    const CommandRun run = Balance({.Days = 1});
    ASSERT_EQ(run.code, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<std::string> text;
    for (std::string line; std::getline(lines, line);) {
        text.push_back(line);
    }
    ASSERT_GE(text.size(), 6u) << run.out;
    EXPECT_NE(text[0].find("visit every 2 h, for 1 days"), std::string::npos) << text[0];
    EXPECT_NE(text[1].find("level"), std::string::npos);
    EXPECT_NE(text[1].find("reached"), std::string::npos);
    // Then the rows, level 1 first, and the summary naming the last level.
    EXPECT_EQ(text[3].substr(0, 5), "    1");
    EXPECT_EQ(text[4].substr(0, 5), "    2");
    const std::size_t levels = text.size() - 4;
    EXPECT_EQ(text.back().rfind("level " + std::to_string(levels) + " of ", 0), 0u) << text.back();
}
