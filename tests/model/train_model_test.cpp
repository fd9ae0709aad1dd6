/*
 * Checks the train model against a freshly started game: derived stats, upgrade tracks and their
 * rolled prices, level-ups, and the exchange of wagons and locomotives with the warehouse. Tests
 * reach the model through the accessors Train() and Warehouse(), often write its data directly to
 * set up a state, then call one operation and compare both sides. Prices are random, so they are
 * checked as ranges over many rolls or by the bounds of the rounded scatter. The expected numbers
 * rest on the definition tables for levels 1 to 3, so changing those tables moves them.
 */
#include "model/train_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>

#include "model/game_model_context.h"
#include "model/model_fixture.h"
#include "model/warehouse_model.h"

using namespace Game::Model;

namespace {

// Starts a game before every test, so each test begins at level 1 with the starting train, the
// spare items and the first rolled prices already in place.
class TrainModelTest : public ModelFixture {
protected:
    void SetUp() override {
        StartGame();
        // Several tests compare the complete list of logged errors, so messages from the start
        // itself must not remain. The analytics calls are kept, because the registration test
        // reads those made by this very start.
        log.Clear();
    }

    // Fills the slot of every material, so a later purchase can't fail for want of one of them,
    // or, with 0, can't be paid until a test adds the exact amounts.
    void SetStock(double amount) { Warehouse().WarehouseData().CargoAmounts.fill(amount); }

    // Smallest and largest amount charged over many rolls of one track's price, and the materials seen.
    struct PriceSpread {
        // Starting at the opposite extremes makes the first rolled amount replace both bounds.
        int Min = INT_MAX;
        int Max = INT_MIN;
        // Indexed by the article's material. The slot for Gem is there so that a test can prove it
        // stays at zero.
        std::array<int, 6> MaterialCounts{};
    };
    // Rolls the price again and again without buying anything and gathers both amounts of each
    // price into one spread. The level is passed in, so the track's stored level plays no part.
    PriceSpread RollPrices(StatType type, int upgradeLevel, int rolls) {
        PriceSpread spread;
        for (int roll = 0; roll < rolls; ++roll) {
            const std::optional<std::vector<ArticleVO>> price =
                Train().GenerateUpgradePrice(type, upgradeLevel);
            EXPECT_TRUE(price.has_value());
            EXPECT_EQ(price->size(), 2u);
            // The strict comparison covers two rules at once: a repeated material fails just as a
            // wrong order does.
            EXPECT_LT((*price)[0].Id, (*price)[1].Id) << "two different materials, in material order";
            for (const ArticleVO& article : *price) {
                spread.Min = std::min(spread.Min, article.Amount);
                spread.Max = std::max(spread.Max, article.Amount);
                ++spread.MaterialCounts[static_cast<std::size_t>(article.Id)];
            }
        }
        return spread;
    }
};

// Reduces each item to the type of its first stat, keeping the order of the list. Every item must
// carry at least one stat, since front() has no meaning on an empty vector.
std::vector<StatType> StatTypesOf(const std::vector<ItemPtr>& items) {
    std::vector<StatType> types;
    for (const ItemPtr& item : items) {
        types.push_back(item->Stats.front().Type);
    }
    return types;
}

}  // namespace

TEST_F(TrainModelTest, NewGameTrainHasTheStartingStockAndFreshTracks) {
    const TrainData& data = Train().TrainData();
    EXPECT_EQ(data.Level, 1);
    ASSERT_NE(data.Locomotive, nullptr);
    EXPECT_EQ(data.Locomotive->Rarity, RarityType::Common);
    EXPECT_EQ(data.Locomotive->Stats, (std::vector<StatData>{{StatType::Power, 1}}));
    EXPECT_EQ(data.Locomotive->AssetId, 14);
    ASSERT_NE(data.Locomotive->LocoDef, nullptr);
    EXPECT_EQ(data.Locomotive->LocoDef->Id, 14);

    // Each pair holds the wagon's cargo stat and the id that must appear both as its AssetId and
    // as the id of its definition. The order is that of the wagons in the train.
    const std::vector<std::pair<StatType, int>> expectedWagons{{StatType::CargoWood, 44},
                                                               {StatType::CargoCoal, 30},
                                                               {StatType::CargoSteel, 15},
                                                               {StatType::CargoOil, 16},
                                                               {StatType::CargoGoods, 8}};
    ASSERT_EQ(data.Wagons.size(), expectedWagons.size());
    for (std::size_t i = 0; i < expectedWagons.size(); ++i) {
        const Item& wagon = *data.Wagons[i];
        EXPECT_EQ(wagon.Rarity, RarityType::Common);
        EXPECT_EQ(wagon.Stats, (std::vector<StatData>{{expectedWagons[i].first, 10}})) << "wagon " << i;
        EXPECT_EQ(wagon.AssetId, expectedWagons[i].second) << "wagon " << i;
        ASSERT_NE(wagon.WagonDef, nullptr);
        EXPECT_EQ(wagon.WagonDef->Id, expectedWagons[i].second);
    }
    // The train's power is the number of wagons it can pull, so the starting train must not exceed
    // it.
    EXPECT_LE(static_cast<int>(data.Wagons.size()), Train().Power());

    ASSERT_EQ(data.Upgrades.size(), 3u);
    const std::array<StatType, 3> trackTypes{StatType::Speed, StatType::Durability, StatType::CargoBonus};
    for (std::size_t i = 0; i < trackTypes.size(); ++i) {
        EXPECT_EQ(data.Upgrades[i].Type, trackTypes[i]);
        EXPECT_EQ(data.Upgrades[i].UpgradeLevel, 0);
        EXPECT_EQ(data.Upgrades[i].NextUpgradePrice.size(), 2u);
        // Compares pointers: the track must refer to the very record in the tables, not to an
        // equal copy. The level-up test relies on the same link moving to the next record.
        EXPECT_EQ(data.Upgrades[i].MainDefinitionRecord(), Tables().GetMainDefinition(1));
    }
}

// The first start happened in SetUp, and its calls must come in this order, sign-up before login.
// Clearing the list before the restart leaves just the second start's calls, which lack the
// registration pair.
TEST_F(TrainModelTest, FirstStartReportsRegistrationAndEveryStartALogin) {
    EXPECT_EQ(analytics.Calls, (std::vector<std::string>{"kit sign_up google_play", "registration",
                                                         "kit login google_play", "login"}));
    analytics.Calls.clear();
    RestartGame();
    EXPECT_EQ(analytics.Calls, (std::vector<std::string>{"kit login google_play", "login"}));
}

// Each figure is the level's value plus the locomotive's stat plus track level times step. Speed
// gives 30 + 5 + 3 x 2 = 41. The Base variants leave out the locomotive, so base speed is 36. A
// negative stat lowers the total, as with durability loss, 6 - 1 = 5.
TEST_F(TrainModelTest, DerivedStatsAddLevelLocomotiveAndTracks) {
    SetTrain(MakeItem({{StatType::Power, 2},
                       {StatType::Speed, 5},
                       {StatType::Durability, 7},
                       {StatType::DurabilityLoss, -1}}));
    TrainData& data = Train().TrainData();
    // Writing the track level directly skips Upgrade, so no material is spent and no new price is
    // rolled.
    data.GetUpgradeData(StatType::Speed)->UpgradeLevel = 3;
    data.GetUpgradeData(StatType::Durability)->UpgradeLevel = 2;
    data.GetUpgradeData(StatType::CargoBonus)->UpgradeLevel = 1;

    EXPECT_EQ(Train().Power(), 4 + 2);
    EXPECT_EQ(Train().Speed(), 30 + 5 + 3 * 2);
    EXPECT_EQ(Train().Durability(), 100 + 7 + 2 * 20);
    EXPECT_EQ(Train().DurabilityLoss(), 6 - 1);
    EXPECT_EQ(Train().NextLevelDistance(), 1000);
    EXPECT_EQ(Train().BasePower(), 4);
    EXPECT_EQ(Train().BaseSpeed(), 30 + 3 * 2);
    EXPECT_EQ(Train().BaseDurability(), 100 + 2 * 20);
    EXPECT_EQ(Train().BaseDurabilityLoss(), 6);
    EXPECT_EQ(Train().BaseCargoBonus(), 5 + 3);
    EXPECT_EQ(Train().BaseSpeedUpgrade(), 2);
    EXPECT_EQ(Train().BaseDurabilityUpgrade(), 20);
    EXPECT_EQ(Train().BaseCargoUpgrade(), 3);
    // Power has no upgrade track, so both its upgrade value and its maximum track level are 0.
    EXPECT_EQ(Train().GetUpgradeValue(StatType::Power), 0);
    EXPECT_EQ(Train().GetMaxUpgradeLevelForStat(StatType::Speed), 12);
    EXPECT_EQ(Train().GetMaxUpgradeLevelForStat(StatType::Durability), 5);
    EXPECT_EQ(Train().GetMaxUpgradeLevelForStat(StatType::CargoBonus), 5);
    EXPECT_EQ(Train().GetMaxUpgradeLevelForStat(StatType::Power), 0);
}

TEST_F(TrainModelTest, PowerUpIncrementsAndTheHighestLevel) {
    struct Case {
        int level;
        bool atTop;
        int speed, durability, durabilityLoss, cargo;
    };
    const std::array<Case, 3> cases{{
        {1, false, 10, 50, 2, 3},
        {2, false, 10, 50, 2, 2},
        {3, true, 0, 0, 0, 0},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Setting the number alone is enough for these three checks, which go by Level. Level 3 is
        // the top, because the tables return null for level 4 and NextMainDefinition passes that
        // on.
        Train().TrainData().Level = c.level;
        EXPECT_EQ(Train().IsMaxUpgradeLevel(StatType::Power), c.atTop);
        EXPECT_EQ(Train().NextMainDefinition() == nullptr, c.atTop);
        EXPECT_EQ(Train().NextMainDefinition(), Tables().GetMainDefinition(c.level + 1));
    }
    // The second loop needs the current record to move along with the number, which LevelUp does.
    // It therefore goes back to 1 and climbs from there; the first case runs the loop below zero
    // times.
    Train().TrainData().Level = 1;
    // The increments compare the next level's record with the current one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        while (Train().Level() < c.level) {
            Train().LevelUp();
        }
        // An increment is the next level's value minus the current one: durability goes from 100
        // to 150 between levels 1 and 2, hence 50. At the top there is no next record and each
        // increment is 0.
        EXPECT_EQ(Train().PowerUpSpeedIncrement(), c.speed);
        EXPECT_EQ(Train().PowerUpDurabilityIncrement(), c.durability);
        EXPECT_EQ(Train().PowerUpDurabilityLossIncrement(), c.durabilityLoss);
        EXPECT_EQ(Train().PowerUpCargoIncrement(), c.cargo);
    }
}

// Wagon amounts of one material are summed onto the base before the locomotive's percentage is
// applied, and rounding comes last. Wood is 11 + 10 + 12 = 33, then 33 x 1.25 = 41.25, which gives
// 41. Coal and goods together pin the rounding: 22.5 must go down to 22, while 17.5 must go up to
// 18, so neither truncation nor rounding halves up would pass.
TEST_F(TrainModelTest, CargoAddsLevelTrackAndWagonsThenTheLocomotivePercentage) {
    // Level cargo 5 and two cargo upgrades of 3 count for every material: base 11 before the wagons.
    Train().TrainData().GetUpgradeData(StatType::CargoBonus)->UpgradeLevel = 2;
    SetTrain(MakeItem({{StatType::Power, 1},
                       {StatType::CargoWood, 25},
                       {StatType::CargoCoal, 25},
                       {StatType::CargoOil, 50},
                       {StatType::CargoGoods, 25}}),
             {MakeItem({{StatType::CargoWood, 10}}), MakeItem({{StatType::CargoWood, 12}}),
              MakeItem({{StatType::CargoCoal, 7}}), MakeItem({{StatType::CargoOil, 1}}),
              MakeItem({{StatType::CargoGoods, 3}})});
    struct Case {
        CargoType material;
        int perMinute;
        const char* why;
    };
    const std::array<Case, 5> cases{{
        {CargoType::Wood, 41, "33 x 1.25 = 41.25"},
        {CargoType::Coal, 22, "18 x 1.25 = 22.5: halves go to the even neighbour"},
        {CargoType::Steel, 11, "no wagon and no bonus: the base alone"},
        {CargoType::Oil, 18, "12 x 1.5"},
        {CargoType::Goods, 18, "14 x 1.25 = 17.5: halves go to the even neighbour"},
    }};
    for (const Case& c : cases) {
        // A material's cargo stat lies 5 above it in StatType, so both enums must keep their
        // materials in the same order. GetCargoType is the way back and is checked against the
        // same pair.
        const StatType stat = static_cast<StatType>(static_cast<int>(c.material) + 5);
        EXPECT_EQ(Train().GetCargo(c.material), c.perMinute) << c.why;
        EXPECT_EQ(Train().GetCargo(stat), c.perMinute) << c.why;
        EXPECT_EQ(TrainModel::GetCargoType(stat), c.material);
    }
}

// The base price grows by a fixed factor per track level and is rounded, then 5 percent of the
// result, rounded again, is the spread. Speed at level 10 gives 244 and a spread of 12, so amounts
// run from 244 - 12 = 232 to 244 + 12 - 1 = 255.
TEST_F(TrainModelTest, UpgradePricesGrowPerLevelAndScatterOverTwoMaterials) {
    struct Case {
        StatType type;
        int upgradeLevel;
        int min, max;
        const char* why;
    };
    const std::array<Case, 4> cases{{
        {StatType::Speed, 10, 232, 255, "round(1.02^10 x 200) = 244, scattered by 12"},
        {StatType::Durability, 0, 95, 104, "the base price 100, scattered by 5"},
        {StatType::Durability, 3, 99, 108, "round(1.013^3 x 100) = 104, scattered by 5"},
        {StatType::CargoBonus, 5, 150, 165, "round(1.01^5 x 150) = 158, scattered by round(7.9) = 8"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The checks below ask for the exact ends of the range, so there must be enough rolls for
        // both ends to turn up. A much smaller count would make the test fail by chance.
        const PriceSpread spread = RollPrices(c.type, c.upgradeLevel, 2000);
        EXPECT_EQ(spread.Min, c.min);
        EXPECT_EQ(spread.Max, c.max);
        for (int material = 0; material < 5; ++material) {
            EXPECT_GT(spread.MaterialCounts[static_cast<std::size_t>(material)], 0)
                << "material " << material;
        }
        // Gem is a material of the warehouse, but upgrade prices must never ask for it.
        EXPECT_EQ(spread.MaterialCounts[static_cast<std::size_t>(CargoType::Gem)], 0);
    }
}

TEST_F(TrainModelTest, UpgradePriceOfAStatThatIsNoTrackIsAnError) {
    EXPECT_FALSE(Train().GenerateUpgradePrice(StatType::Power, 0).has_value());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Wrong stat type in GetUpgradePrice Power"});
}

// Asking for more than five materials logs an error but still returns a price, cut to five. A
// scatter of 0 keeps the amount at exactly 300, so the result can be compared whole.
TEST_F(TrainModelTest, RandomUniquePriceNamesDistinctMaterialsInOrder) {
    const std::vector<ArticleVO> five = TrainModel::GetRandomUniquePrice(random, 300, 7, 0);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Max priceCount is 5!"});
    EXPECT_EQ(five, (std::vector<ArticleVO>{{CargoType::Wood, 300},
                                            {CargoType::Coal, 300},
                                            {CargoType::Steel, 300},
                                            {CargoType::Oil, 300},
                                            {CargoType::Goods, 300}}));

    std::array<int, 5> seen{};
    for (int roll = 0; roll < 500; ++roll) {
        const std::vector<ArticleVO> three = TrainModel::GetRandomUniquePrice(random, 300, 3, 0);
        ASSERT_EQ(three.size(), 3u);
        // With <= as the comparison, two equal neighbours count as out of order, so this rejects a
        // repeated material as well as a wrong order.
        EXPECT_TRUE(std::is_sorted(three.begin(), three.end(),
                                   [](const ArticleVO& a, const ArticleVO& b) { return a.Id <= b.Id; }));
        for (const ArticleVO& article : three) {
            ++seen[static_cast<std::size_t>(article.Id)];
        }
    }
    // Three of five materials are drawn each time, so a draw that favoured a fixed subset would
    // leave some counter at zero.
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int count) { return count > 0; }));

    log.Clear();
    // An amount of 0 yields an empty list and a warning instead of two articles that cost nothing.
    EXPECT_TRUE(TrainModel::GetRandomUniquePrice(random, 0, 2, 5).empty());
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Amount is 0 in upgrade price!"});
}

// The scatter is a percentage of the amount, rounded to a whole spread, and results run from
// amount - spread to amount + spread - 1. For 30 and 5 percent the spread is 1.5, rounded to 2, so
// 28 to 31. For 10 it is 0.5, and the half goes to the even 0, which leaves the amount unchanged.
TEST_F(TrainModelTest, ScatteredAmountStaysWithinTheRoundedSpread) {
    struct Case {
        int amount, scatter;
        int min, max;
        const char* why;
    };
    const std::array<Case, 5> cases{{
        {100, 5, 95, 104, "spread 5: the upper end is excluded"},
        {100, 0, 100, 100, "no scatter"},
        {10, 5, 10, 10, "spread round(0.5) = 0: the amount itself"},
        {30, 5, 28, 31, "spread round(1.5) = 2"},
        {9, 5, 9, 9, "spread round(0.45) = 0"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        int min = INT_MAX;
        int max = INT_MIN;
        for (int roll = 0; roll < 1000; ++roll) {
            const int amount = TrainModel::GetAmountScattered(random, c.amount, c.scatter);
            min = std::min(min, amount);
            max = std::max(max, amount);
        }
        EXPECT_EQ(min, c.min);
        EXPECT_EQ(max, c.max);
    }
}

TEST_F(TrainModelTest, DurabilityUpgradeKeepsTheFractionLeft) {
    Warehouse().SetCurrentDurability(50.0);
    // Copied before the purchase, because Upgrade replaces the stored price with a newly rolled
    // one and the deduction below must be worked out from the old one.
    const std::vector<ArticleVO> price = *Train().GetUpgradePrice(StatType::Durability);
    const std::array<double, 6> before = Warehouse().CargoAmounts();

    Train().Upgrade(StatType::Durability);

    EXPECT_EQ(Train().Durability(), 120);
    // Half of 100 was left, so half of the new maximum of 120 must be left. Keeping the absolute
    // 50 would make the upgrade lower the train's condition in percent.
    EXPECT_DOUBLE_EQ(Warehouse().CurrentDurability(), 60.0);
    const UpgradeData& track = *Train().TrainData().GetUpgradeData(StatType::Durability);
    EXPECT_EQ(track.UpgradeLevel, 1);
    std::array<double, 6> expected = before;
    for (const ArticleVO& article : price) {
        expected[static_cast<std::size_t>(article.Id)] -= article.Amount;
    }
    // Comparing the whole array also shows that the materials outside the price were not touched.
    EXPECT_EQ(Warehouse().CargoAmounts(), expected);
    // The next price is rolled for level 1: round(1.013 x 100) = 101, scattered by 5.
    ASSERT_EQ(track.NextUpgradePrice.size(), 2u);
    for (const ArticleVO& article : track.NextUpgradePrice) {
        EXPECT_GE(article.Amount, 96);
        EXPECT_LE(article.Amount, 105);
    }
}

// Durability is rescaled just when its maximum changes. Speed goes from 30 to 32 and base cargo
// from 5 to 8, which proves that both purchases went through and that the unchanged 50 is not due
// to a refusal.
TEST_F(TrainModelTest, OtherUpgradesLeaveDurabilityAlone) {
    Warehouse().SetCurrentDurability(50.0);
    Train().Upgrade(StatType::Speed);
    Train().Upgrade(StatType::CargoBonus);
    EXPECT_EQ(Train().Speed(), 32);
    EXPECT_EQ(Train().BaseCargoBonus(), 8);
    EXPECT_DOUBLE_EQ(Warehouse().CurrentDurability(), 50.0);
}

TEST_F(TrainModelTest, UpgradeNeedsTheWholePriceAndAFreeLevel) {
    const std::vector<ArticleVO> price = *Train().GetUpgradePrice(StatType::Speed);

    // One short of one material: nothing happens.
    SetStock(0.0);
    for (const ArticleVO& article : price) {
        Warehouse().WarehouseData().CargoAmounts[static_cast<std::size_t>(article.Id)] = article.Amount;
    }
    // Stock is fractional while prices are whole, so half a unit short must already refuse the
    // purchase. Both 0.5 and the whole amounts are exact as doubles, so adding it back later
    // restores the precise price.
    Warehouse().WarehouseData().CargoAmounts[static_cast<std::size_t>(price[1].Id)] -= 0.5;
    EXPECT_FALSE(Train().CanUpgrade(StatType::Speed));
    Train().Upgrade(StatType::Speed);
    EXPECT_EQ(Train().TrainData().GetUpgradeData(StatType::Speed)->UpgradeLevel, 0);
    // A refused upgrade must not roll a new price, or repeated attempts could be used to fish for
    // a cheaper one.
    EXPECT_EQ(*Train().GetUpgradePrice(StatType::Speed), price);

    // Exactly the price: the upgrade is bought and leaves nothing of those materials.
    Warehouse().WarehouseData().CargoAmounts[static_cast<std::size_t>(price[1].Id)] += 0.5;
    EXPECT_TRUE(Train().CanUpgrade(StatType::Speed));
    Train().Upgrade(StatType::Speed);
    EXPECT_EQ(Train().TrainData().GetUpgradeData(StatType::Speed)->UpgradeLevel, 1);
    EXPECT_EQ(Warehouse().GetCargoAmount(price[0].Id), 0.0);
    EXPECT_EQ(Warehouse().GetCargoAmount(price[1].Id), 0.0);

    // At this level's maximum nothing is bought, however rich the warehouse.
    SetStock(1e9);
    // 12 is the highest speed track level at train level 1. With the stock filled beforehand, the
    // level limit is the sole reason left to refuse.
    Train().TrainData().GetUpgradeData(StatType::Speed)->UpgradeLevel = 12;
    EXPECT_TRUE(Train().IsMaxUpgradeLevel(StatType::Speed));
    Train().Upgrade(StatType::Speed);
    EXPECT_EQ(Train().TrainData().GetUpgradeData(StatType::Speed)->UpgradeLevel, 12);
    EXPECT_EQ(Warehouse().GetCargoAmount(CargoType::Wood), 1e9);
}

TEST_F(TrainModelTest, AMissingTrackIsLoggedAndCountsAsMaxed) {
    std::vector<UpgradeData>& tracks = Train().TrainData().Upgrades;
    tracks.erase(tracks.begin() + 2);  // CargoBonus
    // With plenty of every material, a refusal below can't come from the price.
    SetStock(1e9);

    EXPECT_TRUE(Train().IsMaxUpgradeLevel(StatType::CargoBonus));
    EXPECT_EQ(Train().GetUpgradePrice(StatType::CargoBonus), nullptr);
    EXPECT_FALSE(Train().CanUpgrade(StatType::CargoBonus));
    Train().Upgrade(StatType::CargoBonus);
    EXPECT_EQ(Train().GetUpgradeValue(StatType::CargoBonus), 0);
    EXPECT_EQ(Warehouse().GetCargoAmount(CargoType::Wood), 1e9);
    const std::vector<std::string> errors = log.Errors();
    // all_of is true for an empty list, so without this check the test would pass when nothing was
    // logged. How often the message appears is left open, since several of the calls may report
    // it.
    ASSERT_FALSE(errors.empty());
    EXPECT_TRUE(std::all_of(errors.begin(), errors.end(), [](const std::string& line) {
        return line == "Missing upgrade data for statType=CargoBonus!";
    }));
}

TEST_F(TrainModelTest, LevelUpResetsTracksAndStartsANewRun) {
    SetStock(1e6);
    // Each track is raised first, so that finding level 0 afterwards proves a reset.
    Train().Upgrade(StatType::Speed);
    Train().Upgrade(StatType::Durability);
    Train().Upgrade(StatType::CargoBonus);
    // Items are compared by pointer later on: the same objects must stay in service through the
    // level-up, not equal replacements.
    const ItemPtr locomotive = Train().Locomotive();
    const std::vector<ItemPtr> wagons = Train().Wagons();
    Warehouse().SetCurrentDistance(1000.0);
    Warehouse().SetCurrentDurability(3.0);
    // Moves the time on, so the check of LastSimulatedSecond can tell a fresh stamp from one taken
    // at the start of the game.
    clock.AdvanceSeconds(3600);

    Train().LevelUp();

    EXPECT_EQ(Train().Level(), 2);
    EXPECT_EQ(&Train().MainDefinitionRecord(), Tables().GetMainDefinition(2));
    struct Track {
        StatType type;
        int min, max;
    };
    // Level 2 prices 300, 200 and 250, scattered by 15, 10 and round(12.5) = 12.
    const std::array<Track, 3> tracks{
        {{StatType::Speed, 285, 314}, {StatType::Durability, 190, 209}, {StatType::CargoBonus, 238, 261}}};
    ASSERT_EQ(Train().TrainData().Upgrades.size(), tracks.size());
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const UpgradeData& track = Train().TrainData().Upgrades[i];
        EXPECT_EQ(track.Type, tracks[i].type);
        EXPECT_EQ(track.UpgradeLevel, 0);
        EXPECT_EQ(track.MainDefinitionRecord(), Tables().GetMainDefinition(2));
        ASSERT_EQ(track.NextUpgradePrice.size(), 2u);
        for (const ArticleVO& article : track.NextUpgradePrice) {
            EXPECT_GE(article.Amount, tracks[i].min);
            EXPECT_LE(article.Amount, tracks[i].max);
        }
    }
    EXPECT_EQ(Train().Locomotive(), locomotive);
    EXPECT_EQ(Train().Wagons(), wagons);
    EXPECT_EQ(Train().Durability(), 150);

    EXPECT_EQ(Warehouse().CurrentDistance(), 0.0);
    // A new run starts at full durability. Keeping the fraction, as a durability upgrade does,
    // would turn 3 of 100 into 4.5 of 150.
    EXPECT_EQ(Warehouse().CurrentDurability(), 150.0);
    EXPECT_EQ(Warehouse().LastSimulatedSecond(), clock.UtcNow());
    // Offers are priced for level 2: 750 and 1500, scattered by 38 and 75.
    for (const ArticleVO& article : Warehouse().NextWagonPrice()) {
        // 5 percent of 750 is 37.5, rounded to 38, so the range is 750 - 38 = 712 to 750 + 38 - 1
        // = 787. The locomotive range follows in the same way from 1500 and 75.
        EXPECT_GE(article.Amount, 712);
        EXPECT_LE(article.Amount, 787);
    }
    for (const ArticleVO& article : Warehouse().NextLocomotivePrice()) {
        EXPECT_GE(article.Amount, 1425);
        EXPECT_LE(article.Amount, 1574);
    }
}

TEST_F(TrainModelTest, LevelUpWithoutANextLevelChangesNothing) {
    Train().LevelUp();
    // This works although the first call has put the distance back to 0: LevelUp does not check
    // the distance itself, so that condition is up to its callers.
    Train().LevelUp();
    ASSERT_EQ(Train().Level(), 3);
    Warehouse().SetCurrentDistance(5000.0);
    log.Clear();

    Train().LevelUp();

    EXPECT_EQ(Train().Level(), 3);
    EXPECT_EQ(&Train().MainDefinitionRecord(), Tables().GetMainDefinition(3));
    // The distance is what a new run would clear, so finding 5000 still there shows that the
    // failed call stopped before restarting anything.
    EXPECT_EQ(Warehouse().CurrentDistance(), 5000.0);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Can't level up! No main definition for level 4!"});
}

// Power 4 + 1 = 5 is already used up by five wagons, so the first call leaves both lists as they
// were. With a locomotive of power 2 there is room for a sixth, and the wagon must then leave the
// warehouse as it joins the train.
TEST_F(TrainModelTest, AddWagonNeedsRoomInTheTrain) {
    const ItemPtr spare = Warehouse().Wagons().front();
    ASSERT_EQ(Train().Wagons().size(), 5u);
    ASSERT_EQ(Train().Power(), 5);

    Train().AddWagon(spare);
    EXPECT_EQ(Train().Wagons().size(), 5u);
    EXPECT_EQ(Warehouse().Wagons().front(), spare);

    // Assigned directly rather than through SetLocomotive, so the old locomotive does not go to
    // the warehouse.
    Train().TrainData().Locomotive = MakeItem({{StatType::Power, 2}});
    Train().AddWagon(spare);
    ASSERT_EQ(Train().Wagons().size(), 6u);
    EXPECT_EQ(Train().Wagons().back(), spare);
    EXPECT_EQ(std::count(Warehouse().Wagons().begin(), Warehouse().Wagons().end(), spare), 0);
}

TEST_F(TrainModelTest, SwapWagonTradesPlacesWithTheWarehouse) {
    const ItemPtr spare = MakeItem({{StatType::CargoOil, 3}});
    Warehouse().AddWagon(spare);
    const ItemPtr replaced = Train().Wagons()[1];

    Train().SwapWagon(1, spare);

    EXPECT_EQ(Train().Wagons()[1], spare);
    EXPECT_EQ(std::count(Warehouse().Wagons().begin(), Warehouse().Wagons().end(), spare), 0);
    EXPECT_EQ(std::count(Warehouse().Wagons().begin(), Warehouse().Wagons().end(), replaced), 1);
    // The stock is kept by falling wagon score, so the returned wagon has to be sorted in and not
    // just appended.
    EXPECT_TRUE(
        std::is_sorted(Warehouse().Wagons().begin(), Warehouse().Wagons().end(),
                       [](const ItemPtr& a, const ItemPtr& b) { return a->WagonScore() > b->WagonScore(); }));

    // Indexes outside the train do nothing.
    const std::vector<ItemPtr> train = Train().Wagons();
    const std::vector<ItemPtr> stock = Warehouse().Wagons();
    // With five wagons, 5 is the first index past the end. The wagon offered is in stock after the
    // swap above, so the index alone must cause the refusal.
    for (int index : {5, 6, -1}) {
        Train().SwapWagon(index, replaced);
        EXPECT_EQ(Train().Wagons(), train) << index;
        EXPECT_EQ(Warehouse().Wagons(), stock) << index;
    }
}

TEST_F(TrainModelTest, AWeakerLocomotiveSendsTheLastWagonsBackInReverseOrder) {
    // Power 4 + 3 pulls seven wagons; the spare wagons' scores are 10 like these, so the stable sort
    // of the stock shows the order in which they arrived.
    std::vector<ItemPtr> wagons;
    for (int i = 0; i < 7; ++i) {
        wagons.push_back(MakeItem({{StatType::CargoWood, 10}}, 44));
    }
    const ItemPtr strong = MakeItem({{StatType::Power, 3}, {StatType::Durability, 50}});
    SetTrain(strong, wagons);
    Warehouse().SetCurrentDurability(75.0);  // half of 150
    // The last of the two spares has power 1, which lowers the train from 7 to 5 and leaves two
    // wagons too many.
    const ItemPtr weak = Warehouse().Locomotives().back();
    const ItemPtr otherSpare = Warehouse().Locomotives().front();
    const std::vector<ItemPtr> stockBefore = Warehouse().Wagons();

    Train().SetLocomotive(weak);

    EXPECT_EQ(Train().Locomotive(), weak);
    EXPECT_EQ(Train().Power(), 5);
    EXPECT_EQ(Train().Wagons(), std::vector<ItemPtr>(wagons.begin(), wagons.begin() + 5));
    std::vector<ItemPtr> expectedStock = stockBefore;
    // Wagons are taken off from the end, so the seventh arrives before the sixth. With equal
    // scores, both land behind the older stock.
    expectedStock.push_back(wagons[6]);
    expectedStock.push_back(wagons[5]);
    EXPECT_EQ(Warehouse().Wagons(), expectedStock);
    // The old locomotive joins the spares in score order: power 3 comes first.
    EXPECT_EQ(Warehouse().Locomotives(), (std::vector<ItemPtr>{strong, otherSpare}));
    // Maximum durability falls from 150 to 100, and the half that was left becomes 50.
    EXPECT_DOUBLE_EQ(Warehouse().CurrentDurability(), 50.0);
}

TEST_F(TrainModelTest, AStrongerLocomotiveKeepsEveryWagonAndTheDurabilityFraction) {
    Warehouse().SetCurrentDurability(25.0);  // a quarter of 100
    const ItemPtr strong = MakeItem({{StatType::Power, 2}, {StatType::Durability, 60}});
    Warehouse().AddLocomotive(strong);
    const std::vector<ItemPtr> wagons = Train().Wagons();

    Train().SetLocomotive(strong);

    EXPECT_EQ(Train().Wagons(), wagons);
    // The count stays at three: two spares plus the added one, minus the one put in service, plus
    // the old one coming back.
    EXPECT_EQ(Warehouse().Locomotives().size(), 3u);
    EXPECT_EQ(std::count(Warehouse().Locomotives().begin(), Warehouse().Locomotives().end(), strong), 0);
    // A quarter of the new maximum of 100 + 60 = 160.
    EXPECT_DOUBLE_EQ(Warehouse().CurrentDurability(), 40.0);
}

TEST_F(TrainModelTest, AnItemInServiceIsNeverPutInASecondTime) {
    // Power 7 with five wagons leaves room, so AddWagon can't refuse for lack of space and must
    // notice that the wagon is already in the train.
    Train().TrainData().Locomotive = MakeItem({{StatType::Power, 3}});
    const ItemPtr locomotive = Train().Locomotive();
    const std::vector<ItemPtr> wagons = Train().Wagons();
    const std::vector<ItemPtr> spareLocos = Warehouse().Locomotives();
    const std::vector<ItemPtr> spareWagons = Warehouse().Wagons();

    Train().AddWagon(wagons[0]);
    // Covers a wagon from another slot, then a wagon swapped with itself. Carrying out either
    // would duplicate the item or send one still in service to the stock.
    Train().SwapWagon(1, wagons[3]);
    Train().SwapWagon(2, wagons[2]);
    Train().SetLocomotive(locomotive);

    EXPECT_EQ(Train().Locomotive(), locomotive);
    EXPECT_EQ(Train().Wagons(), wagons);
    EXPECT_EQ(Warehouse().Locomotives(), spareLocos);
    EXPECT_EQ(Warehouse().Wagons(), spareWagons);
}

TEST_F(TrainModelTest, ResetUpgradesAndInitStartOver) {
    SetStock(1e6);
    Train().Upgrade(StatType::Speed);
    Train().LevelUp();
    // Raises a track after the level-up, since LevelUp has already cleared the speed upgrade and
    // ResetUpgrades would otherwise have nothing to undo.
    Train().Upgrade(StatType::CargoBonus);

    Train().ResetUpgrades();
    // ResetUpgrades clears the tracks but keeps the train level and its record, whereas Init below
    // goes back to level 1 and the starting wagons.
    EXPECT_EQ(Train().Level(), 2);
    for (const UpgradeData& track : Train().TrainData().Upgrades) {
        EXPECT_EQ(track.UpgradeLevel, 0);
        EXPECT_EQ(track.MainDefinitionRecord(), Tables().GetMainDefinition(2));
    }

    Train().Init();
    EXPECT_EQ(Train().Level(), 1);
    EXPECT_EQ(&Train().MainDefinitionRecord(), Tables().GetMainDefinition(1));
    EXPECT_EQ(StatTypesOf(Train().Wagons()),
              (std::vector<StatType>{StatType::CargoWood, StatType::CargoCoal, StatType::CargoSteel,
                                     StatType::CargoOil, StatType::CargoGoods}));
    EXPECT_EQ(Train().Speed(), 30);
}

// Screens hand over an element of the warehouse's own list; removing it from that list must not change
// which item is put in service.
TEST_F(TrainModelTest, ItemsTakenStraightFromTheWarehouseListsArriveIntact) {
    Train().TrainData().Locomotive = MakeItem({{StatType::Power, 5}});
    // A copy of the list, so the expected items can still be named after the warehouse's own list
    // has shrunk. Two spares are needed because the first call takes one and the swap takes
    // another.
    const std::vector<ItemPtr> spareWagons = Warehouse().Wagons();
    ASSERT_GE(spareWagons.size(), 2u);

    // The argument is an element of the list this call shrinks. Held by reference and read after
    // the removal, it would name the next wagon instead.
    Train().AddWagon(Warehouse().Wagons()[0]);
    EXPECT_EQ(Train().Wagons().back(), spareWagons[0]);
    const ItemPtr replaced = Train().Wagons()[0];
    // Here the last element is passed, and the replaced wagon enters the same list during the
    // swap, so removal and insertion could both disturb what the argument refers to.
    Train().SwapWagon(0, Warehouse().Wagons().back());
    EXPECT_EQ(Train().Wagons()[0], spareWagons.back());
    EXPECT_EQ(std::count(Warehouse().Wagons().begin(), Warehouse().Wagons().end(), replaced), 1);

    const ItemPtr spareLocomotive = Warehouse().Locomotives().back();
    Train().SetLocomotive(Warehouse().Locomotives().back());
    EXPECT_EQ(Train().Locomotive(), spareLocomotive);
    EXPECT_EQ(std::count(Warehouse().Locomotives().begin(), Warehouse().Locomotives().end(), spareLocomotive),
              0);
}
