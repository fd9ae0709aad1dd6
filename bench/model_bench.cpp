// What the run simulation and the saved game cost: a year's catch-up, half an hour under a boost, an idle
// frame, and saving and loading a warehouse with 100 spare items. Runs on the shipped tables.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/logger.h"
#include "engine/core/random.h"
#include "engine/prefs/player_prefs.h"
#include "model/game_model_context.h"
#include "model/logging_model_analytics.h"
#include "model/train_model.h"
#include "model/warehouse_model.h"

namespace {

using namespace Game::Model;
using Engine::TimeSpan;

// A new game in a store of its own, quiet on the console.
class BenchGame {
public:
    BenchGame()
        : _path(std::filesystem::temp_directory_path() /
                ("dozeline-bench-" + std::to_string(::getpid()) + ".sqlite")),
          _prefs(_path, &_clock) {
        Engine::Logger::SetConsoleEnabled(false);
        _context =
            std::make_unique<GameModelContext>(GameModelServices{&_clock, &_prefs, &_analytics, &_random});
    }
    ~BenchGame() {
        _context.reset();
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(_path.string() + suffix, ignored);
        }
        Engine::Logger::SetConsoleEnabled(true);
    }

    Engine::TestClock& Clock() { return _clock; }
    TrainModel& Train() { return _context->TrainModel(); }
    WarehouseModel& Warehouse() { return _context->WarehouseModel(); }

private:
    Engine::TestClock _clock;
    LoggingModelAnalytics _analytics;
    // Seeded: every run of the benchmark rolls the same prices and stock.
    Engine::Random _random{1};
    std::filesystem::path _path;
    Engine::PlayerPrefs _prefs;
    std::unique_ptr<GameModelContext> _context;
};

// Durability that no benchmark uses up.
constexpr double kEndlessDurability = 1e12;

void BM_SimulateYearAbsence(benchmark::State& state) {
    BenchGame game;
    WarehouseModel& warehouse = game.Warehouse();
    const TimeSpan year = TimeSpan::FromDays(365);
    for (auto _ : state) {
        warehouse.SetCurrentDurability(kEndlessDurability);
        warehouse.SetLastSimulatedSecond(game.Clock().UtcNow() - year);
        warehouse.Simulate();
    }
    benchmark::DoNotOptimize(warehouse.CargoAmounts());
}
BENCHMARK(BM_SimulateYearAbsence);

void BM_SimulateHalfHourUnderBoost(benchmark::State& state) {
    BenchGame game;
    WarehouseModel& warehouse = game.Warehouse();
    BoostData& boost = warehouse.GetBoostData(BoostType::CargoCrew);
    const TimeSpan halfHour(0, 30, 0);
    for (auto _ : state) {
        const Engine::DateTime from = game.Clock().UtcNow() - halfHour;
        boost.ActivationTime = from;
        warehouse.SetCurrentDurability(kEndlessDurability);
        warehouse.SetLastSimulatedSecond(from);
        warehouse.Simulate();
    }
    benchmark::DoNotOptimize(warehouse.CargoAmounts());
    state.SetItemsProcessed(state.iterations() * (halfHour.Ticks() / TimeSpan::TicksPerSecond + 1));
}
BENCHMARK(BM_SimulateHalfHourUnderBoost)->Unit(benchmark::kMicrosecond);

void BM_SimulateIdleFrame(benchmark::State& state) {
    BenchGame game;
    WarehouseModel& warehouse = game.Warehouse();
    warehouse.SetLastSimulatedSecond(game.Clock().UtcNow() - TimeSpan::FromSeconds(0.5));
    for (auto _ : state) {
        warehouse.Simulate();
    }
    benchmark::DoNotOptimize(warehouse.LastSimulatedSecond());
}
BENCHMARK(BM_SimulateIdleFrame);

}  // namespace
