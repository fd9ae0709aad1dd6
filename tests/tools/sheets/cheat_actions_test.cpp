/*
 * Runs the cheat actions on a fixture game and checks what each does to the train and the
 * warehouse. In the table-driven test a case starts a game, prepares it if needed, records the
 * values to compare with, finds the action by name, runs it on the context and then checks the
 * difference. The remaining tests cover the lookup by name and GenerateAll, once with the full
 * definition tables and once with the fixture's smaller ones. The order inside a case matters: a
 * snapshot or a log clearing done earlier would mix the preparation with the action's effect.
 */
#include "tools/sheets/cheat_actions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/model_fixture.h"
#include "model/saved_game.h"

namespace Game::Tools {
namespace {

using Model::CargoType;
using Model::StatType;

// The cases' lambdas reach the fixture's parts through a reference to it.
class CheatActionsTest : public ModelFixture {
public:
    using ModelFixture::log;
    using ModelFixture::Tables;
    using ModelFixture::Train;
    using ModelFixture::Warehouse;
};

TEST_F(CheatActionsTest, EachActionHasItsExactEffect) {
    // An action name may appear more than once with different preparations. A null before means
    // the started game is used as it is.
    struct Case {
        const char* action;
        std::function<void(CheatActionsTest&)> before;
        std::function<void(CheatActionsTest&)> check;
    };
    // What each case compares against, taken just before the action runs.
    struct Before {
        int level = 0;
        std::size_t trainWagons = 0;
        std::size_t spareWagons = 0;
        Model::ItemPtr locomotive;
        std::array<double, 6> amounts{};
        int speedUpgrade = 0;
        int durabilityUpgrade = 0;
        int cargoUpgrade = 0;
    };
    // Static, so the lambdas in the table can read it without a capture. It holds one case's
    // values at a time and is overwritten before the next action runs.
    static Before was;
    const auto rich = [](CheatActionsTest& t) {
        // A billion of each cargo, so that a price can't be what stops an upgrade. The poor
        // variant below sets the same amounts to zero.
        for (double& amount : t.Warehouse().WarehouseData().CargoAmounts) {
            amount = 1e9;
        }
    };
    const auto poor = [](CheatActionsTest& t) { t.Warehouse().WarehouseData().CargoAmounts.fill(0.0); };
    const std::vector<Case> cases = {
        {"Reset",
         [](CheatActionsTest& t) {
             t.Warehouse().SetCurrentDistance(500.0);
             t.Warehouse().SetCurrentDurability(1.0);
         },
         [](CheatActionsTest& t) {
             // The preparation moved both values away from these results, distance to 500 and
             // durability to 1, so Reset has to change each of them.
             EXPECT_EQ(t.Warehouse().CurrentDistance(), 0.0);
             EXPECT_EQ(t.Warehouse().CurrentDurability(), static_cast<double>(t.Train().Durability()));
         }},
        {"AddRandomWagon", [](CheatActionsTest& t) { t.Train().TrainData().Wagons.clear(); },
         [](CheatActionsTest& t) {
             // The emptied train has a free place, so the new wagon is coupled to it and the spare
             // stock keeps its size.
             EXPECT_EQ(t.Train().Wagons().size(), was.trainWagons + 1);
             EXPECT_EQ(t.Warehouse().Wagons().size(), was.spareWagons);
         }},
        {"AddRandomWagon",  // a full train takes no wagon, and none appears in the warehouse either
         [](CheatActionsTest& t) {
             auto& wagons = t.Train().TrainData().Wagons;
             wagons.clear();
             // Power() is the number of wagons the train can take, so this fills it exactly to the
             // limit.
             for (int i = 0; i < t.Train().Power(); ++i) {
                 wagons.push_back(MakeItem({{StatType::CargoWood, 1}}, 1));
             }
         },
         [](CheatActionsTest& t) {
             EXPECT_EQ(t.Train().Wagons().size(), was.trainWagons);
             EXPECT_EQ(t.Warehouse().Wagons().size(), was.spareWagons);
         }},
        {"GenerateRandomLocomotive", nullptr,
         [](CheatActionsTest& t) {
             // Pointers are compared, so this is about the identity of the item, not its stats.
             // The replaced locomotive must turn up in the spare stock and not be lost.
             EXPECT_NE(t.Train().Locomotive(), was.locomotive);
             EXPECT_NE(t.Train().Locomotive(), nullptr);
             const auto& spare = t.Warehouse().Locomotives();
             EXPECT_NE(std::find(spare.begin(), spare.end(), was.locomotive), spare.end());
         }},
        {"AddMaterials", nullptr,
         [](CheatActionsTest& t) {
             // Each material up to Goods gains a million, while gems, held at index 5, are checked
             // apart because they gain only 5,000.
             for (int m = 0; m <= static_cast<int>(CargoType::Goods); ++m) {
                 EXPECT_EQ(t.Warehouse().CargoAmounts()[m], was.amounts[m] + 1'000'000.0) << "material " << m;
             }
             EXPECT_EQ(t.Warehouse().GetCargoAmount(CargoType::Gem), was.amounts[5] + 5'000.0);
         }},
        {"LevelUp", nullptr, [](CheatActionsTest& t) { EXPECT_EQ(t.Train().Level(), was.level + 1); }},
        {"UpgradeSpeed", rich,
         [](CheatActionsTest& t) { EXPECT_GT(t.Train().GetUpgradeValue(StatType::Speed), was.speedUpgrade); }},
        {"UpgradeDurability", rich,
         [](CheatActionsTest& t) {
             // The upgrade must raise the value, but by how much is left to the tables.
             EXPECT_GT(t.Train().GetUpgradeValue(StatType::Durability), was.durabilityUpgrade);
         }},
        {"UpgradeCargoBonus", rich,
         [](CheatActionsTest& t) { EXPECT_GT(t.Train().GetUpgradeValue(StatType::CargoBonus), was.cargoUpgrade); }},
        {"UpgradeSpeed", poor,  // the normal price and checks: nothing without the materials
         [](CheatActionsTest& t) { EXPECT_EQ(t.Train().GetUpgradeValue(StatType::Speed), was.speedUpgrade); }},
        {"SerializeTrain", nullptr,
         [](CheatActionsTest& t) {
             // The action logs the train and then the warehouse, so they are the last two debug
             // lines. The size check keeps lines.size() - 2 from wrapping round below zero.
             const std::vector<std::string> lines = t.log.Debugs();
             ASSERT_GE(lines.size(), 2u);
             EXPECT_EQ(Model::SavedGame::TrainDataFromJson(lines[lines.size() - 2]).Level, t.Train().Level());
             // The amounts are compared after a trip through JSON, so the logged text must carry
             // them without loss.
             EXPECT_EQ(Model::SavedGame::WarehouseDataFromJson(lines.back()).CargoAmounts, t.Warehouse().CargoAmounts());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // The actions change the game for good, so each case begins with a start of its own.
        StartGame();
        if (c.before) {
            c.before(*this);
        }
        // These values are matched to the members of Before by position. The last three are all
        // int, so two in the wrong order would still compile and compare the wrong stats.
        was = Before{Train().Level(),
                     Train().Wagons().size(),
                     Warehouse().Wagons().size(),
                     Train().Locomotive(),
                     Warehouse().CargoAmounts(),
                     Train().GetUpgradeValue(StatType::Speed),
                     Train().GetUpgradeValue(StatType::Durability),
                     Train().GetUpgradeValue(StatType::CargoBonus)};
        // Drops the lines logged during the start and the preparation, so that the checks see what
        // the action itself logs.
        log.Clear();
        const CheatAction* action = FindCheatAction(c.action);
        // The pointer is used on the next line, so a name that isn't found ends the whole test and
        // not just this case.
        ASSERT_NE(action, nullptr);
        action->Run(*context);
        c.check(*this);
    }
}

TEST_F(CheatActionsTest, NamesAreFoundWithoutRegardToCaseAndUnknownOnesAreNot) {
    // The returned addresses are compared, so both spellings must lead to the same entry.
    EXPECT_EQ(FindCheatAction("addmaterials"), FindCheatAction("AddMaterials"));
    EXPECT_NE(FindCheatAction("GenerateAll"), nullptr);
    EXPECT_EQ(FindCheatAction("DownloadSheets"), nullptr);
    EXPECT_EQ(FindCheatAction(""), nullptr);
}

TEST_F(CheatActionsTest, GenerateAllAtLevelThreeFillsTheSpareStockWithEveryModelSortedByScore) {
    // Replaces the fixture's context with one that reads the full definitions folder, since the
    // counts of 124 and 63 below need all the models.
    context = std::make_unique<Model::GameModelContext>(
        Services(), Model::Definitions::FolderSource(std::string(DOZELINE_RESOURCE_DIR) + "/definitions"));
    // A new train is at level 1, so two steps bring it to 3.
    Train().LevelUp();
    Train().LevelUp();
    ASSERT_EQ(Train().Level(), 3);
    // A marker: a power of 99 lets the loop below recognise this item if the old stock were kept.
    Warehouse().AddLocomotive(MakeItem({{StatType::Power, 99}}, 1));
    Cheats::GenerateAll(*context);

    const auto& locomotives = Warehouse().Locomotives();
    ASSERT_EQ(locomotives.size(), 124u);
    // The comparison uses >, so the scores run from high to low, and equal scores may stand in
    // either order.
    EXPECT_TRUE(std::is_sorted(locomotives.begin(), locomotives.end(),
                               [](const Model::ItemPtr& a, const Model::ItemPtr& b) {
                                   return a->LocoScore() > b->LocoScore();
                               }));
    std::vector<int> ids;
    for (const Model::ItemPtr& locomotive : locomotives) {
        ids.push_back(locomotive->AssetId);
        EXPECT_NE(locomotive->GetStatValue(StatType::Power), 99) << "the old spare stock is gone";
        // Forced to its model: the record is the one of its id, where the table has one.
        EXPECT_EQ(locomotive->LocoDef, Tables().GetLocomotiveAssetDefinition(locomotive->AssetId));
    }
    // Sorted, the 124 ids must read 1 to 124, with id 1 at index 0 and id 124 at index 123, so
    // each model appears exactly once.
    std::sort(ids.begin(), ids.end());
    for (int id = 1; id <= 124; ++id) {
        EXPECT_EQ(ids[static_cast<std::size_t>(id - 1)], id);
    }

    const auto& wagons = Warehouse().Wagons();
    ASSERT_EQ(wagons.size(), 63u);
    std::vector<int> wagonIds;
    for (const Model::ItemPtr& wagon : wagons) {
        wagonIds.push_back(wagon->AssetId);
        EXPECT_EQ(wagon->WagonDef, Tables().GetWagonAssetDefinition(wagon->AssetId));
    }
    std::sort(wagonIds.begin(), wagonIds.end());
    // With 63 ids, a lowest of 1, a highest of 63 and no two alike, each id from 1 to 63 must be
    // there once.
    EXPECT_EQ(wagonIds.front(), 1);
    EXPECT_EQ(wagonIds.back(), 63);
    EXPECT_EQ(std::adjacent_find(wagonIds.begin(), wagonIds.end()), wagonIds.end());
}

TEST_F(CheatActionsTest, GenerateAllOnTablesWithFewerModelsGivesItemsWithoutAModelRecord) {
    StartGame();
    Cheats::GenerateAll(*context);
    ASSERT_EQ(Warehouse().Locomotives().size(), 124u);
    const auto unmodelled = std::count_if(Warehouse().Locomotives().begin(), Warehouse().Locomotives().end(),
                                          [](const Model::ItemPtr& item) { return item->LocoDef == nullptr; });
    // The number of items doesn't shrink with the tables. Some of them find a record and others
    // don't, so the count has to lie strictly between 0 and 124.
    EXPECT_GT(unmodelled, 0);
    EXPECT_LT(unmodelled, 124);
}

}  // namespace
}  // namespace Game::Tools
