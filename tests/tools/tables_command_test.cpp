/*
 * Runs the definition tables check on several folders and compares its exit code and printed
 * report. The check writes to a stream passed in, so a small helper collects the text in memory
 * and returns it with the code. The code is 0 when all seven tables load, even with warnings, and
 * 1 as soon as one doesn't. Most reports are compared whole, which also fixes the order of the
 * tables and the place of each message under its table.
 */
#include "tools/tables_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Fixture(const std::string& name) {
    return std::string(DOZELINE_TEST_DATA_DIR) + "/definitions/fixtures/" + name;
}

struct CommandRun {
    int code;
    std::string out;
};

CommandRun Tables(const std::string& folder) {
    std::ostringstream out;
    // The check has to finish before the stream's text is taken, so the code is kept in a variable
    // first.
    const int code = Game::Model::RunTablesCheck(folder, out);
    return {code, out.str()};
}

}  // namespace

TEST(TablesCommand, GoodFolderListsEveryTableAndSucceeds) {
    const std::string good = std::string(DOZELINE_TEST_DATA_DIR) + "/model/fixtures/saves";
    const CommandRun run = Tables(good);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "Definition tables in " + good +
                           "\n"
                           "main: 3 rows\n"
                           "locomotives: 3 rows\n"
                           "wagons: 3 rows\n"
                           "locomotive_assets: 3 rows\n"
                           "wagon_assets: 7 rows\n"
                           "locomotive_prices: 3 rows\n"
                           "wagon_prices: 3 rows\n"
                           "7 of 7 tables loaded\n");
}

// Contradictions are warned about under the table that holds them; the game still loads the tables.
TEST(TablesCommand, ContradictionsAreWarnedAboutUnderTheirTable) {
    const CommandRun run = Tables(Fixture("queries"));
    // The six rows of main include level 3 twice, which leaves levels 1 to 5. The tables by level
    // have two rows each, so 3, 4 and 5 are reported for them, while the asset tables get no such
    // warning. None of this changes the code.
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "Definition tables in " + Fixture("queries") +
                           "\n"
                           "main: 6 rows\n"
                           "  warning: Definition file main: level 3 has 2 rows; only the first is used!\n"
                           "locomotives: 2 rows\n"
                           "  warning: Definition file locomotives: no row for levels 3, 4, 5!\n"
                           "wagons: 2 rows\n"
                           "  warning: Definition file wagons: no row for levels 3, 4, 5!\n"
                           "locomotive_assets: 2 rows\n"
                           "wagon_assets: 6 rows\n"
                           "locomotive_prices: 2 rows\n"
                           "  warning: Definition file locomotive_prices: no row for levels 3, 4, 5!\n"
                           "wagon_prices: 2 rows\n"
                           "  warning: Definition file wagon_prices: no row for levels 3, 4, 5!\n"
                           "7 of 7 tables loaded\n");
}

TEST(TablesCommand, BrokenFolderShowsEachTablesWarningsAndErrorsAndFails) {
    const CommandRun run = Tables(Fixture("broken"));
    // Four tables fail, each for its own reason: a bad number, a missing file, an empty file and a
    // header without rows. The short line in main brings only a warning, so main, wagons and
    // wagon_prices make up the 3 of 7.
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(
        run.out,
        "Definition tables in " + Fixture("broken") +
            "\n"
            "main: 2 rows\n"
            "  warning: Definition file main, line 3: \"2,3,31,110,5,2,210,10,10,160,10,3,110,10,2000\" has "
            "not enough fields for column DurabilityLoss!\n"
            "locomotives: NOT LOADED\n"
            "  error: Can't load definition file locomotives! error=line 2, column PowerMax: \"x\" is not a "
            "32-bit integer\n"
            "wagons: 2 rows\n"
            "locomotive_assets: NOT LOADED\n"
            "  error: Can't load definition file locomotive_assets! error=the resource was not found\n"
            "wagon_assets: NOT LOADED\n"
            "  error: Can't load definition file wagon_assets! error=the file is empty\n"
            "locomotive_prices: NOT LOADED\n"
            "  error: Can't load definition file locomotive_prices! error=no rows\n"
            "wagon_prices: 2 rows\n"
            "3 of 7 tables loaded\n");
}

TEST(TablesCommand, MissingFolderFailsWithEveryTableNotLoaded) {
    const CommandRun run = Tables(Fixture("no_such_case"));
    EXPECT_EQ(run.code, 1);
    // Only parts of the report are looked for here. The note about the folder stands in the
    // heading, and finding wagon_prices, the last table, shows that the list is still gone through
    // to its end.
    EXPECT_NE(run.out.find("no_such_case (no such folder)\n"), std::string::npos);
    EXPECT_NE(run.out.find("wagon_prices: NOT LOADED\n"), std::string::npos);
    EXPECT_NE(run.out.find("0 of 7 tables loaded\n"), std::string::npos);
}
