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
    const int code = Game::Model::RunTablesCheck(folder, out);
    return {code, out.str()};
}

}  // namespace

TEST(TablesCommand, GoodFolderListsEveryTableAndSucceeds) {
    const CommandRun run = Tables(Fixture("queries"));
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "Definition tables in " + Fixture("queries") +
                           "\n"
                           "main: 6 rows\n"
                           "locomotives: 2 rows\n"
                           "wagons: 2 rows\n"
                           "locomotive_assets: 2 rows\n"
                           "wagon_assets: 6 rows\n"
                           "locomotive_prices: 2 rows\n"
                           "wagon_prices: 2 rows\n"
                           "7 of 7 tables loaded\n");
}

TEST(TablesCommand, BrokenFolderShowsEachTablesWarningsAndErrorsAndFails) {
    const CommandRun run = Tables(Fixture("broken"));
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(
        run.out,
        "Definition tables in " + Fixture("broken") +
            "\n"
            "main: 2 rows\n"
            "  warning: Definition file main, line 3: \"2,3\" has not enough fields for column Speed!\n"
            "locomotives: NOT LOADED\n"
            "  error: Can't load definition file locomotives! error=line 2, column PowerMax: \"x\" is not a "
            "32-bit integer\n"
            "wagons: 2 rows\n"
            "locomotive_assets: NOT LOADED\n"
            "  error: Can't load definition file locomotive_assets! error=the resource was not found\n"
            "wagon_assets: NOT LOADED\n"
            "  error: Can't load definition file wagon_assets! error=the file is empty\n"
            "locomotive_prices: 0 rows\n"
            "wagon_prices: 2 rows\n"
            "4 of 7 tables loaded\n");
}

TEST(TablesCommand, MissingFolderFailsWithEveryTableNotLoaded) {
    const CommandRun run = Tables(Fixture("no_such_case"));
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("no_such_case (no such folder)\n"), std::string::npos);
    EXPECT_NE(run.out.find("wagon_prices: NOT LOADED\n"), std::string::npos);
    EXPECT_NE(run.out.find("0 of 7 tables loaded\n"), std::string::npos);
}
