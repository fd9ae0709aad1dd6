/*
 * Pins down how an item answers for its stats: the lookup by type, the separate locomotive and
 * wagon scores, and the way a score is kept after it has been read.
 */
#include "model/item.h"

#include <gtest/gtest.h>

using namespace Game::Model;

TEST(Item, StatValueIsTheFirstOfItsTypeOrZero) {
    const Item loco(RarityType::Rare, {{StatType::Power, 3}, {StatType::Durability, 120}}, 14);
    EXPECT_EQ(loco.GetStatValue(StatType::Power), 3);
    EXPECT_EQ(loco.GetStatValue(StatType::Durability), 120);
    EXPECT_EQ(loco.GetStatValue(StatType::Speed), 0);
    EXPECT_EQ(loco.AssetId, 14);
    EXPECT_EQ(loco.LocoDef, nullptr);
    EXPECT_EQ(loco.WagonDef, nullptr);
}

TEST(Item, PowerDominatesTheLocomotiveScoreAndRarityBreaksTies) {
    const Item legendary(RarityType::Legendary, {{StatType::Power, 2}, {StatType::Speed, 50}}, 1);
    const Item common(RarityType::Common, {{StatType::Power, 3}}, 2);
    const Item epic(RarityType::Epic, {{StatType::Speed, 9}, {StatType::Power, 3}}, 3);
    // Ten points per Power plus the rarity's number from 0 to 4, which can't make up for a whole
    // point of Power: 2 * 10 + 4 = 24 stays below 3 * 10 + 0 = 30, while Epic reaches 3 * 10 + 3 =
    // 33. Speed adds nothing.
    EXPECT_EQ(legendary.LocoScore(), 24);
    EXPECT_EQ(common.LocoScore(), 30);
    EXPECT_EQ(epic.LocoScore(), 33);
}

TEST(Item, WagonScoreSumsEveryStat) {
    const Item wagon(RarityType::Unique, {{StatType::CargoWood, 12}, {StatType::CargoOil, 30}}, 8);
    EXPECT_EQ(wagon.WagonScore(), 42);
}

TEST(Item, ScoresAreKeptOnceReadButZeroIsReadAgain) {
    Item wagon(RarityType::Common, {{StatType::CargoWood, 12}}, 8);
    EXPECT_EQ(wagon.WagonScore(), 12);
    EXPECT_EQ(wagon.LocoScore(), 0);  // no Power stat, Common: 0, so not kept
    wagon.Stats.push_back({StatType::CargoCoal, 5});
    wagon.Stats.insert(wagon.Stats.begin(), {StatType::Power, 4});
    // A fresh sum would be 4 + 12 + 5 = 21, so 12 can only be the kept score.
    EXPECT_EQ(wagon.WagonScore(), 12);  // kept: stats of stored items never change
    EXPECT_EQ(wagon.LocoScore(), 40);   // read again after a 0

    Item empty(RarityType::Common, {}, 8);
    EXPECT_EQ(empty.WagonScore(), 0);
    empty.Stats.push_back({StatType::CargoGoods, 7});
    EXPECT_EQ(empty.WagonScore(), 7);
}
