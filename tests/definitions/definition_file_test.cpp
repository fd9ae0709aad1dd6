/*
 * Turns small table texts into records and checks both the records and what the log says. Header
 * mapping and integer parsing are called directly; the other tests hand a text to the loader
 * through a source function, which answers a table name with its text or with nothing. A line too
 * short for its header costs warnings, while a bad integer, a missing column or a table without
 * rows refuses the whole table. The last test loads seven tables together and looks for
 * contradictions in them. A CapturedLog has to exist before the load it is to record.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <span>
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
    // Both strings are captured by value, because the function is called after OneTable has
    // returned and its arguments may have been temporaries. Another name gives no text, which the
    // loader reports as a resource not found.
    return [name, text](const std::string& fileName) -> std::optional<std::string> {
        if (fileName == name) {
            return text;
        }
        return std::nullopt;
    };
}

// A small record of three fields, so that each case's header stays short; the loader is the same for
// every record type.
struct LevelPowerSpeed {
    // The zeros stay where a line has no cell for a column: "3,5" gives {3, 5, 0}.
    int Level = 0, Power = 0, Speed = 0;
    bool operator==(const LevelPowerSpeed&) const = default;

    // Ties each header name to the member it fills. The array is static, so the span stays valid
    // after the call.
    static std::span<const Game::Model::FieldBinding<LevelPowerSpeed>> Fields() {
        using Game::Model::IntBinding;
        static constexpr std::array kFields{IntBinding("Level", &LevelPowerSpeed::Level),
                                            IntBinding("Power", &LevelPowerSpeed::Power),
                                            IntBinding("Speed", &LevelPowerSpeed::Speed)};
        return kFields;
    }
};

std::optional<std::vector<LevelPowerSpeed>> LoadMain(const std::string& text) {
    return Definitions::LoadDefinitionFile<LevelPowerSpeed>("main", OneTable("main", text));
}

const std::vector<LevelPowerSpeed>& Rows(const std::vector<LevelPowerSpeed>& records) {
    return records;
}

}  // namespace

TEST(DefinitionFileParser, MapsHeaderNamesIgnoringCommentsAndWhiteSpace) {
    struct Case {
        const char* header;
        std::vector<std::pair<std::string, std::size_t>> columns;
    };
    // White space is dropped inside names too, so "Power Range Min" becomes PowerRangeMin. A name
    // that starts with # after its white space is left out but still takes up a position, which is
    // why Speed is at 3.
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
    // The cell has to be a number from end to end: "12x" and "1 2" are refused, not read as 12 and
    // 1, and a number out of range is refused, not clamped. The lowest int is written as
    // -2147483647 - 1 because 2147483648 by itself doesn't fit an int.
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
    // Warnings are counted per missing cell, not per line: a blank line lacks all three columns
    // and gives 3. A line with no cell for a known field adds no record, as the blank lines and
    // "blue" show. With Power twice, 1,2,3,4 gives Power 3 from the later column and Speed 4. A
    // byte order mark has to be removed first, or the first name would not be Level.
    const Case cases[] = {
        {"comment column skipped", "Level , Power,# note,Speed\n1,2,abc,3\n", {{1, 2, 3}}, 0},
        {"names ignore case", "level,POWER,speed\n4,5,6\n", {{4, 5, 6}}, 0},
        {"short row keeps defaults", "Level,Power,Speed\n3,5\n", {{3, 5, 0}}, 1},
        {"trailing blank line", "Level,Power,Speed\n1,2,3\n\n", {{1, 2, 3}}, 3},
        {"blank line inside", "Level,Power,Speed\n1,0,0\n\n2,0,0\n", {{1, 0, 0}, {2, 0, 0}}, 3},
        {"CR LF and CR", "Level,Power,Speed\r\n1,2,0\r\n3,4,0\r5,6,0",
         {{1, 2, 0}, {3, 4, 0}, {5, 6, 0}}, 0},
        {"white space around integers", "Level,Power,Speed\n 7 ,\t8,9\n", {{7, 8, 9}}, 0},
        {"quoted integer", "Level,Power,Speed\n\"9\",1,2\n", {{9, 1, 2}}, 0},
        {"duplicate column", "Level,Power,Power,Speed\n1,2,3,4\n", {{1, 3, 4}}, 0},
        {"extra cells ignored", "Level,Power,Speed\n1,2,3,4,5\n", {{1, 2, 3}}, 0},
        {"unknown column", "Colour,Level,Power,Speed\nred,1,2,3\nblue\n", {{1, 2, 3}}, 3},
        {"byte order mark", "\xEF\xBB\xBFLevel,Power,Speed\n5,6,7\n", {{5, 6, 7}}, 0},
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

TEST(DefinitionFile, ShortLinesUnderAWideHeaderWarnAFewTimesAndCountTheRest) {
    // 200 columns no line has, over 200 lines: 40,000 missing fields from a table of 3 KB.
    std::string text = "Level,Power,Speed";
    // Columns that no field uses count as missing too: each line has 3 cells for 203 columns, so
    // it lacks 200.
    for (int c = 0; c < 200; ++c) {
        text += ",Extra" + std::to_string(c);
    }
    text += "\n";
    for (int n = 0; n < 200; ++n) {
        text += std::to_string(n + 1) + ",2,3\n";
    }
    CapturedLog log;
    const auto rows = LoadMain(text);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 200u);
    EXPECT_EQ(rows->back(), (LevelPowerSpeed{200, 2, 3}));
    const std::vector<std::string> warnings = log.Warnings();
    ASSERT_EQ(warnings.size(), Game::Model::DefinitionFileParser::kMostShortFieldWarnings + 1);
    EXPECT_EQ(warnings[0],
              "Definition file main, line 2: \"1,2,3\" has not enough fields for column Extra0!");
    EXPECT_EQ(warnings[9],
              "Definition file main, line 2: \"1,2,3\" has not enough fields for column Extra9!");
    EXPECT_EQ(warnings.back(),
              "Definition file main: 39990 more fields missing from short lines are not listed!");

    // A table that fails later still says how many it did not list.
    log.Clear();
    // The added line fails at its first cell, "x", before any missing cells of its own are
    // counted, so the summary keeps the same number.
    EXPECT_FALSE(LoadMain(text + "x,2,3\n").has_value());
    ASSERT_FALSE(log.Warnings().empty());
    EXPECT_EQ(log.Warnings().back(),
              "Definition file main: 39990 more fields missing from short lines are not listed!");
}

TEST(DefinitionFile, TextFieldsKeepTheCellExactly) {
    CapturedLog log;
    // Unlike integers, text keeps the white space around it; enclosing quotes are taken off and
    // the comma inside stays. The header names match the fields in spite of spaces and case.
    const auto models = Definitions::LoadDefinitionFile<LocomotiveAssetDefinition>(
        "locomotive_assets",
        OneTable("locomotive_assets",
                 "Id,Name,Asset Name,Power Range Min,powerrangemax,Era\n14, Big Boy ,\"loco,big\",2,4,0\n"));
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
        {"Level,Power,Speed\n1,abc,0\n", "line 2, column Power: \"abc\" is not a 32-bit integer"},
        {"Level,Power,Speed\n1,12x,0\n", "line 2, column Power: \"12x\" is not a 32-bit integer"},
        {"Level,Power,Speed\n1, ,0\n", "line 2, column Power: \" \" is not a 32-bit integer"},
        {"Level,Power,Speed\n2147483648,0,0\n",
         "line 2, column Level: \"2147483648\" is not a 32-bit integer"},
        {"", "the file is empty"},
    };
    for (const Case& c : cases) {
        CapturedLog log;
        EXPECT_FALSE(LoadMain(c.text).has_value()) << c.text;
        EXPECT_EQ(log.Errors(),
                  std::vector<std::string>{"Can't load definition file main! error=" + c.error});
        ASSERT_FALSE(log.Lines().empty());
        // The loaded line therefore says nothing about success; the returned value does.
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

// ---- Damaged files ----

// Each file below loaded as "7 of 7" once, with fields silently 0 or a flood of raw bytes in the log.
TEST(DefinitionFile, DamagedFilesFailWithAShortReadableMessage) {
    const std::string mainHeader =
        "Level,Power,Speed,Durability,Cargo,UpgradeSpeed,UpgradeSpeedPrice,UpgradeSpeedCount,"
        "UpgradeDurability,UpgradeDurabilityPrice,UpgradeDurabilityCount,UpgradeCargo,UpgradeCargoPrice,"
        "UpgradeCargoCount,Distance,DurabilityLoss";
    const std::string mainRow = "1,4,30,150,5,3,44,5,15,44,5,1,44,5,5,5";
    // Removes a column name and the comma before it. Searching with a comma on both sides keeps
    // Speed from matching inside UpgradeSpeed. The column has to have neighbours on both sides:
    // for the first or the last one find gives npos and erase throws.
    const auto without = [&](const std::string& column) {
        std::string header = mainHeader;
        header.erase(header.find("," + column + ","), column.size() + 1);
        return header;
    };
    std::string garbage(10 * 1024, '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i) {
        // A fixed formula, so the bytes are the same at each run. As 7919 is odd, any 256 bytes in
        // a row hold each byte value once, line breaks, commas and zeros included.
        garbage[i] = static_cast<char>((i * 7919 + 13) % 256);
    }
    const std::string hugeCell(50 * 1024 * 1024, 'x');

    struct Case {
        const char* what;
        std::string text;
        std::string error;  // the whole message after "error="; empty: only checked to be short
    };
    // The misspelt name replaces the last 14 characters, the length of DurabilityLoss. A long cell
    // is quoted with its first 60 bytes and its full size, 50 * 1024 * 1024 = 52428800. Control
    // bytes and the lone 0xff, which isn't valid UTF-8, are written as escapes, while 0xc3 0xa9 is
    // a valid pair and stays.
    const Case cases[] = {
        {"a column dropped", without("Speed") + "\n1,4,150,5,3,44,5,15,44,5,1,44,5,5,5\n",
         "the header has no column Speed"},
        {"a column misspelt", mainHeader.substr(0, mainHeader.size() - 14) + "DurabilityLost\n" + mainRow,
         "the header has no column DurabilityLoss"},
        {"a header only", mainHeader + "\n", "no rows"},
        {"a header and blank lines", mainHeader + "\n\n\r\n", "no rows"},
        {"binary garbage", garbage, ""},
        {"a 50 MB cell", mainHeader + "\n1," + hugeCell + ",30,150,5,3,44,5,15,44,5,1,44,5,5,5\n",
         "line 2, column Power: \"" + std::string(60, 'x') + "... (52428800 bytes)\" is not a 32-bit integer"},
        {"control and broken bytes in a cell", mainHeader + "\n1,\x1b[2J\t\xff\xc3\xa9,30\n",
         "line 2, column Power: \"\\x1b[2J\\t\\xff\xc3\xa9\" is not a 32-bit integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CapturedLog log;
        EXPECT_FALSE(Definitions::LoadDefinitionFile<MainDefinition>("main", OneTable("main", c.text)));
        const std::vector<std::string> errors = log.Errors();
        ASSERT_EQ(errors.size(), 1u);
        if (!c.error.empty()) {
            EXPECT_EQ(errors[0], "Can't load definition file main! error=" + c.error);
        }
        for (const CapturedLog::Line& line : log.Lines()) {
            EXPECT_LT(line.Text.size(), 400u) << line.Text.substr(0, 400);
            for (const char ch : line.Text) {
                // char may be signed, so without the cast bytes from 0x80 up would be negative and
                // count as control bytes.
                EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20) << "control byte in: " << line.Text.substr(0, 80);
            }
        }
    }
}

TEST(DefinitionFile, AShortLineOfAHugeCellIsQuotedShort) {
    CapturedLog log;
    // The long cell sits in the comment column, which isn't loaded, so the table stands and only
    // Speed is missing.
    const auto rows = LoadMain("Level,Power,# note,Speed\n1,2," + std::string(1 << 20, 'y') + "\x01\n");
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(*rows, (std::vector<LevelPowerSpeed>{{1, 2, 0}}));
    ASSERT_EQ(log.Warnings().size(), 1u);
    // The quote is cut at 60 bytes: "1,2," and 56 of the y. The size counts the whole line without
    // its line break, 4 + 1048576 + 1 = 1048581.
    EXPECT_EQ(log.Warnings()[0], "Definition file main, line 2: \"1,2," + std::string(56, 'y') +
                                     "... (1048581 bytes)\" has not enough fields for column Speed!");
}

// A consistent set of tables, and one contradiction put into it per case.
TEST(Definitions, ContradictionsInTheTablesAreWarnedAboutAndTheRestStillLoads) {
    // Levels 1 and 2 have a row in each table that goes by level, and the model ids in a table are
    // unique. A case may break one rule only, because exactly one warning is expected.
    const std::map<std::string, std::string> good{
        {"main",
         "Level,Power,Speed,Durability,Cargo,UpgradeSpeed,UpgradeSpeedPrice,UpgradeSpeedCount,"
         "UpgradeDurability,UpgradeDurabilityPrice,UpgradeDurabilityCount,UpgradeCargo,UpgradeCargoPrice,"
         "UpgradeCargoCount,Distance,DurabilityLoss\n"
         "1,4,30,150,5,3,44,5,15,44,5,1,44,5,5,5\n2,5,31,151,5,3,50,5,15,50,5,1,50,5,6,5\n"},
        {"locomotives",
         "Level,PowerMin,PowerMax,DurabilityMin,DurabilityMax,CargoBonusMin,CargoBonusMax,SpeedMin,SpeedMax,"
         "DurabilityLossMin,DurabilityLossMax\n1,1,2,8,38,5,25,2,8,-1,0\n2,1,2,8,38,5,25,2,8,-1,0\n"},
        {"wagons", "Level,WagonCargoMin,WagonCargoMax\n1,10,30\n2,12,34\n"},
        {"locomotive_assets", "Id,Name,AssetName,PowerRangeMin,PowerRangeMax,Era\n14,A,a,1,3,1\n21,B,b,1,3,2\n"},
        {"wagon_assets",
         "Id,Name,AssetName,Material\n1,W,w,0\n2,C,c,1\n3,S,s,2\n4,O,o,3\n5,G,g,4\n"},
        {"locomotive_prices", "Level,Price\n1,100\n2,150\n"},
        {"wagon_prices", "Level,Price\n1,50\n2,75\n"},
    };
    struct Case {
        const char* table;
        std::string text;
        std::string warning;  // empty: none at all
    };
    // To alter the row of level 2, main is cut at the last "2,5,31", where that row starts, and a
    // new row is put there. The highest level in main sets the range for the other tables.
    const Case cases[] = {
        {"main", good.at("main"), ""},
        {"main", good.at("main") + "2,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9\n",
         "Definition file main: level 2 has 2 rows; only the first is used!"},
        {"wagons", "Level,WagonCargoMin,WagonCargoMax\n1,10,30\n", "Definition file wagons: no row for level 2!"},
        {"locomotive_prices", "Level,Price\n1,100\n2,150\n7,1\n",
         "Definition file locomotive_prices: level 7 is outside the levels 1 to 2 of main!"},
        {"locomotive_assets", good.at("locomotive_assets") + "14,C,c,1,3,1\n",
         "Definition file locomotive_assets: model id 14 appears more than once; only the first row is used!"},
        {"locomotive_assets", "Id,Name,AssetName,PowerRangeMin,PowerRangeMax,Era\n14,A,a,5,3,1\n",
         "Definition file locomotive_assets: model 14: PowerRangeMin 5 is above PowerRangeMax 3!"},
        {"wagon_assets", good.at("wagon_assets") + "6,X,x,99\n",
         "Definition file wagon_assets: model 6: Material 99 is none of the materials 0 to 4!"},
        {"main", good.at("main").substr(0, good.at("main").rfind("2,5,31")) + "2,-50,31,151,5,3,50,5,15,50,5,1,50,5,6,5\n",
         "Definition file main: level 2: Power -50 is negative!"},
        {"main", good.at("main").substr(0, good.at("main").rfind("2,5,31")) + "2,5,31,0,5,3,50,5,15,50,5,1,50,5,6,5\n",
         "Definition file main: level 2: Durability 0 leaves the train broken down at once!"},
        {"locomotives", good.at("locomotives") + "3,1,2,8,38,5,25,2,8,-1,0\n",
         "Definition file locomotives: level 3 is outside the levels 1 to 2 of main!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning.empty() ? "consistent" : c.warning);
        std::map<std::string, std::string> tables = good;
        tables[c.table] = c.text;
        CapturedLog log;
        // at() throws for a name that isn't in the map, so a request for an eighth table would
        // show up here.
        const Definitions definitions([&](const std::string& name) -> std::optional<std::string> {
            return tables.at(name);
        });
        EXPECT_TRUE(log.Errors().empty());
        for (const Definitions::TableStatus& table : definitions.Tables()) {
            EXPECT_TRUE(table.Loaded) << table.Name;
        }
        if (c.warning.empty()) {
            EXPECT_TRUE(log.Warnings().empty());
        } else {
            EXPECT_EQ(log.Warnings(), std::vector<std::string>{c.warning});
        }
    }

    // A highest level of two billion: the levels missing are counted, not visited one by one (which
    // took seconds for a table of 1 KB, and memory for every level missing).
    std::map<std::string, std::string> tables = good;
    // After level 2 comes 2000000000, so 3 to 1999999999 are missing, 1999999997 levels. The
    // message lists ten of them, 3 to 12, and counts the other 1999999987.
    tables["main"] = good.at("main") + "2000000000,5,31,151,5,3,50,5,15,50,5,1,50,5,6,5\n";
    CapturedLog log;
    const Definitions definitions([&](const std::string& name) -> std::optional<std::string> {
        return tables.at(name);
    });
    ASSERT_FALSE(log.Warnings().empty());
    // Only the first entry is compared, since the other tables that go by level now lack rows too.
    EXPECT_EQ(log.Warnings()[0],
              "Definition file main: no row for levels 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 and 1999999987 more!");
}
