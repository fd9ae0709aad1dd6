/*
 * Tests the random item generator on small in-memory tables whose narrow ranges let a few hundred
 * or thousand draws reach both ends. The first tests call the static draw steps directly; the
 * later ones go through GenerateLocomotive and GenerateWagon and inspect the rarity, stats and
 * model of the items. Several of them put all the weight on one rarity, which leaves only amounts,
 * stat types and materials to chance. The seeds are fixed, so the frequency checks repeat from run
 * to run, but a change in the number or order of draws shifts the values they see.
 */
#include "model/item_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "support/captured_log.h"

using namespace Game::Model;

namespace {

// Level 1 ranges: Power 2..12, Durability 100..200, CargoBonus 10..50, Speed 20..40, DurabilityLoss 10..20;
// wagon cargo 10..30. Locomotive models split the powers 2..12 in three; one wagon model per material.
const std::map<std::string, std::string> kTables{
    {"main",
     "Level,Power,Speed,Durability,Cargo,UpgradeSpeed,UpgradeSpeedPrice,UpgradeSpeedCount,UpgradeDurability,"
     "UpgradeDurabilityPrice,UpgradeDurabilityCount,UpgradeCargo,UpgradeCargoPrice,UpgradeCargoCount,"
     "Distance,DurabilityLoss\n"
     "1,4,30,100,5,2,200,10,20,100,10,3,150,10,1000,6\n"},
    {"locomotives",
     "Level,PowerMin,PowerMax,DurabilityMin,DurabilityMax,CargoBonusMin,CargoBonusMax,SpeedMin,SpeedMax,"
     "DurabilityLossMin,DurabilityLossMax\n"
     "1,2,12,100,200,10,50,20,40,10,20\n"},
    {"wagons", "Level,WagonCargoMin,WagonCargoMax\n1,10,30\n"},
    {"locomotive_assets",
     "Id,Name,AssetName,PowerRangeMin,PowerRangeMax,Era\n1,A,a,2,5,1\n2,B,b,6,9,2\n3,C,c,10,12,3\n"},
    {"wagon_assets",
     "Id,Name,AssetName,Material\n100,W,w,0\n101,C,c,1\n102,S,s,2\n103,O,o,3\n104,G,g,4\n"},
    {"locomotive_prices", "Level,Price\n1,100\n"},
    {"wagon_prices", "Level,Price\n1,50\n"},
};

// Table source for Definitions: a known name yields a copy of its CSV text, any other name
// nullopt.
std::optional<std::string> TableText(const std::string& name) {
    const auto found = kTables.find(name);
    return found == kTables.end() ? std::nullopt : std::optional<std::string>(found->second);
}

// The order matters: the tests use a position in this array as the index into their expected
// counts, from Common at 0 to Legendary at 4.
constexpr std::array<RarityType, 5> kRarities{RarityType::Common, RarityType::Rare, RarityType::Unique,
                                              RarityType::Epic, RarityType::Legendary};

// Puts the whole weight on one rarity: Only(RarityType::Epic) gives {0, 0, 0, 1, 0}, so the
// weighted draw can land on index 3 alone. The enum's values serve as indexes and must stay within
// 0 to 4.
std::array<int, 5> Only(RarityType rarity) {
    std::array<int, 5> chances{};
    chances[static_cast<std::size_t>(rarity)] = 1;
    return chances;
}

// Works by enum range, so the cargo types have to stay contiguous, with CargoBonus outside them.
bool IsCargo(StatType type) {
    return type >= StatType::CargoWood && type <= StatType::CargoGoods;
}

// The predicate is a plain function pointer, so a lambda passed here must not capture anything.
int CountOf(const Item& item, bool (*predicate)(StatType)) {
    return static_cast<int>(std::count_if(item.Stats.begin(), item.Stats.end(),
                                          [&](const StatData& s) { return predicate(s.Type); }));
}

// Looks for a neighbouring pair that breaks the order. Equal types count as a break, so passing
// proves both that the stats are sorted and that no type occurs twice. A list of one stat or none
// passes.
bool StrictlyAscending(const std::vector<StatData>& stats) {
    return std::adjacent_find(stats.begin(), stats.end(), [](const StatData& a, const StatData& b) {
               return a.Type >= b.Type;
           }) == stats.end();
}

// Members are built in declaration order: the log first, so that it hears what loading the tables
// reports, then the random source and the definitions, which the generator needs, and last a
// reference into the definitions.
class ItemGeneratorTest : public ::testing::Test {
protected:
    CapturedLog log;
    Engine::Random random{20240601};
    Definitions definitions{&TableText};
    ItemGenerator generator{definitions, random};
    // Dereferenced without a check, so the locomotives table above must keep its row for level 1.
    const LocomotiveDefinition& locoRanges = *definitions.GetLocomotiveDefinition(1);
};

}  // namespace

TEST(ItemGeneratorSteps, RarityDrawFollowsTheWeights) {
    Engine::Random random(3);
    // The lists cover impossible indexes, a single possible index, and weights that don't add up
    // to 100: {1, 1} must give each index about half of the draws.
    const std::vector<std::vector<int>> weightLists{
        {0, 0, 50, 35, 15}, {60, 23, 11, 5, 1}, {0, 0, 0, 0, 1}, {1, 1}};
    constexpr int kDraws = 20000;
    for (const std::vector<int>& weights : weightLists) {
        std::vector<int> counts(weights.size(), 0);
        for (int i = 0; i < kDraws; ++i) {
            const int index = ItemGenerator::GetRandomValue(random, weights);
            ASSERT_GE(index, 0);
            ASSERT_LT(index, static_cast<int>(weights.size()));
            ++counts[static_cast<std::size_t>(index)];
        }
        int total = 0;
        for (const int w : weights) {
            total += w;
        }
        for (std::size_t i = 0; i < weights.size(); ++i) {
            // A zero weight is checked exactly, since the tolerance below would let a few wrong
            // draws through.
            if (weights[i] == 0) {
                EXPECT_EQ(counts[i], 0) << "index " << i;
            } else {
                // The standard deviation of a share over 20000 draws is at most sqrt(0.25 /
                // 20000), about 0.0035, so 0.015 leaves room for more than four deviations.
                EXPECT_NEAR(static_cast<double>(counts[i]) / kDraws, static_cast<double>(weights[i]) / total,
                            0.015)
                    << "index " << i;
            }
        }
    }
}

TEST(ItemGeneratorSteps, IntervalPartsRoundHalvesToEvenInSinglePrecision) {
    Engine::Random random(5);
    struct Case {
        int min, max;
        float from, to;
        int low, high;
    };
    // The expected ends are min plus the given part of the width: for 2..12 with 0..0.6 they are 2
    // + 10 * 0 = 2 and 2 + 10 * 0.6 = 8, and for -10..10 with 0.25..0.75 they are -5 and 5.
    const Case cases[] = {
        {0, 5, 0.5f, 0.5f, 2, 2},   // 2.5 -> 2
        {0, 7, 0.5f, 0.5f, 4, 4},   // 3.5 -> 4
        {0, 5, 0.1f, 0.1f, 0, 0},   // 5 * 0.1f is exactly 0.5 in float (above it in double) -> 0
        {0, 25, 0.1f, 0.1f, 2, 2},  // likewise 2.5 -> 2
        {2, 12, 0.0f, 0.6f, 2, 8},      {2, 12, 0.5f, 1.0f, 7, 12},
        {0, 1, 0.0f, 1.0f, 0, 1},  // both ends inclusive
        {-10, 10, 0.25f, 0.75f, -5, 5},
    };
    for (const Case& c : cases) {
        // Both start just beyond the opposite end, so the first value inside the expected range
        // replaces both.
        int seenLow = c.high + 1;
        int seenHigh = c.low - 1;
        for (int i = 0; i < 2000; ++i) {
            const int value = ItemGenerator::GetRandomFromInterval(random, c.min, c.max, c.from, c.to);
            seenLow = std::min(seenLow, value);
            seenHigh = std::max(seenHigh, value);
        }
        // Equality asks for more than staying in range: both ends must really be drawn within the
        // 2000 tries.
        EXPECT_EQ(seenLow, c.low) << c.min << ".." << c.max << " from " << c.from;
        EXPECT_EQ(seenHigh, c.high) << c.min << ".." << c.max << " to " << c.to;
    }
}

// A better roll has to mean a smaller loss, so the part from..to is read as 1 - to..1 - from. On
// 10..20 the part 0.5..1 becomes 0..0.5, which gives 10..15, and 0..0.6 becomes 0.4..1, which
// gives 14..20.
TEST_F(ItemGeneratorTest, DurabilityLossUsesTheMirroredPartOfItsRange) {
    struct Case {
        float from, to;
        int low, high;
    };
    // Legendary rolls 0.5..1 and loses 10..15; Common rolls 0..0.6 and loses 14..20.
    for (const Case& c : {Case{0.5f, 1.0f, 10, 15}, Case{0.0f, 0.6f, 14, 20}}) {
        std::vector<StatData> stats;
        std::set<int> seen;
        for (int i = 0; i < 1000; ++i) {
            const StatData stat = ItemGenerator::GenerateLocomotiveStatValue(
                random, stats, StatType::DurabilityLoss, c.from, c.to, locoRanges);
            ASSERT_EQ(stats.back(), stat);
            seen.insert(stat.Value);
        }
        // Each call appends its stat even though the list already holds one of that type; this
        // step does not keep types unique.
        EXPECT_EQ(stats.size(), 1000u);
        EXPECT_EQ(*seen.begin(), c.low);
        EXPECT_EQ(*seen.rbegin(), c.high);
    }
}

TEST_F(ItemGeneratorTest, LocomotivePowerComesFromTheRarityPartOfTheRange) {
    struct Case {
        RarityType rarity;
        int low, high;
    };
    // The two ranges share 7 and 8, so power alone does not tell the rarity.
    for (const Case& c : {Case{RarityType::Common, 2, 8}, Case{RarityType::Legendary, 7, 12}}) {
        std::set<int> seen;
        for (int i = 0; i < 1000; ++i) {
            const ItemPtr loco = generator.GenerateLocomotive(1, Only(c.rarity));
            ASSERT_NE(loco, nullptr);
            seen.insert(loco->GetStatValue(StatType::Power));
        }
        EXPECT_EQ(*seen.begin(), c.low) << ToString(c.rarity);
        EXPECT_EQ(*seen.rbegin(), c.high) << ToString(c.rarity);
    }
}

TEST_F(ItemGeneratorTest, LocomotiveStatsByRarity) {
    auto isRare = [](StatType t) {
        return t == StatType::Speed || t == StatType::Durability || t == StatType::DurabilityLoss;
    };
    auto isPower = [](StatType t) { return t == StatType::Power; };
    struct Expected {
        int rare;
        std::set<int> cargo;  // the cargo-bonus stat counts that must all occur
    };
    // In rarity order: Common has Power alone, Rare adds one of speed, durability and durability
    // loss, Unique two of them, Epic adds one cargo bonus to the two, and Legendary two or three.
    const std::array<Expected, 5> expected{{{0, {0}}, {1, {0}}, {2, {0}}, {2, {1}}, {2, {2, 3}}}};
    for (std::size_t r = 0; r < kRarities.size(); ++r) {
        std::set<int> cargoCounts;
        std::set<StatType> cargoTypes;
        for (int i = 0; i < 500; ++i) {
            const ItemPtr loco = generator.GenerateLocomotive(1, Only(kRarities[r]));
            ASSERT_NE(loco, nullptr);
            EXPECT_EQ(loco->Rarity, kRarities[r]);
            EXPECT_TRUE(StrictlyAscending(loco->Stats));
            EXPECT_EQ(CountOf(*loco, isPower), 1);
            EXPECT_EQ(CountOf(*loco, isRare), expected[r].rare);
            EXPECT_EQ(CountOf(*loco, isPower) + CountOf(*loco, isRare) + CountOf(*loco, IsCargo),
                      static_cast<int>(loco->Stats.size()));  // nothing else, never CargoBonus
            cargoCounts.insert(CountOf(*loco, IsCargo));
            for (const StatData& stat : loco->Stats) {
                if (IsCargo(stat.Type)) {
                    cargoTypes.insert(stat.Type);
                }
            }
            // The model is one whose power range holds the rolled power.
            ASSERT_NE(loco->LocoDef, nullptr);
            EXPECT_EQ(loco->WagonDef, nullptr);
            EXPECT_EQ(loco->AssetId, loco->LocoDef->Id);
            const int power = loco->GetStatValue(StatType::Power);
            EXPECT_LE(loco->LocoDef->PowerRangeMin, power);
            EXPECT_GE(loco->LocoDef->PowerRangeMax, power);
        }
        // Comparing whole sets works in both directions: no other count may occur, and for
        // Legendary both 2 and 3 must turn up among the 500 items.
        EXPECT_EQ(cargoCounts, expected[r].cargo) << ToString(kRarities[r]);
        if (!cargoTypes.empty()) {
            EXPECT_EQ(cargoTypes.size(), 5u) << ToString(kRarities[r]);  // any material can be the bonus
        }
    }
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(ItemGeneratorTest, WagonStatsByRarity) {
    const std::array<int, 5> cargoStats{1, 1, 2, 2, 3};
    for (std::size_t r = 0; r < kRarities.size(); ++r) {
        for (int i = 0; i < 300; ++i) {
            const ItemPtr wagon = generator.GenerateWagon(1, Only(kRarities[r]));
            ASSERT_NE(wagon, nullptr);
            EXPECT_EQ(wagon->Rarity, kRarities[r]);
            EXPECT_EQ(static_cast<int>(wagon->Stats.size()), cargoStats[r]);
            // The same number as for all stats, so a wagon carries nothing but cargo.
            EXPECT_EQ(CountOf(*wagon, IsCargo), cargoStats[r]);
            EXPECT_TRUE(StrictlyAscending(wagon->Stats));
            ASSERT_NE(wagon->WagonDef, nullptr);
            EXPECT_EQ(wagon->LocoDef, nullptr);
            EXPECT_EQ(wagon->AssetId, wagon->WagonDef->Id);
            // Materials count from 0 and the cargo stat types from 5, so material 2 is stat type
            // 7. An absent type reads as 0 while rolled cargo starts at 10, so a value above 0
            // means that the stat is there.
            EXPECT_GT(wagon->GetStatValue(static_cast<StatType>(wagon->WagonDef->Material + 5)), 0)
                << "the model carries one of the wagon's materials";
        }
    }
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(ItemGeneratorTest, WagonModelFollowsTheFirstRolledMaterialNotTheSortedFirst) {
    // A legendary wagon rolls three materials in random order; the model's material is the first rolled,
    // so after sorting it is the lowest, middle or highest stat equally often.
    std::array<int, 3> place{};
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) {
        const ItemPtr wagon = generator.GenerateWagon(1, Only(RarityType::Legendary));
        ASSERT_NE(wagon, nullptr);
        ASSERT_EQ(wagon->Stats.size(), 3u);
        const auto material = static_cast<StatType>(wagon->WagonDef->Material + 5);
        const auto at = std::find_if(wagon->Stats.begin(), wagon->Stats.end(),
                                     [&](const StatData& s) { return s.Type == material; });
        // Stops here because a material that isn't found would give position 3, past the end of
        // the array.
        ASSERT_NE(at, wagon->Stats.end());
        ++place[static_cast<std::size_t>(at - wagon->Stats.begin())];
    }
    for (const int count : place) {
        // Each position expects 1000 hits with a standard deviation of about 26, so the margin of
        // 200 is wide. A model chosen from the sorted first stat would give {3000, 0, 0} instead.
        EXPECT_NEAR(count, kDraws / 3, kDraws / 15);
    }
}

TEST_F(ItemGeneratorTest, CrateChancesDecideTheRarities) {
    const std::array<int, 5> golden{0, 0, 50, 35, 15};
    const std::array<int, 5> ordinary{60, 23, 11, 5, 1};
    std::array<int, 5> goldenCounts{};
    std::array<int, 5> ordinaryCounts{};
    constexpr int kDraws = 5000;
    for (int i = 0; i < kDraws; ++i) {
        // The items are dereferenced unchecked, which needs a level found in the tables and a draw
        // among the five rarities. Wagons and locomotives share the golden counts, as the same
        // weights apply to both.
        ++goldenCounts[static_cast<std::size_t>(generator.GenerateWagon(1, golden)->Rarity)];
        ++goldenCounts[static_cast<std::size_t>(generator.GenerateLocomotive(1, golden)->Rarity)];
        ++ordinaryCounts[static_cast<std::size_t>(generator.GenerateWagon(1, ordinary)->Rarity)];
    }
    EXPECT_EQ(goldenCounts[0], 0);
    EXPECT_EQ(goldenCounts[1], 0);
    // The standard deviation here is sqrt(0.6 * 0.4 / 5000), about 0.007, so the margin is over
    // three deviations.
    EXPECT_NEAR(static_cast<double>(ordinaryCounts[0]) / kDraws, 0.60, 0.025);
}

TEST_F(ItemGeneratorTest, NoItemWhenTheDrawOrTheLevelIsOutsideTheTables) {
    // All the weight lies on a sixth entry, so the draw returns index 5, for which there is no
    // rarity. The result has to be null and a warning, not an item with an invalid rarity.
    const std::vector<int> sixRarities{0, 0, 0, 0, 0, 1};
    EXPECT_EQ(generator.GenerateLocomotive(1, sixRarities), nullptr);
    EXPECT_EQ(generator.GenerateWagon(1, sixRarities), nullptr);
    EXPECT_EQ(generator.GenerateLocomotive(1, std::vector<int>{}), nullptr);
    EXPECT_EQ(generator.GenerateLocomotive(2, Only(RarityType::Epic)), nullptr);
    EXPECT_EQ(generator.GenerateWagon(2, Only(RarityType::Epic)), nullptr);
    // One warning per call, in call order. A failed draw is reported as missing power or cargo, an
    // unknown level as a missing definition, so the two causes can be told apart.
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{
                                  "Can't generate locomotive! No power generated!",
                                  "Can't generate wagon! No cargo generated!",
                                  "Can't generate locomotive! No power generated!",
                                  "Can't generate locomotive! No locomotive definition for level 2!",
                                  "Can't generate wagon! No wagon definition for level 2!",
                              }));
}
