#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/captured_log.h"
#include "definitions/definition_file_parser.h"
#include "definitions/definitions.h"

using Game::Model::DefinitionFileParser;
using Game::Model::Definitions;
using Game::Model::LocomotiveAssetDefinition;
using Game::Model::MainDefinition;

namespace {

// A source that serves one table's text under its name, as a resource would.
Definitions::TextSource OneTable(const std::string& name, const std::string& text) {
    return [name, text](const std::string& fileName) -> std::optional<std::string> {
        if (fileName == name) {
            return text;
        }
        return std::nullopt;
    };
}

std::optional<std::vector<MainDefinition>> LoadMain(const std::string& text) {
    return Definitions::LoadDefinitionFile<MainDefinition>("main", OneTable("main", text));
}

struct LevelPowerSpeed {
    int Level, Power, Speed;
    bool operator==(const LevelPowerSpeed&) const = default;
};

std::vector<LevelPowerSpeed> Rows(const std::vector<MainDefinition>& records) {
    std::vector<LevelPowerSpeed> rows;
    for (const MainDefinition& r : records) {
        rows.push_back({r.Level, r.Power, r.Speed});
    }
    return rows;
}

}  // namespace

TEST(DefinitionFileParser, MapsHeaderNamesIgnoringCommentsAndWhiteSpace) {
    struct Case {
        const char* header;
        std::vector<std::pair<std::string, std::size_t>> columns;
    };
    const Case cases[] = {
        {"Level , Power,# note,Speed", {{"Level", 0}, {"Power", 1}, {"Speed", 3}}},
        {"Power Range Min,\tId ", {{"PowerRangeMin", 0}, {"Id", 1}}},
        {"Level,Power,Power", {{"Level", 0}, {"Power", 2}}},  // the later column takes over
        {"  #Level,Power", {{"Power", 1}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::size_t>> columns;
        for (const DefinitionFileParser::Column& column : DefinitionFileParser::MapHeader(c.header)) {
            columns.emplace_back(column.Name, column.Position);
        }
        EXPECT_EQ(columns, c.columns) << "header: " << c.header;
    }
}

TEST(DefinitionFileParser, IntegersAllowSignsAndSurroundingWhiteSpaceOnly) {
    const std::map<std::string, std::optional<int>> cases{
        {"42", 42},
        {" 7 ", 7},
        {"\t-3", -3},
        {"+4", 4},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {"12x", std::nullopt},
        {"1 2", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const auto& [cell, expected] : cases) {
        EXPECT_EQ(DefinitionFileParser::ParseInteger(cell), expected) << "cell: \"" << cell << "\"";
    }
}

TEST(DefinitionFile, RowsFillTheFieldsTheirColumnsName) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<LevelPowerSpeed> rows;
        std::size_t warnings;
    };
    const Case cases[] = {
        {"comment column skipped", "Level , Power,# note,Speed\n1,2,abc,3\n", {{1, 2, 3}}, 0},
        {"names ignore case", "level,POWER\n4,5\n", {{4, 5, 0}}, 0},
        {"short row keeps defaults", "Level,Power,Speed\n3,5\n", {{3, 5, 0}}, 1},
        {"trailing blank line", "Level,Power\n1,2\n\n", {{1, 2, 0}}, 2},
        {"blank line inside", "Level\n1\n\n2\n", {{1, 0, 0}, {2, 0, 0}}, 1},
        {"CR LF and CR", "Level,Power\r\n1,2\r\n3,4\r5,6", {{1, 2, 0}, {3, 4, 0}, {5, 6, 0}}, 0},
        {"white space around integers", "Level,Power\n 7 ,\t8\n", {{7, 8, 0}}, 0},
        {"quoted integer", "Level,Power\n\"9\",1\n", {{9, 1, 0}}, 0},
        {"duplicate column", "Level,Power,Power\n1,2,3\n", {{1, 3, 0}}, 0},
        {"extra cells ignored", "Level\n1,2,3\n", {{1, 0, 0}}, 0},
        {"unknown column only", "Colour,Level\nred,1\nblue\n", {{1, 0, 0}}, 1},
        {"header only", "Level,Power\n", {}, 0},
        {"byte order mark", "\xEF\xBB\xBFLevel\n5\n", {{5, 0, 0}}, 0},
    };
    for (const Case& c : cases) {
        CapturedLog log;
        const auto records = LoadMain(c.text);
        ASSERT_TRUE(records.has_value()) << c.what;
        EXPECT_EQ(Rows(*records), c.rows) << c.what;
        EXPECT_EQ(log.Warnings().size(), c.warnings) << c.what;
        EXPECT_TRUE(log.Errors().empty()) << c.what;
        EXPECT_EQ(log.Debugs(), std::vector<std::string>{"Definition file main loaded!"}) << c.what;
    }
}

TEST(DefinitionFile, ShortLineWarningQuotesTheWholeLine) {
    CapturedLog log;
    LoadMain("Level,Power,Speed\n3,5\n");
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(log.Warnings()[0],
              "Definition file main, line 2: \"3,5\" has not enough fields for column Speed!");
}

TEST(DefinitionFile, TextFieldsKeepTheCellExactly) {
    CapturedLog log;
    const auto models = Definitions::LoadDefinitionFile<LocomotiveAssetDefinition>(
        "locomotive_assets",
        OneTable("locomotive_assets",
                 "Id,Name,Asset Name,Power Range Min,powerrangemax\n14, Big Boy ,\"loco,big\",2,4\n"));
    ASSERT_TRUE(models.has_value());
    ASSERT_EQ(models->size(), 1u);
    const LocomotiveAssetDefinition& model = models->front();
    EXPECT_EQ(model.Id, 14);
    EXPECT_EQ(model.Name, " Big Boy ");
    EXPECT_EQ(model.AssetName, "loco,big");
    EXPECT_EQ(model.PowerRangeMin, 2);
    EXPECT_EQ(model.PowerRangeMax, 4);
    EXPECT_EQ(model.Era, 0);
}

TEST(DefinitionFile, BadIntegerCellsFailTheWholeTable) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"Level,Power,Speed\n1,2,3\n3,,7\n", "line 3, column Power: \"\" is not a 32-bit integer"},
        {"Level,Power\n1,abc\n", "line 2, column Power: \"abc\" is not a 32-bit integer"},
        {"Level,Power\n1,12x\n", "line 2, column Power: \"12x\" is not a 32-bit integer"},
        {"Level,Power\n1, \n", "line 2, column Power: \" \" is not a 32-bit integer"},
        {"Level\n2147483648\n", "line 2, column Level: \"2147483648\" is not a 32-bit integer"},
        {"", "the file is empty"},
    };
    for (const Case& c : cases) {
        CapturedLog log;
        EXPECT_FALSE(LoadMain(c.text).has_value()) << c.text;
        EXPECT_EQ(log.Errors(),
                  std::vector<std::string>{"Can't load definition file main! error=" + c.error});
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_EQ(log.Lines().back().Text, "Definition file main loaded!");  // written after failures too
    }
}

TEST(DefinitionFile, MissingResourceFailsAndStillLogsTheLoadedLine) {
    CapturedLog log;
    EXPECT_FALSE(Definitions::LoadDefinitionFile<MainDefinition>("main", OneTable("other", "Level\n1\n")));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].Type, Engine::LogType::Error);
    EXPECT_EQ(log.Lines()[0].Text, "Can't load definition file main! error=the resource was not found");
    EXPECT_EQ(log.Lines()[1].Type, Engine::LogType::Log);
    EXPECT_EQ(log.Lines()[1].Text, "Definition file main loaded!");
}
