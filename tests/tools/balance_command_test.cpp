#include "program/commands/tool_commands.h"

#include <gtest/gtest.h>

#include <map>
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

CommandRun Balance(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = Game::Commands::RunBalanceCommand(args, out, err);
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

std::string HoursText(double hours) {
    std::ostringstream text;
    text << hours;
    return text.str();
}

class BalanceCommand : public ::testing::Test {
protected:
    BalanceCommand() { Engine::TextResources::SetRoot(DOZELINE_RESOURCE_DIR); }
    ~BalanceCommand() override { Engine::TextResources::SetRoot(""); }
};

}  // namespace

TEST_F(BalanceCommand, TwoDaysOnTheShippedTablesClimbLevelByLevelAndPowerUpEarly) {
    const CommandRun run = Balance({"--days", "2", "--json"});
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

// The pacing the shipped tables are tuned for, played by the model player at the visit cadences we
// balance for, in the one command that shows them side by side. Times are upper bounds.
TEST_F(BalanceCommand, ShippedTablesMeetThePacingTargetsAtEveryCadence) {
    const CommandRun run = Balance({"--cadences", "2,8,24", "--json"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::map<double, std::vector<nlohmann::json>> levels;  // by hours between visits
    for (const nlohmann::json& cadence : JsonLines(run.out)) {
        levels[cadence["hours_between_visits"].get<double>()] = cadence["levels"].get<std::vector<nlohmann::json>>();
    }
    ASSERT_EQ(levels.size(), 3u) << run.out;

    struct Target {
        double hoursBetweenVisits;
        int level;
        double withinDays;
    };
    for (const Target& target : {Target{2, 2, 15.0 / 1440}, Target{2, 5, 4.0 / 24}, Target{2, 10, 3.0},
                                 Target{2, 25, 30.0}, Target{8, 25, 45.0}, Target{24, 20, 60.0}}) {
        const std::vector<nlohmann::json>& rows = levels[target.hoursBetweenVisits];
        ASSERT_GE(static_cast<int>(rows.size()), target.level)
            << "level " << target.level << " never reached visiting every " << target.hoursBetweenVisits << " h";
        const nlohmann::json& row = rows[static_cast<std::size_t>(target.level - 1)];
        EXPECT_EQ(row["level"].get<int>(), target.level);
        EXPECT_LE(row["reached_after_seconds"].get<double>(), target.withinDays * 86400.0)
            << "level " << target.level << " visiting every " << target.hoursBetweenVisits << " h";
    }

    for (const auto& [hours, rows] : levels) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int level = rows[i]["level"].get<int>();
            // A full repair on the train the player holds, before upgrades: about half an hour at first,
            // then long enough for the working day and the night.
            const double run = rows[i]["fresh_run_minutes"].get<double>();
            const double atLeast = level >= 30 ? 8 * 60.0 : level >= 20 ? 6 * 60.0 : level >= 10 ? 2 * 60.0 : 25.0;
            EXPECT_GE(run, atLeast) << "level " << level << " visiting every " << hours << " h";
            if (level == 1) {
                EXPECT_LE(run, 40.0) << "visiting every " << hours << " h";
            }
            if (i == 0) {
                continue;
            }
            // Upgrades are lost at a power-up: the new level with none must earn at least what the old
            // one earned with all the player bought, and so must the level on average.
            EXPECT_GE(rows[i]["income_at_start"].get<int>(), rows[i - 1]["income_at_end"].get<int>())
                << "power-up to level " << level << " visiting every " << hours << " h";
            EXPECT_GE(rows[i]["income_per_minute"].get<double>(), rows[i - 1]["income_per_minute"].get<double>())
                << "power-up to level " << level << " visiting every " << hours << " h";
        }
    }

    // The two-hour visitor reaches the top after two to four months, and the top level earns at least a
    // thousand times what the first does.
    const std::vector<nlohmann::json>& rows = levels[2];
    ASSERT_EQ(rows.size(), 60u);
    const double topReached = rows.back()["reached_after_seconds"].get<double>() / 86400.0;
    EXPECT_GE(topReached, 60.0);
    EXPECT_LE(topReached, 120.0);
    EXPECT_GE(rows.back()["income_per_minute"].get<double>(), 1000.0 * rows.front()["income_per_minute"].get<double>());
}

// The cadence view plays exactly the games the one-cadence report plays, and its table reads off them.
TEST_F(BalanceCommand, CadencesShowTheSameGamesSideBySide) {
    const CommandRun cadences = Balance({"--cadences", "2,24", "--days", "3", "--seed", "5", "--json"});
    ASSERT_EQ(cadences.code, 0) << cadences.err;
    const std::vector<nlohmann::json> lines = JsonLines(cadences.out);
    ASSERT_EQ(lines.size(), 2u);
    for (const nlohmann::json& line : lines) {
        const double hours = line["hours_between_visits"].get<double>();
        const CommandRun single =
            Balance({"--hours-between-visits", HoursText(hours), "--days", "3", "--seed", "5", "--json"});
        ASSERT_EQ(single.code, 0);
        const std::vector<nlohmann::json> rows = JsonLines(single.out);
        const std::vector<nlohmann::json> levels = line["levels"].get<std::vector<nlohmann::json>>();
        ASSERT_EQ(levels.size(), rows.size()) << hours;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(levels[i]["reached_after_seconds"], rows[i]["reached_after_seconds"]) << hours;
            EXPECT_EQ(levels[i]["income_per_minute"], rows[i]["income_per_minute"]) << hours;
        }
        // Level by day: the checkpoints up to the last day, each the level reached by then.
        const std::vector<nlohmann::json> byDay = line["level_by_day"].get<std::vector<nlohmann::json>>();
        ASSERT_FALSE(byDay.empty());
        EXPECT_EQ(byDay.front()["after_seconds"].get<double>(), 15 * 60.0);
        EXPECT_EQ(byDay.back()["after_seconds"].get<double>(), 3 * 86400.0);
        for (const nlohmann::json& checkpoint : byDay) {
            int expected = 0;
            for (const nlohmann::json& row : rows) {
                if (row["reached_after_seconds"].get<double>() <= checkpoint["after_seconds"].get<double>()) {
                    expected = row["level"].get<int>();
                }
            }
            EXPECT_EQ(checkpoint["level"].get<int>(), expected) << checkpoint;
        }
    }

    const CommandRun table = Balance({"--cadences", "2,24", "--days", "3", "--seed", "5"});
    ASSERT_EQ(table.code, 0);
    std::istringstream text(table.out);
    std::vector<std::string> rows;
    for (std::string row; std::getline(text, row);) {
        rows.push_back(row);
    }
    ASSERT_GE(rows.size(), 5u) << table.out;
    EXPECT_NE(rows[1].find("every 2 h"), std::string::npos) << rows[1];
    EXPECT_NE(rows[1].find("every 24 h"), std::string::npos) << rows[1];
    EXPECT_EQ(rows[2].substr(0, 9), "   15 min");
    EXPECT_EQ(rows[rows.size() - 2].substr(0, 9), "      3 d");
    EXPECT_EQ(rows.back().substr(0, 9), " top (60)");
    // Three days are far from the top: no cadence gets there.
    EXPECT_EQ(rows.back().find_first_not_of(" -", 9), std::string::npos) << rows.back();
}

TEST_F(BalanceCommand, TheSameSeedPlaysTheSameGameAndTheVisitsPaceIt) {
    const CommandRun first = Balance({"--days", "2", "--seed", "7", "--json"});
    const CommandRun again = Balance({"--days", "2", "--seed", "7", "--json"});
    ASSERT_EQ(first.code, 0);
    EXPECT_EQ(first.out, again.out);  // nothing but the seed and the test clock decides the game

    // A player who looks in rarely leaves the train broken down for longer, and gets less far.
    const CommandRun rarely =
        Balance({"--days", "2", "--seed", "7", "--hours-between-visits", "12", "--json"});
    ASSERT_EQ(rarely.code, 0);
    EXPECT_LT(JsonLines(rarely.out).size(), JsonLines(first.out).size());
}

TEST_F(BalanceCommand, TableShowsOneRowPerLevelReached) {
    const CommandRun run = Balance({"--days", "1"});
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
