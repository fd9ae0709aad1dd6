// The balance tables that ship with the game, held to everything the rules take for granted about them:
// a row for every level, models for every power and material, the new-game stock, a train whose stats stay
// positive and whose repair lasts a sensible time. Regenerating the tables must keep all of this true.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/captured_log.h"
#include "definitions/definitions.h"
#include "engine/core/text_resources.h"

using Game::Model::Definitions;
using Game::Model::LocomotiveAssetDefinition;
using Game::Model::LocomotiveDefinition;
using Game::Model::MainDefinition;
using Game::Model::WagonAssetDefinition;

namespace {

constexpr int kDiesel = 2;
constexpr int kElectric = 3;
constexpr int kSteam = 1;  // any era value but diesel and electric sounds like steam

int EraRank(int era) {
    return era == kDiesel || era == kElectric ? era : kSteam;
}

bool IsIdentifier(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

template <typename Record>
std::vector<int> LevelsOf(const std::vector<Record>& table) {
    std::vector<int> levels;
    for (const Record& row : table) {
        levels.push_back(row.Level);
    }
    return levels;
}

std::vector<int> OneTo(int last) {
    std::vector<int> numbers;
    for (int n = 1; n <= last; ++n) {
        numbers.push_back(n);
    }
    return numbers;
}

class ShippedTables : public ::testing::Test {
protected:
    ShippedTables() { Engine::TextResources::SetRoot(DOZELINE_RESOURCE_DIR); }
    ~ShippedTables() override { Engine::TextResources::SetRoot(""); }

    // Every Power stat the locomotive ranges can roll, at any level.
    std::set<int> ReachablePowers() const {
        std::set<int> powers;
        for (const LocomotiveDefinition& row : definitions.Locomotives()) {
            for (int power = row.PowerMin; power <= row.PowerMax; ++power) {
                powers.insert(power);
            }
        }
        return powers;
    }

    std::vector<const LocomotiveAssetDefinition*> ModelsFor(int power) const {
        std::vector<const LocomotiveAssetDefinition*> models;
        for (const LocomotiveAssetDefinition& model : definitions.LocomotiveAssets()) {
            if (model.PowerRangeMin <= power && power <= model.PowerRangeMax) {
                models.push_back(&model);
            }
        }
        return models;
    }

    int MaxLevel() const { return definitions.GetMaxLevel().value_or(0); }

    CapturedLog log;  // declared first: loading is captured too
    Definitions definitions;
};

}  // namespace

TEST_F(ShippedTables, AllSevenLoadWithoutAWarningOrError) {
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{});
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    ASSERT_EQ(definitions.Tables().size(), Definitions::kTableNames.size());
    for (const Definitions::TableStatus& table : definitions.Tables()) {
        EXPECT_TRUE(table.Loaded) << table.Name;
        EXPECT_GT(table.Rows, 0u) << table.Name;
    }
}

TEST_F(ShippedTables, EveryLevelTableHasExactlyOneRowPerLevel) {
    const int maxLevel = MaxLevel();
    EXPECT_GE(maxLevel, 50);
    // The rules only ever look a level up by its exact number, and the train climbs one level at a time,
    // so every table needs 1..max; sorted and unique keeps a duplicate from hiding a later row.
    const std::vector<int> expected = OneTo(maxLevel);
    EXPECT_EQ(LevelsOf(definitions.Mains()), expected) << "main";
    EXPECT_EQ(LevelsOf(definitions.Locomotives()), expected) << "locomotives";
    EXPECT_EQ(LevelsOf(definitions.Wagons()), expected) << "wagons";
    EXPECT_EQ(LevelsOf(definitions.LocomotivePrices()), expected) << "locomotive_prices";
    EXPECT_EQ(LevelsOf(definitions.WagonPrices()), expected) << "wagon_prices";
    for (int level = 1; level <= maxLevel; ++level) {
        EXPECT_GT(definitions.GetWagonPriceDefinition(level)->Price, 0) << level;
        EXPECT_GT(definitions.GetLocomotivePriceDefinition(level)->Price, 0) << level;
        EXPECT_GT(definitions.GetMainDefinition(level)->Distance, 0) << level;
    }
}

TEST_F(ShippedTables, ModelCataloguesHaveNumberedModelsWithTheirOwnNames) {
    std::vector<int> locoIds, wagonIds;
    std::set<std::string> names, assets;
    for (const LocomotiveAssetDefinition& model : definitions.LocomotiveAssets()) {
        locoIds.push_back(model.Id);
        EXPECT_FALSE(model.Name.empty()) << model.Id;
        EXPECT_TRUE(IsIdentifier(model.AssetName)) << model.Id << " " << model.AssetName;
        EXPECT_TRUE(names.insert(model.Name).second) << "locomotive name twice: " << model.Name;
        EXPECT_TRUE(assets.insert(model.AssetName).second) << "locomotive asset twice: " << model.AssetName;
    }
    // The visible train falls back on this template, so it has to exist.
    EXPECT_TRUE(assets.contains("Prussian_P8"));

    names.clear();
    assets.clear();
    for (const WagonAssetDefinition& model : definitions.WagonAssets()) {
        wagonIds.push_back(model.Id);
        EXPECT_FALSE(model.Name.empty()) << model.Id;
        EXPECT_TRUE(IsIdentifier(model.AssetName)) << model.Id << " " << model.AssetName;
        EXPECT_TRUE(names.insert(model.Name).second) << "wagon name twice: " << model.Name;
        EXPECT_TRUE(assets.insert(model.AssetName).second) << "wagon asset twice: " << model.AssetName;
    }
    // Saved games store these ids: the catalogues keep their numbering.
    EXPECT_EQ(locoIds, OneTo(124));
    EXPECT_EQ(wagonIds, OneTo(63));
}

TEST_F(ShippedTables, EveryPowerAndMaterialThatCanBeRolledHasSeveralModels) {
    const std::set<int> powers = ReachablePowers();
    ASSERT_FALSE(powers.empty());
    for (int power : powers) {
        EXPECT_GE(ModelsFor(power).size(), 2u) << "power " << power;
    }
    std::map<int, int> byMaterial;
    for (const WagonAssetDefinition& model : definitions.WagonAssets()) {
        EXPECT_TRUE(model.Material >= 0 && model.Material <= 4) << model.Id;
        ++byMaterial[model.Material];
    }
    for (int material = 0; material <= 4; ++material) {
        EXPECT_GE(byMaterial[material], 2) << "material " << material;
    }
}

TEST_F(ShippedTables, NewGameStockRefersToFittingModels) {
    for (int id : {14, 21, 46}) {
        const LocomotiveAssetDefinition* model = definitions.GetLocomotiveAssetDefinition(id);
        ASSERT_NE(model, nullptr) << id;
        EXPECT_TRUE(model->PowerRangeMin <= 1 && 1 <= model->PowerRangeMax) << "locomotive " << id;
    }
    const std::map<int, int> wagons{{8, 4}, {14, 2}, {15, 2}, {16, 3}, {24, 1}, {30, 1}, {44, 0}};
    for (const auto& [id, material] : wagons) {
        const WagonAssetDefinition* model = definitions.GetWagonAssetDefinition(id);
        ASSERT_NE(model, nullptr) << id;
        EXPECT_EQ(model->Material, material) << "wagon " << id;
    }
    // Five starting wagons behind a Power 1 locomotive.
    ASSERT_NE(definitions.GetMainDefinition(1), nullptr);
    EXPECT_GE(definitions.GetMainDefinition(1)->Power, 4);
}

TEST_F(ShippedTables, ErasGoFromSteamThroughDieselToElectricAsPowerRises) {
    std::vector<const LocomotiveAssetDefinition*> models;
    for (const LocomotiveAssetDefinition& model : definitions.LocomotiveAssets()) {
        models.push_back(&model);
    }
    ASSERT_FALSE(models.empty());
    std::stable_sort(models.begin(), models.end(),
                     [](auto* a, auto* b) { return a->PowerRangeMin < b->PowerRangeMin; });
    for (std::size_t i = 1; i < models.size(); ++i) {
        EXPECT_LE(EraRank(models[i - 1]->Era), EraRank(models[i]->Era))
            << models[i - 1]->Name << " (from power " << models[i - 1]->PowerRangeMin << ") against "
            << models[i]->Name << " (from power " << models[i]->PowerRangeMin << ")";
    }
    const std::set<int> powers = ReachablePowers();
    ASSERT_FALSE(powers.empty());
    for (const LocomotiveAssetDefinition* model : ModelsFor(*powers.begin())) {
        EXPECT_EQ(EraRank(model->Era), kSteam) << model->Name;
    }
    for (const LocomotiveAssetDefinition* model : ModelsFor(*powers.rbegin())) {
        EXPECT_EQ(EraRank(model->Era), kElectric) << model->Name;
    }
    EXPECT_TRUE(std::any_of(models.begin(), models.end(), [](auto* m) { return m->Era == kDiesel; }));
}

TEST_F(ShippedTables, BaseTrainStaysRunnableAtEveryLevel) {
    const int maxLevel = MaxLevel();
    ASSERT_GT(maxLevel, 0);
    for (int level = 1; level <= maxLevel; ++level) {
        const MainDefinition* main = definitions.GetMainDefinition(level);
        const LocomotiveDefinition* loco = definitions.GetLocomotiveDefinition(level);
        ASSERT_NE(main, nullptr) << level;
        ASSERT_NE(loco, nullptr) << level;
        EXPECT_GT(main->Speed, 0) << level;
        EXPECT_GT(main->Durability, 0) << level;
        EXPECT_GT(main->DurabilityLoss, 0) << level;
        EXPECT_GT(main->Cargo, 0) << level;
        EXPECT_GE(main->Power, 1) << level;
        // Locomotive wear stats are negative; the best one of the level must still leave some wear, or the
        // time to breakdown becomes infinite.
        const int bestLocoWear = std::min(loco->DurabilityLossMin, loco->DurabilityLossMax);
        EXPECT_GT(main->DurabilityLoss + bestLocoWear, 0) << level;
        EXPECT_LE(loco->PowerMin, loco->PowerMax) << level;
    }
}

// How long a full repair lasts on the level's own train, before upgrades and locomotive stats (which only
// lengthen it): about half an hour at first, then long enough that a player away for the working day or
// the night comes back to a train that ran most of the time.
TEST_F(ShippedTables, AFullRepairLastsLongerAtEveryLevelUpToANightFromLevelThirty) {
    const int maxLevel = MaxLevel();
    ASSERT_GE(maxLevel, 30);
    double previous = 0.0;
    for (int level = 1; level <= maxLevel; ++level) {
        const MainDefinition* main = definitions.GetMainDefinition(level);
        ASSERT_NE(main, nullptr) << level;
        ASSERT_GT(main->DurabilityLoss, 0) << level;
        const double runMinutes = static_cast<double>(main->Durability) / main->DurabilityLoss;
        EXPECT_GE(runMinutes, previous) << "the run gets shorter at level " << level;
        previous = runMinutes;

        // The least a fresh run lasts from each level on.
        const double atLeast = level >= 30 ? 8 * 60.0 : level >= 20 ? 6 * 60.0 : level >= 10 ? 2 * 60.0 : 25.0;
        EXPECT_GE(runMinutes, atLeast) << level;
        if (level == 1) {
            EXPECT_LE(runMinutes, 40.0) << "the first run should end within the first sitting";
        }
    }
}

// Upgrades are lost at a power-up. The next level's own cargo, which counts for every material, must make
// up for all the cargo upgrades the level before could buy; the wagons and the locomotive stay, so a
// power-up never lowers the income. The top level earns far more than the first.
TEST_F(ShippedTables, NoPowerUpLowersTheIncomeAndIncomeGrowsAThousandfold) {
    const int maxLevel = MaxLevel();
    ASSERT_GT(maxLevel, 1);
    for (int level = 1; level < maxLevel; ++level) {
        const MainDefinition* lower = definitions.GetMainDefinition(level);
        const MainDefinition* upper = definitions.GetMainDefinition(level + 1);
        ASSERT_NE(lower, nullptr) << level;
        ASSERT_NE(upper, nullptr) << level + 1;
        EXPECT_GE(lower->UpgradeCargo, 1) << level;
        EXPECT_GE(lower->UpgradeCargoCount, 1) << level;
        const int upgraded = lower->Cargo + lower->UpgradeCargo * lower->UpgradeCargoCount;
        EXPECT_GE(upper->Cargo, upgraded) << "power-up to level " << level + 1;
        // One wagon slot more at every power-up.
        EXPECT_GE(upper->Power, lower->Power + 1) << level + 1;
    }

    // The income a train gets from its level alone: the level's cargo in five materials and full wagons
    // of the level's middle value in every slot.
    const auto levelIncome = [&](int level) {
        const MainDefinition* main = definitions.GetMainDefinition(level);
        const auto* wagons = definitions.GetWagonDefinition(level);
        const double wagon = (wagons->WagonCargoMin + wagons->WagonCargoMax) / 2.0;
        return 5.0 * main->Cargo + main->Power * wagon;
    };
    EXPECT_GE(levelIncome(maxLevel), 1000.0 * levelIncome(1));
}
