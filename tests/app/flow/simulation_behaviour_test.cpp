#include "app/flow/simulation_behaviour.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "flow_fixture.h"
#include "model/train_model.h"
#include "model/warehouse_model.h"

namespace {

using Engine::TimeSpan;
using Game::Model::BoostType;

using SimulationBehaviourTest = FlowFixture;

TEST_F(SimulationBehaviourTest, RegistersTheChannelAndClearsOldNotificationsWhenTheSceneArrives) {
    StartGame();
    const std::vector<std::string> calls = notifications.Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "RegisterChannel(default)");
    EXPECT_EQ(calls[1], "CancelAll()");
    ASSERT_EQ(notifications.Channels().size(), 1u);
    const Kits::NotificationChannel channel = notifications.Channels()[0];
    EXPECT_EQ(channel.Name, "Default Channel");
    EXPECT_EQ(channel.Description, "Generic notifications");
    EXPECT_EQ(channel.Importance, Kits::NotificationImportance::Default);
}

TEST_F(SimulationBehaviourTest, EachFrameAdvancesTheRunToTheClock) {
    StartGame();
    Frames(20);
    EXPECT_EQ(Model().WarehouseModel().LastSimulatedSecond(), clock.UtcNow());
    // Without a game model a frame does nothing, and fails nothing.
    const Engine::DateTime before = Model().WarehouseModel().LastSimulatedSecond();
    Game::Model::IGameModelContext* model = Presentation()->GameModel();
    Presentation()->SetGameModel(nullptr);
    Frames(4);
    Presentation()->SetGameModel(model);
    EXPECT_EQ(Model().WarehouseModel().LastSimulatedSecond(), before);
    EXPECT_TRUE(log.Of(Engine::LogType::Exception).empty());
}

// The leaving moment, set up from running times rather than stored values: the train is that long
// from breaking down and from the power-up distance (nothing for "reached" / "broken down").
struct LeavingCase {
    const char* name;
    std::optional<double> minutesToBreakdown;  // nullopt: durability exactly used up
    std::optional<double> minutesToPowerUp;    // nullopt: the distance is reached
    bool repairCrewRunning;
    // Expected notices, in scheduling order: title and minutes from leaving.
    std::vector<std::pair<std::string, double>> expected;
};

class LeavingTest : public FlowFixture, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingTest, SchedulesTheCallBacksAtTheLocalTimesTheyWillHappen) {
    const LeavingCase& c = GetParam();
    StartGame();
    Game::Model::WarehouseModel& warehouse = Model().WarehouseModel();
    const Game::Model::TrainModel& train = Model().TrainModel();
    warehouse.SetLastSimulatedSecond(clock.UtcNow());
    if (c.repairCrewRunning) {
        warehouse.ActivateBoost(BoostType::RepairCrew);
    }
    warehouse.SetCurrentDurability(c.minutesToBreakdown ? *c.minutesToBreakdown * train.DurabilityLoss()
                                                        : 0.0);
    const double speedPerMinute = train.Speed() / 60.0;
    warehouse.SetCurrentDistance(c.minutesToPowerUp
                                     ? train.NextLevelDistance() - *c.minutesToPowerUp * speedPerMinute
                                     : train.NextLevelDistance());
    notifications.ClearCalls();

    const Engine::DateTime leftAt = clock.LocalNow();
    driver->SendApplicationFocus(false);

    const std::vector<Kits::LocalNotification>& sent = notifications.AllScheduled();
    ASSERT_EQ(sent.size(), c.expected.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(c.expected[i].first);
        EXPECT_EQ(sent[i].Title, c.expected[i].first);
        EXPECT_EQ(sent[i].FireTime.Kind(), Engine::DateTimeKind::Local);
        // Within a second: the rules run in single precision.
        EXPECT_NEAR((sent[i].FireTime - leftAt).TotalMinutes(), c.expected[i].second, 1.0 / 60.0);
        EXPECT_EQ(sent[i].Channel, "default");
        EXPECT_EQ(sent[i].SmallIcon, "notification_small_icon");
        EXPECT_EQ(sent[i].LargeIcon, "notification_large_icon");
        EXPECT_TRUE(sent[i].AutoCancel);
        EXPECT_EQ(sent[i].Text, c.expected[i].first == "Power Up Ready!"
                                    ? "Driver, Power Up your train NOW!"
                                    : "Your train's durability has ran out. Come back and repair it!");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, LeavingTest,
    ::testing::Values(
        LeavingCase{"PowerUpBeforeBreakdown",
                    120.0,
                    60.0,
                    false,
                    {{"Power Up Ready!", 60.0}, {"Train Breakdown!", 120.0}}},
        LeavingCase{"BreakdownBeforePowerUp", 60.0, 120.0, false, {{"Train Breakdown!", 60.0}}},
        LeavingCase{"PowerUpAlreadyReached",
                    120.0,
                    std::nullopt,
                    false,
                    {{"Power Up Ready!", 0.0}, {"Train Breakdown!", 120.0}}},
        LeavingCase{"BrokenDownAtZero", std::nullopt, 60.0, false, {}},
        LeavingCase{
            "BrokenDownWithRepairCrewRunning", std::nullopt, 60.0, true, {{"Train Breakdown!", 30.0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A train that does not move, or does not wear, never reaches what the notice would announce: that
// notice is left out, the other one stays.
TEST_F(SimulationBehaviourTest, WhatNeverHappensIsNotAnnounced) {
    StartGame();
    Game::Model::WarehouseModel& warehouse = Model().WarehouseModel();
    Game::Model::TrainModel& train = Model().TrainModel();
    warehouse.SetLastSimulatedSecond(clock.UtcNow());
    warehouse.WarehouseData().Boosts.clear();
    struct Case {
        const char* what;
        bool moves, wears;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"no speed", false, true, {"Train Breakdown!"}},
        {"no wear", true, false, {"Power Up Ready!"}},
        {"neither", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The locomotive's stats cancel what the level gives, for the rate that is to be 0.
        const auto locomotive = [](int speed, int wear) {
            return std::make_shared<Game::Model::Item>(
                Game::Model::RarityType::Common,
                std::vector<Game::Model::StatData>{{Game::Model::StatType::Power, 1},
                                                    {Game::Model::StatType::Speed, speed},
                                                    {Game::Model::StatType::DurabilityLoss, wear}},
                0);
        };
        train.TrainData().Locomotive = locomotive(0, 0);
        train.TrainData().Locomotive =
            locomotive(c.moves ? 0 : -train.Speed(), c.wears ? 0 : -train.DurabilityLoss());
        ASSERT_EQ(train.Speed() == 0, !c.moves);
        ASSERT_EQ(train.DurabilityLoss() == 0, !c.wears);
        warehouse.SetCurrentDurability(train.Durability());
        warehouse.SetCurrentDistance(0.0);
        notifications.ClearCalls();

        driver->SendApplicationFocus(false);

        std::vector<std::string> titles;
        for (const std::string& call : notifications.Calls()) {
            if (call.rfind("Schedule(", 0) == 0) {
                titles.push_back(call.substr(9, call.size() - 10));
            }
        }
        EXPECT_EQ(titles, c.expected);
        EXPECT_TRUE(log.Of(Engine::LogType::Exception).empty());
        driver->SendApplicationFocus(true);
    }
}

// The saved game as a fresh start over the store's file would find it.
class SavedGameTest : public FlowFixture {
protected:
    std::optional<double> SavedDistance() {
        Engine::PlayerPrefs reopened(StorePath(), &clock);
        if (!reopened.HasKey("WAREHOUSE_MODEL") || !reopened.HasKey("TRAIN_MODEL")) {
            return std::nullopt;
        }
        Engine::Random random(1);
        Game::Model::GameModelContext fresh(Game::Model::GameModelServices{&clock, &reopened, &analytics, &random});
        return fresh.WarehouseModel().CurrentDistance();
    }
};

TEST_F(SavedGameTest, LosingFocusSavesBothDocumentsToTheFile) {
    StartGame();
    // Caught up to this instant, so that leaving adds no travel of its own.
    Model().WarehouseModel().SetLastSimulatedSecond(clock.UtcNow());
    Model().WarehouseModel().SetCurrentDistance(2.5);
    ASSERT_EQ(SavedDistance(), std::nullopt);
    driver->SendApplicationFocus(false);
    EXPECT_EQ(SavedDistance(), 2.5);
}

// Leaving in the first frames after a long absence: the run catches up before it is saved and before
// the notices are worked out, so a train that broke down while the player was away is not announced
// as breaking down later.
TEST_F(SavedGameTest, LosingFocusCatchesUpWithTheAbsenceFirst) {
    StartGame();
    Game::Model::WarehouseModel& warehouse = Model().WarehouseModel();
    const Game::Model::TrainModel& train = Model().TrainModel();
    warehouse.WarehouseData().Boosts.clear();
    // Saved 23 hours ago with 20 minutes of running left, far from the power-up distance.
    warehouse.SetLastSimulatedSecond(clock.UtcNow() - TimeSpan(23, 0, 0));
    warehouse.SetCurrentDurability(20.0 * train.DurabilityLoss());
    warehouse.SetCurrentDistance(0.0);
    notifications.ClearCalls();

    driver->SendApplicationFocus(false);

    EXPECT_TRUE(notifications.AllScheduled().empty());
    EXPECT_EQ(warehouse.LastSimulatedSecond(), clock.UtcNow());
    EXPECT_LE(warehouse.CurrentDurability(), 0.0);
    // The save holds the caught-up run: 20 minutes of travel.
    const double travelled = 20.0 * train.Speed() / 60.0;
    EXPECT_NEAR(SavedDistance().value_or(-1.0), travelled, travelled * 1e-3);
}

TEST_F(SavedGameTest, GainingFocusCancelsWhatWasScheduled) {
    StartGame();
    Model().WarehouseModel().SetCurrentDurability(Model().TrainModel().DurabilityLoss() * 30.0);
    driver->SendApplicationFocus(false);
    ASSERT_FALSE(notifications.Scheduled().empty());
    driver->SendApplicationFocus(true);
    EXPECT_TRUE(notifications.Scheduled().empty());
    EXPECT_EQ(notifications.Calls().back(), "CancelAll()");
}

TEST_F(SavedGameTest, PlayingSavesEveryMinuteWithoutSchedulingNotifications) {
    StartGame();
    const double arrivedAt = Engine::Time::TimeSinceStart();
    notifications.ClearCalls();
    RunUntil(arrivedAt + 59.5);
    ASSERT_EQ(SavedDistance(), std::nullopt);
    RunUntil(arrivedAt + 60.0);
    const std::optional<double> first = SavedDistance();
    ASSERT_TRUE(first.has_value());
    EXPECT_DOUBLE_EQ(*first, Model().WarehouseModel().CurrentDistance());

    RunUntil(arrivedAt + 119.5);
    EXPECT_EQ(SavedDistance(), first);
    RunUntil(arrivedAt + 120.0);
    EXPECT_GT(SavedDistance().value_or(0.0), *first);
    EXPECT_TRUE(notifications.Calls().empty());
}

TEST_F(SavedGameTest, TheGameSceneGoingSavesTheGame) {
    StartGame();
    Model().WarehouseModel().SetCurrentDistance(4.0);
    Frames(1);
    const double distance = Model().WarehouseModel().CurrentDistance();
    driver.reset();
    runtime.reset();  // quitting: every scene goes, the host last
    EXPECT_EQ(SavedDistance(), distance);
}

}  // namespace
