/*
 * Runs Definitions against small table folders and against a source with no data, checking what it
 * loads, logs and answers. Construction does the loading and writes to the log, so a CapturedLog
 * has to exist before the Definitions object. The broken tables show failures staying confined to
 * their own table; the query tables then cover lookups by level, by model id and by random draw.
 * Lookups by level or id miss with a null pointer, while random draws warn and fall back to the
 * table's first row if there is one.
 */
#include "definitions/definitions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "support/captured_log.h"

using Game::Model::CargoType;
using Game::Model::Definitions;

namespace {

std::string Fixture(const std::string& name) {
    return std::string(DOZELINE_TEST_DATA_DIR) + "/definitions/fixtures/" + name;
}

// GoogleTest builds a new fixture object for each test, so the model caches, the log and the
// random generator start fresh and no test depends on what another looked up.
class DefinitionQueries : public ::testing::Test {
protected:
    // The queries' own messages only: the fixture's contradictions (a duplicate level, levels missing in
    // the small tables) are warned about while it loads.
    void SetUp() override {
        // The tables are loaded while the members are constructed, before SetUp runs, so the log
        // already holds the loading messages. The errors are kept for a test to check; without the
        // clear, loading warnings would break the exact warning comparisons below.
        loadingErrors = log.Errors();
        log.Clear();
    }

    CapturedLog log;  // declared first: loading is captured too
    Definitions definitions{Definitions::FolderSource(Fixture("queries"))};
    std::vector<std::string> loadingErrors;
    Engine::Random random{1};
};

}  // namespace

TEST(Definitions, LoadsTheSevenTablesInOrderAndKeepsGoingPastFailures) {
    CapturedLog log;
    const Definitions definitions(Definitions::FolderSource(Fixture("broken")));

    std::vector<std::string> expectedDebugs;
    for (std::string_view name : Definitions::kTableNames) {
        // Failed tables are expected here too: the debug line says a table was dealt with, not
        // that it succeeded, so all seven names appear although four tables report errors.
        expectedDebugs.push_back("Definition file " + std::string(name) + " loaded!");
    }
    EXPECT_EQ(log.Debugs(), expectedDebugs);
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{
                  "Can't load definition file locomotives! error=line 2, column PowerMax: \"x\" is not "
                  "a 32-bit integer",
                  "Can't load definition file locomotive_assets! error=the resource was not found",
                  "Can't load definition file wagon_assets! error=the file is empty",
                  "Can't load definition file locomotive_prices! error=no rows",
              }));
    EXPECT_EQ(log.Warnings().size(), 1u);  // main's short second row

    std::map<std::string, std::pair<bool, std::size_t>> tables;
    for (const Definitions::TableStatus& table : definitions.Tables()) {
        tables[table.Name] = {table.Loaded, table.Rows};
    }
    const std::map<std::string, std::pair<bool, std::size_t>> expected{
        {"main", {true, 2}},
        {"locomotives", {false, 0}},
        {"wagons", {true, 2}},
        {"locomotive_assets", {false, 0}},
        {"wagon_assets", {false, 0}},
        {"locomotive_prices", {false, 0}},  // header only: a table without rows fails
        {"wagon_prices", {true, 2}},
    };
    EXPECT_EQ(tables, expected);

    // A failed table answers nothing; the others answer as usual.
    EXPECT_EQ(definitions.GetLocomotiveDefinition(1), nullptr);
    ASSERT_NE(definitions.GetMainDefinition(2), nullptr);
    EXPECT_EQ(definitions.GetMainDefinition(2)->Power, 3);
    EXPECT_EQ(definitions.GetMainDefinition(2)->DurabilityLoss, 0);  // the short row's missing cell
    ASSERT_NE(definitions.GetWagonPriceDefinition(2), nullptr);
    EXPECT_EQ(definitions.GetWagonPriceDefinition(2)->Price, 75);
}

TEST(Definitions, EmptyTablesAnswerNothing) {
    CapturedLog log;
    const Definitions definitions([](const std::string&) { return std::nullopt; });
    Engine::Random random(1);
    EXPECT_FALSE(definitions.GetMaxLevel().has_value());
    EXPECT_EQ(definitions.GetMainDefinition(1), nullptr);
    EXPECT_EQ(definitions.GetLocomotiveAssetDefinition(14), nullptr);
    // The random queries still warn, but there is no first row to fall back to.
    EXPECT_EQ(definitions.GetRandomLocomotiveAssetDefinition(3, random), nullptr);
    EXPECT_EQ(definitions.GetRandomWagonAssetDefinition(CargoType::Wood, random), nullptr);
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"No train was found for power 3!",
                                                        "No wagon was found for cargo type Wood!"}));
}

TEST_F(DefinitionQueries, ByLevelFindsTheFirstRowOfThatLevel) {
    EXPECT_TRUE(loadingErrors.empty());
    ASSERT_NE(definitions.GetMainDefinition(3), nullptr);
    EXPECT_EQ(definitions.GetMainDefinition(3)->Power, 4);  // the later duplicate is never found
    EXPECT_EQ(definitions.GetMainDefinition(1)->Distance, 100);
    EXPECT_EQ(definitions.GetMaxLevel(), 5);  // the largest level, not the last row's
    EXPECT_EQ(definitions.GetMainDefinition(6), nullptr);
    EXPECT_EQ(definitions.GetMainDefinition(0), nullptr);

    ASSERT_NE(definitions.GetLocomotiveDefinition(2), nullptr);
    EXPECT_EQ(definitions.GetLocomotiveDefinition(2)->DurabilityLossMax, 18);
    EXPECT_EQ(definitions.GetWagonDefinition(2)->WagonCargoMax, 34);
    EXPECT_EQ(definitions.GetLocomotivePriceDefinition(2)->Price, 150);
    EXPECT_EQ(definitions.GetWagonPriceDefinition(1)->Price, 50);
    // Main has a level 3 row but wagons doesn't: each table is searched on its own, and a missing
    // level isn't replaced by the nearest one.
    EXPECT_EQ(definitions.GetWagonDefinition(3), nullptr);
}

TEST_F(DefinitionQueries, ModelIdsAreSeparateNumberSpacesAndFoundIdsAreCached) {
    // 14 is a locomotive model and a wagon model.
    EXPECT_FALSE(definitions.IsLocomotiveAssetCached(14));
    const auto* loco = definitions.GetLocomotiveAssetDefinition(14);
    ASSERT_NE(loco, nullptr);
    EXPECT_EQ(loco->Name, "Small Shunter");
    EXPECT_TRUE(definitions.IsLocomotiveAssetCached(14));
    EXPECT_FALSE(definitions.IsWagonAssetCached(14));
    // The repeated lookup has to hand out the same record, compared by address, so caching doesn't
    // change which object callers see.
    EXPECT_EQ(definitions.GetLocomotiveAssetDefinition(14), loco);

    const auto* wagon = definitions.GetWagonAssetDefinition(14);
    ASSERT_NE(wagon, nullptr);
    EXPECT_EQ(wagon->Name, "Hopper A");
    EXPECT_TRUE(definitions.IsWagonAssetCached(14));

    // Unknown ids are looked for again every time.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(definitions.GetLocomotiveAssetDefinition(99), nullptr);
        EXPECT_EQ(definitions.GetWagonAssetDefinition(99), nullptr);
    }
    EXPECT_FALSE(definitions.IsLocomotiveAssetCached(99));
    EXPECT_FALSE(definitions.IsWagonAssetCached(99));
}

TEST_F(DefinitionQueries, PowerRangesIncludeBothEnds) {
    // This generator hides the fixture's member of the same name. Each tested power fits exactly
    // one model, so the seed can't change the result; 3 and 4 are the neighbouring ends where an
    // exclusive bound would show up.
    Engine::Random random(7);
    // Models: 14 covers 1..3, 21 covers 4..6.
    const std::map<int, int> modelForPower{{1, 14}, {3, 14}, {4, 21}, {6, 21}};
    for (const auto& [power, id] : modelForPower) {
        const auto* model = definitions.GetRandomLocomotiveAssetDefinition(power, random);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->Id, id) << "power " << power;
    }
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(DefinitionQueries, UncoveredPowerFallsBackToTheFirstRowWithAWarning) {
    // 7 is one past model 21's upper end of 6, yet the answer is model 14, the first row, not the
    // closest range.
    const auto* model = definitions.GetRandomLocomotiveAssetDefinition(7, random);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Id, 14);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"No train was found for power 7!"});
}

TEST_F(DefinitionQueries, WagonModelsOfAMaterialAreDrawnUniformly) {
    Engine::Random random(11);
    std::map<int, int> counts;
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) {
        const auto* model = definitions.GetRandomWagonAssetDefinition(CargoType::Steel, random);
        ASSERT_NE(model, nullptr);
        ++counts[model->Id];
    }
    // This has to come before the loop, because counts[id] inserts a zero for a missing key.
    ASSERT_EQ(counts.size(), 3u);
    for (const int id : {14, 15, 16}) {
        // With 3000 draws each of the three models should come up about 1000 times, and 3000 / 20
        // allows 150 either way, so 850 to 1150 passes. The fixed seed keeps the outcome
        // repeatable.
        EXPECT_NEAR(counts[id], kDraws / 3, kDraws / 20) << "model " << id;
    }
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(DefinitionQueries, UncarriedMaterialFallsBackToTheFirstRowWithAWarning) {
    EXPECT_EQ(definitions.GetRandomWagonAssetDefinition(CargoType::Coal, random)->Id, 8);
    EXPECT_EQ(definitions.GetRandomWagonAssetDefinition(CargoType::Gem, random)->Id, 8);
    // Each miss logs its own warning, in call order, even though both calls return the same row.
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"No wagon was found for cargo type Coal!",
                                                        "No wagon was found for cargo type Gem!"}));
}
