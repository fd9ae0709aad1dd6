#include "model/warehouse_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "model/model_fixture.h"
#include "model/train_model.h"
#include "support/allocation_counter.h"

using namespace Game::Model;
using Engine::DateTime;
using Engine::TimeSpan;

namespace {

constexpr std::array<CargoType, 5> kMaterials{CargoType::Wood, CargoType::Coal, CargoType::Steel,
                                              CargoType::Oil, CargoType::Goods};

class WarehouseModelTest : public ModelFixture {
protected:
    void SetUp() override {
        StartGame();
        log.Clear();
        start = clock.UtcNow();
        stockAtStart = Warehouse().CargoAmounts();
    }

    // A train without wagons whose locomotive moves the level-1 stats to the given ones; each material
    // earns round(5 x (1 + bonus / 100)) per minute.
    void SetRunningTrain(int speed, int lossPerMinute, int cargoBonusPercent = 0) {
        std::vector<StatData> stats{{StatType::Power, 1},
                                    {StatType::Speed, speed - 30},
                                    {StatType::DurabilityLoss, lossPerMinute - 6}};
        for (int cargo = 5; cargo <= 9 && cargoBonusPercent != 0; ++cargo) {
            stats.emplace_back(static_cast<StatType>(cargo), cargoBonusPercent);
        }
        SetTrain(MakeItem(stats));
    }
    // Every rate is exactly 1 per second: 3600 mph, 60 durability and 60 of each material per minute.
    void SetUnitTrain() { SetRunningTrain(3600, 60, 1100); }

    // A boost started `ago` before the start of the test.
    void StartedBefore(BoostType type, TimeSpan ago) {
        BoostData& boost = Warehouse().GetBoostData(type);
        boost.ActivationTime = start - ago;
        boost.NextActivationTime = boost.ActivationTime + WarehouseModel::BoostCooldown;
    }

    void Frame(double seconds) {
        clock.AdvanceSeconds(seconds);
        Warehouse().Simulate();
    }

    double Earned(CargoType material) const {
        return context->WarehouseModel().GetCargoAmount(material) -
               stockAtStart[static_cast<std::size_t>(material)];
    }

    DateTime start;
    std::array<double, 6> stockAtStart{};
};

}  // namespace

TEST_F(WarehouseModelTest, NewGameWarehouse) {
    EXPECT_EQ(Warehouse().CargoAmounts(), (std::array<double, 6>{500, 500, 500, 500, 500, 150}));
    ASSERT_EQ(Warehouse().Locomotives().size(), 2u);
    for (const ItemPtr& locomotive : Warehouse().Locomotives()) {
        EXPECT_EQ(locomotive->Rarity, RarityType::Common);
        EXPECT_EQ(locomotive->Stats, (std::vector<StatData>{{StatType::Power, 1}}));
        ASSERT_NE(locomotive->LocoDef, nullptr);
        EXPECT_EQ(locomotive->LocoDef->Id, locomotive->AssetId);
    }
    std::vector<int> locoModels{Warehouse().Locomotives()[0]->AssetId, Warehouse().Locomotives()[1]->AssetId};
    std::sort(locoModels.begin(), locoModels.end());
    EXPECT_EQ(locoModels, (std::vector<int>{21, 46}));

    ASSERT_EQ(Warehouse().Wagons().size(), 2u);
    for (const ItemPtr& wagon : Warehouse().Wagons()) {
        ASSERT_NE(wagon->WagonDef, nullptr);
        EXPECT_EQ(wagon->WagonDef->Id, wagon->AssetId);
        const StatType expected = wagon->AssetId == 24 ? StatType::CargoCoal : StatType::CargoSteel;
        EXPECT_EQ(wagon->Stats, (std::vector<StatData>{{expected, 10}})) << wagon->AssetId;
    }
    EXPECT_NE(Warehouse().Wagons()[0]->AssetId, Warehouse().Wagons()[1]->AssetId);

    EXPECT_EQ(Warehouse().CurrentDurability(), 100.0);
    EXPECT_EQ(Warehouse().CurrentDistance(), 0.0);
    EXPECT_EQ(Warehouse().LastSimulatedSecond(), start);
    EXPECT_TRUE(Warehouse().WarehouseData().Boosts.empty());
    EXPECT_EQ(Warehouse().NextVideoRewardTime(), DateTime::MinValue());
    EXPECT_TRUE(Warehouse().ConfirmGemPayments());
    EXPECT_TRUE(Warehouse().MusicEnabled());
    EXPECT_TRUE(Warehouse().SoundEnabled());
    // Offers for level 1: wagon crates around 500, locomotive containers around 1000, scattered by 5 %.
    ASSERT_EQ(Warehouse().NextWagonPrice().size(), 2u);
    ASSERT_EQ(Warehouse().NextLocomotivePrice().size(), 2u);
    for (const ArticleVO& article : Warehouse().NextWagonPrice()) {
        EXPECT_GE(article.Amount, 475);
        EXPECT_LE(article.Amount, 524);
    }
    for (const ArticleVO& article : Warehouse().NextLocomotivePrice()) {
        EXPECT_GE(article.Amount, 950);
        EXPECT_LE(article.Amount, 1049);
    }
    EXPECT_TRUE(Warehouse().IsNewGame());

    RestartGame();
    EXPECT_FALSE(Warehouse().IsNewGame());
}

TEST_F(WarehouseModelTest, OneSecondAddsSinglePrecisionRatesWithTheBoostsOfThatSecond) {
    SetRunningTrain(36, 6);  // 0.01 distance, 0.1 durability and 5/60 of each material per second
    struct Case {
        const char* boost;
        std::optional<BoostType> type;
        float durability, distance, cargo;
    };
    const std::array<Case, 4> cases{{
        {"none", std::nullopt, 6 / 60.0f, 36 / 3600.0f, 5 / 60.0f},
        {"CargoCrew", BoostType::CargoCrew, 6 / 60.0f, 36 / 3600.0f, 10 / 60.0f},
        {"Navigator", BoostType::Navigator, 6 / 60.0f, 72 / 3600.0f, 5 / 60.0f},
        {"RepairCrew", BoostType::RepairCrew, 0.0f, 36 / 3600.0f, 5 / 60.0f},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boost);
        Warehouse().WarehouseData().Boosts.clear();
        if (c.type) {
            StartedBefore(*c.type, TimeSpan(0, 30, 0));  // its last second: both ends count
        }
        Warehouse().SetCurrentDurability(30.0);
        Warehouse().SetCurrentDistance(0.0);
        const std::array<double, 6> before = Warehouse().CargoAmounts();

        Warehouse().SimulateSecond(start);

        EXPECT_EQ(Warehouse().CurrentDurability(), 30.0 - static_cast<double>(c.durability));
        EXPECT_EQ(Warehouse().CurrentDistance(), static_cast<double>(c.distance));
        for (CargoType material : kMaterials) {
            const std::size_t i = static_cast<std::size_t>(material);
            EXPECT_EQ(Warehouse().CargoAmounts()[i], before[i] + static_cast<double>(c.cargo));
        }
        EXPECT_EQ(Warehouse().GetCargoAmount(CargoType::Gem), before[5]);
    }
}

TEST_F(WarehouseModelTest, TheLastSecondBeforeABreakdownIsEarnedInFull) {
    SetRunningTrain(36, 6);
    Warehouse().SetCurrentDurability(0.05);
    Warehouse().SimulateSecond(start);
    EXPECT_EQ(Warehouse().CurrentDurability(), 0.05 - static_cast<double>(0.1f));
    EXPECT_EQ(Warehouse().GetCargoAmount(CargoType::Wood), stockAtStart[0] + static_cast<double>(5 / 60.0f));

    // Broken down: nothing moves or accrues.
    const WarehouseData broken = Warehouse().WarehouseData();
    Warehouse().SimulateSecond(start + TimeSpan(0, 0, 1));
    EXPECT_EQ(Warehouse().CurrentDurability(), broken.CurrentDurability);
    EXPECT_EQ(Warehouse().CurrentDistance(), broken.CurrentDistance);
    EXPECT_EQ(Warehouse().CargoAmounts(), broken.CargoAmounts);
}

TEST_F(WarehouseModelTest, BreakdownStopsOfflineEarnings) {
    SetRunningTrain(36, 6);
    Warehouse().SetCurrentDurability(30.0);  // 300 seconds of running

    Frame(600);

    EXPECT_NEAR(Warehouse().CurrentDurability(), 0.0, 1e-6);
    // The catch-up forms each product in single precision, as one second at a time would.
    EXPECT_EQ(Warehouse().CurrentDistance(), static_cast<double>(36 / 3600.0f * 300.0f));
    for (CargoType material : kMaterials) {
        EXPECT_NEAR(Earned(material), 25.0, 1e-4);
    }
    EXPECT_EQ(Earned(CargoType::Gem), 0.0);
    EXPECT_EQ(Warehouse().LastSimulatedSecond(), start + TimeSpan(0, 10, 0));

    const WarehouseData broken = Warehouse().WarehouseData();
    Frame(3600);
    EXPECT_EQ(Warehouse().CargoAmounts(), broken.CargoAmounts);
    EXPECT_EQ(Warehouse().CurrentDistance(), broken.CurrentDistance);
    EXPECT_EQ(Warehouse().LastSimulatedSecond(), start + TimeSpan(1, 10, 0));
}

TEST_F(WarehouseModelTest, ABoostRunningIntoAnAbsenceIsCaughtUpSecondBySecond) {
    // CargoCrew still runs for the first 5 minutes of a 10-minute absence: the seconds at 0..300 s
    // (both ends of the boost count) earn double, the rest is caught up in one step.
    struct Case {
        double durability;
        double cargo;
        double distance;
        const char* why;
    };
    const std::array<Case, 2> cases{{
        {30.0, 300 * 10 / 60.0, 3.0, "durability for 300 s: all of it boosted, nothing after"},
        {60.0, 301 * 10 / 60.0 + 299 * 5 / 60.0, 6.0, "durability for 600 s: 301 s boosted, 299 s plain"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        StartGame();
        start = clock.UtcNow();
        stockAtStart = Warehouse().CargoAmounts();
        SetRunningTrain(36, 6);
        StartedBefore(BoostType::CargoCrew, TimeSpan(0, 25, 0));
        Warehouse().SetCurrentDurability(c.durability);

        Frame(600);

        for (CargoType material : kMaterials) {
            EXPECT_NEAR(Earned(material), c.cargo, 1e-3);
        }
        EXPECT_NEAR(Warehouse().CurrentDistance(), c.distance, 1e-4);
        EXPECT_NEAR(Warehouse().CurrentDurability(), 0.0, 1e-4);
        EXPECT_EQ(Warehouse().LastSimulatedSecond(), start + TimeSpan(0, 10, 0));
    }
}

TEST_F(WarehouseModelTest, CatchUpRoundsTheSecondsLeftButRunsALastPartialSecond) {
    // At 0.1 durability per second. Rounding the seconds left to none would strand a train that still
    // has durability: neither broken down nor earning, for ever. That last part of a second runs as one
    // step, as the per-second rule would run it; every other count is rounded as before.
    SetRunningTrain(36, 6);
    struct Case {
        double durability;
        int runningSeconds;
    };
    const std::array<Case, 6> cases{{
        {0.04, 1},  // 0.4 s: rounds to none, runs one
        {0.05, 1},  // 0.5 s: rounds to none (halves to even), runs one
        {0.06, 1},
        {0.15, 2},  // 1.5 s: rounds to 2
        {0.25, 2},  // 2.5 s: rounds to 2, leaving 0.05 that the next catch-up runs
        {0.0, 0},   // broken down: nothing
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.durability);
        Warehouse().SetCurrentDurability(c.durability);
        Warehouse().SetCurrentDistance(0.0);
        Warehouse().SetLastSimulatedSecond(clock.UtcNow());
        const double woodBefore = Warehouse().GetCargoAmount(CargoType::Wood);

        Warehouse().SimulateInterpolated(3600);

        const float span = static_cast<float>(c.runningSeconds);
        EXPECT_EQ(Warehouse().CurrentDurability(), c.durability - static_cast<double>(0.1f * span));
        EXPECT_EQ(Warehouse().CurrentDistance(), static_cast<double>(36 / 3600.0f * span));
        EXPECT_EQ(Warehouse().GetCargoAmount(CargoType::Wood) - woodBefore,
                  static_cast<double>(5 / 60.0f * span));
    }

    // Played in real time (one catch-up a second) the train runs until it is broken down.
    Warehouse().SetCurrentDurability(0.25);
    for (int second = 0; second < 10; ++second) {
        Frame(1);
    }
    EXPECT_LE(Warehouse().CurrentDurability(), 0.0);
    EXPECT_NEAR(Warehouse().CurrentDurability(), -0.05, 1e-6);
}

TEST_F(WarehouseModelTest, EveryFrameRateKeepsTheFractionOfASecond) {
    // Each simulated second adds exactly 1 distance and 1 of each material.
    SetUnitTrain();
    struct Case {
        double frameSeconds;
        int frames;
        int simulatedSeconds;
    };
    const std::array<Case, 5> cases{
        {{1.5, 10, 15}, {1.0, 1, 1}, {0.4, 10, 4}, {0.9999999, 1, 0}, {7.25, 4, 29}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames of " << c.frameSeconds << " s");
        Warehouse().SetCurrentDurability(1000.0);
        Warehouse().SetCurrentDistance(0.0);
        Warehouse().SetLastSimulatedSecond(clock.UtcNow());
        const DateTime from = clock.UtcNow();
        const double woodBefore = Warehouse().GetCargoAmount(CargoType::Wood);

        for (int frame = 0; frame < c.frames; ++frame) {
            Frame(c.frameSeconds);
        }

        EXPECT_EQ(Warehouse().CurrentDistance(), c.simulatedSeconds);
        EXPECT_EQ(Warehouse().GetCargoAmount(CargoType::Wood) - woodBefore, c.simulatedSeconds);
        EXPECT_EQ(Warehouse().CurrentDurability(), 1000.0 - c.simulatedSeconds);
        EXPECT_EQ(Warehouse().LastSimulatedSecond(), from + TimeSpan(0, 0, c.simulatedSeconds));
    }
}

TEST_F(WarehouseModelTest, NothingIsSimulatedBeforeTheFirstRunOrWhileTheClockIsBehind) {
    SetUnitTrain();
    Warehouse().SetLastSimulatedSecond(DateTime::MinValue());
    EXPECT_FALSE(Warehouse().ShouldSimulate());
    Frame(60);
    EXPECT_EQ(Warehouse().CurrentDistance(), 0.0);
    EXPECT_EQ(Warehouse().LastSimulatedSecond(), DateTime::MinValue());

    // The wall clock was set back an hour: nothing happens until it passes the last simulated second.
    const DateTime last = clock.UtcNow();
    Warehouse().SetLastSimulatedSecond(last);
    clock.Set(last - TimeSpan(1, 0, 0));
    Warehouse().Simulate();
    clock.Set(last + TimeSpan::FromSeconds(0.5));
    EXPECT_FALSE(Warehouse().ShouldSimulate());
    Warehouse().Simulate();
    EXPECT_EQ(Warehouse().LastSimulatedSecond(), last);
    clock.Set(last + TimeSpan(0, 0, 2));
    EXPECT_TRUE(Warehouse().ShouldSimulate());
    Warehouse().Simulate();
    EXPECT_EQ(Warehouse().CurrentDistance(), 2.0);
}

TEST_F(WarehouseModelTest, TheRunStopsAtTheEndOfTheCalendar) {
    // A clock set to the last minute of year 9999, with a boost running: the run goes second by second
    // up to the last instant of the calendar and then waits there, without throwing or spinning.
    for (const bool boosted : {false, true}) {
        SCOPED_TRACE(boosted ? "CargoCrew running" : "no boost");
        SetUnitTrain();
        Warehouse().SetCurrentDurability(1000.0);
        clock.Set(DateTime(9999, 12, 31, 23, 59, 0));
        Warehouse().SetLastSimulatedSecond(clock.UtcNow());
        Warehouse().WarehouseData().Boosts.clear();
        if (boosted) {
            BoostData& boost = Warehouse().GetBoostData(BoostType::CargoCrew);
            boost.ActivationTime = clock.UtcNow();
            boost.NextActivationTime = clock.UtcNow() + WarehouseModel::BoostCooldown;
        }
        for (int frame = 0; frame < 5; ++frame) {
            ASSERT_NO_THROW(Frame(30));
        }
        EXPECT_EQ(clock.UtcNow(), DateTime::MaxValue());
        EXPECT_FALSE(Warehouse().ShouldSimulate());
        EXPECT_NEAR(Warehouse().CurrentDurability(), 1000.0 - 59.0, 1e-9);
    }
}

TEST_F(WarehouseModelTest, BoostsRunHalfAnHourAndRestartNinetyMinutesAfterTheirStart) {
    struct Step {
        int minutes;
        int expectedStartMinute;
        const char* why;
    };
    const std::array<Step, 5> steps{{
        {0, 0, "available at once"},
        {10, 0, "running"},
        {30, 0, "still running at its last instant"},
        {80, 0, "cooling down"},
        {90, 90, "available again"},
    }};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.why);
        clock.Set(start + TimeSpan(0, step.minutes, 0));
        Warehouse().ActivateBoost(BoostType::Navigator);
        const BoostData& boost = Warehouse().GetBoostData(BoostType::Navigator);
        EXPECT_EQ(boost.ActivationTime, start + TimeSpan(0, step.expectedStartMinute, 0));
        EXPECT_EQ(boost.NextActivationTime, start + TimeSpan(0, step.expectedStartMinute + 90, 0));
    }
    EXPECT_TRUE(Warehouse().IsBoostActive(BoostType::Navigator, start + TimeSpan(0, 120, 0)));
    EXPECT_FALSE(Warehouse().IsBoostActive(BoostType::Navigator, start + TimeSpan(0, 120, 0) + TimeSpan(1)));
    EXPECT_FALSE(Warehouse().IsBoostActive(BoostType::Navigator, start + TimeSpan(0, 90, 0) - TimeSpan(1)));
    EXPECT_FALSE(Warehouse().IsBoostActive(BoostType::CargoCrew, start + TimeSpan(0, 90, 0)));
    EXPECT_TRUE(Warehouse().IsAnyBoostActive(start + TimeSpan(0, 90, 0)));
    EXPECT_FALSE(Warehouse().IsAnyBoostActive(start + TimeSpan(0, 60, 0)));
}

TEST_F(WarehouseModelTest, BoostEntriesAreMadeOnFirstUseOnly) {
    SetUnitTrain();
    Frame(5);
    EXPECT_FALSE(Warehouse().IsBoostActive(BoostType::RepairCrew, clock.UtcNow()));
    EXPECT_EQ(Warehouse().RemainingCargoBoostTime(), TimeSpan::Zero());
    EXPECT_TRUE(Warehouse().WarehouseData().Boosts.empty());

    BoostData& created = Warehouse().GetBoostData(BoostType::RepairCrew);
    EXPECT_EQ(created.Type, BoostType::RepairCrew);
    EXPECT_EQ(created.ActivationTime, DateTime::MinValue());
    EXPECT_EQ(created.NextActivationTime, DateTime::MinValue());
    EXPECT_EQ(&Warehouse().GetBoostData(BoostType::RepairCrew), &created);
    EXPECT_EQ(Warehouse().WarehouseData().Boosts.size(), 1u);
}

TEST_F(WarehouseModelTest, RepairCrewRepairsAndStopsWearForHalfAnHour) {
    SetRunningTrain(36, 6);
    Warehouse().SetCurrentDurability(10.0);

    Warehouse().ActivateBoost(BoostType::RepairCrew);
    EXPECT_EQ(Warehouse().CurrentDurability(), 100.0);
    EXPECT_NEAR(Warehouse().RemainingTimeInSeconds().TotalSeconds(), 1000.0 + 1800.0, 1e-3);

    Frame(600);
    EXPECT_EQ(Warehouse().CurrentDurability(), 100.0);
    EXPECT_NEAR(Earned(CargoType::Coal), 50.0, 1e-3);
    EXPECT_EQ(Warehouse().RemainingDurabilityBoostTime(), TimeSpan(0, 20, 0));
    EXPECT_NEAR(Warehouse().RemainingTimeInSeconds().TotalSeconds(), 1000.0 + 1200.0, 1e-3);

    // The boost's seconds 0..1800 wear nothing; the 299 seconds after it do.
    Frame(1500);
    EXPECT_NEAR(Warehouse().CurrentDurability(), 70.1, 1e-4);
    EXPECT_EQ(Warehouse().RemainingDurabilityBoostTime(), TimeSpan::Zero());
    EXPECT_NEAR(Warehouse().RemainingTimeInSeconds().TotalSeconds(), 701.0, 1e-2);
}

TEST_F(WarehouseModelTest, ABrokenDownTrainHasNoRunningTimeLeft) {
    SetRunningTrain(36, 6);
    Warehouse().SetCurrentDurability(-0.05);
    EXPECT_EQ(Warehouse().RemainingTimeInSeconds(), TimeSpan::Zero());
    StartedBefore(BoostType::RepairCrew, TimeSpan(0, 10, 0));
    EXPECT_EQ(Warehouse().RemainingTimeInSeconds(), TimeSpan(0, 20, 0));
}

TEST_F(WarehouseModelTest, ATrainThatDoesNotMoveOrWearNeverGetsThere) {
    const TimeSpan never(std::numeric_limits<int64_t>::max());
    struct Case {
        int speed, lossPerMinute;
        double durability;
        bool powerUpNever, breakdownNever;
    };
    const std::array<Case, 4> cases{{
        {0, 6, 50.0, true, false},
        {36, 0, 50.0, false, true},
        {0, 0, 50.0, true, true},
        {0, 0, 0.0, true, false},  // broken down: no running time left, even without wear
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", wear " << c.lossPerMinute
                                        << ", durability " << c.durability);
        SetRunningTrain(c.speed, c.lossPerMinute);
        Warehouse().WarehouseData().Boosts.clear();
        Warehouse().SetCurrentDurability(c.durability);
        TimeSpan powerUp, breakdown;
        ASSERT_NO_THROW(powerUp = Warehouse().GetTimeToLevelUp());
        ASSERT_NO_THROW(breakdown = Warehouse().RemainingTimeInSeconds());
        EXPECT_EQ(powerUp == never, c.powerUpNever);
        EXPECT_EQ(breakdown == never, c.breakdownNever);
        if (c.durability == 0.0) {
            EXPECT_EQ(breakdown, TimeSpan::Zero());
        }
        // A running boost adds to "never" without leaving the range.
        StartedBefore(BoostType::RepairCrew, TimeSpan(0, 10, 0));
        StartedBefore(BoostType::Navigator, TimeSpan(0, 10, 0));
        ASSERT_NO_THROW(powerUp = Warehouse().GetTimeToLevelUp());
        ASSERT_NO_THROW(breakdown = Warehouse().RemainingTimeInSeconds());
        EXPECT_EQ(powerUp == never, c.powerUpNever);
        EXPECT_EQ(breakdown == never, c.breakdownNever);
    }
}

TEST_F(WarehouseModelTest, TimeToLevelUpCountsTheNavigatorPartAtDoubleSpeed) {
    SetRunningTrain(3600, 6);  // 1 distance per second; the level-up is at 1000
    struct Case {
        double distance;
        int navigatorSecondsLeft;
        double seconds;
        const char* why;
    };
    const std::array<Case, 6> cases{{
        {0, 0, 1000, "no boost"},
        {0, 300, 700, "300 s boosted cover 600, the other 400 at plain speed"},
        {0, 600, 500, "the boost outlasts the distance"},
        {400, 600, 300, "600 left, all of it boosted"},
        {1000, 600, 0, "reached"},
        {1200, 0, 0, "passed"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Warehouse().WarehouseData().Boosts.clear();
        if (c.navigatorSecondsLeft > 0) {
            StartedBefore(BoostType::Navigator, TimeSpan(0, 0, 1800 - c.navigatorSecondsLeft));
        }
        Warehouse().SetCurrentDistance(c.distance);
        EXPECT_NEAR(Warehouse().GetTimeToLevelUp().TotalSeconds(), c.seconds, 1e-4);
    }
}

TEST_F(WarehouseModelTest, StockPricesAreCoveredOnlyInFull) {
    Warehouse().WarehouseData().CargoAmounts = {100, 50.5, 0, 0, 0, 7};
    struct Case {
        std::vector<ArticleVO> articles;
        bool enough;
    };
    const std::array<Case, 5> cases{{
        {{}, true},
        {{{CargoType::Wood, 100}, {CargoType::Coal, 50}}, true},
        {{{CargoType::Coal, 51}}, false},
        {{{CargoType::Wood, 1}, {CargoType::Steel, 1}}, false},
        {{{CargoType::Gem, 7}}, true},
    }};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(Warehouse().HasEnoughArticles(cases[i].articles), cases[i].enough) << "case " << i;
    }
    Warehouse().RemoveArticles(std::vector<ArticleVO>{{CargoType::Wood, 30}, {CargoType::Gem, 7}});
    Warehouse().RemoveArticle(CargoType::Coal, 0.5);
    EXPECT_EQ(Warehouse().CargoAmounts(), (std::array<double, 6>{70, 50, 0, 0, 0, 0}));
}

TEST_F(WarehouseModelTest, SpareStockStaysSortedAndIsRemovedByIdentity) {
    const ItemPtr best = MakeItem({{StatType::CargoWood, 12}, {StatType::CargoGoods, 9}});
    const ItemPtr worst = MakeItem({{StatType::CargoOil, 2}});
    Warehouse().AddWagon(worst);
    Warehouse().AddWagon(best);
    EXPECT_EQ(Warehouse().Wagons().front(), best);
    EXPECT_EQ(Warehouse().Wagons().back(), worst);

    const ItemPtr twin = MakeItem(best->Stats);
    Warehouse().RemoveWagon(twin);
    EXPECT_EQ(Warehouse().Wagons().size(), 4u);
    Warehouse().RemoveWagon(best);
    EXPECT_EQ(std::count(Warehouse().Wagons().begin(), Warehouse().Wagons().end(), best), 0);

    const ItemPtr strongest = MakeItem({{StatType::Power, 4}}, 60, RarityType::Epic);
    const ItemPtr sameButRarer = MakeItem({{StatType::Power, 4}}, 60, RarityType::Legendary);
    Warehouse().AddLocomotive(strongest);
    Warehouse().AddLocomotive(sameButRarer);
    EXPECT_EQ(Warehouse().Locomotives()[0], sameButRarer);
    EXPECT_EQ(Warehouse().Locomotives()[1], strongest);
    Warehouse().RemoveLocomotive(strongest);
    EXPECT_EQ(Warehouse().Locomotives().size(), 3u);
}

TEST_F(WarehouseModelTest, RepairAndResetRestartTheRun) {
    SetTrain(MakeItem({{StatType::Power, 1}, {StatType::Durability, 25}}));
    Warehouse().SetCurrentDurability(3.0);
    Warehouse().Repair();
    EXPECT_EQ(Warehouse().CurrentDurability(), 125.0);

    Warehouse().SetCurrentDurability(3.0);
    Warehouse().SetCurrentDistance(700.0);
    clock.AdvanceSeconds(7200);
    const std::vector<ArticleVO> wagonPrice = Warehouse().NextWagonPrice();
    const std::vector<ArticleVO> locoPrice = Warehouse().NextLocomotivePrice();
    Warehouse().Reset();
    EXPECT_EQ(Warehouse().CurrentDurability(), 125.0);
    EXPECT_EQ(Warehouse().CurrentDistance(), 0.0);
    EXPECT_EQ(Warehouse().LastSimulatedSecond(), clock.UtcNow());
    EXPECT_NE(Warehouse().NextWagonPrice(), wagonPrice);
    EXPECT_NE(Warehouse().NextLocomotivePrice(), locoPrice);
}

TEST_F(WarehouseModelTest, SimulateAllocatesNothing) {
    SetRunningTrain(36, 6, 20);
    Warehouse().SetCurrentDurability(1e6);
    StartedBefore(BoostType::CargoCrew, TimeSpan(0, 29, 0));
    std::size_t allocations = 0;
    {
        AllocationCounter counter;
        Frame(0.5);              // nothing to do
        Frame(120);              // one boosted minute, then one closed-form step
        Frame(365.0 * 86400.0);  // a year away
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(Warehouse().LastSimulatedSecond(), start + TimeSpan::FromSeconds(120 + 365.0 * 86400.0));
}
