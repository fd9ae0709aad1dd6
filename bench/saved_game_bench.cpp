// Saving and loading a full saved game: a warehouse with 100 spare items and a train of 12 wagons.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "definitions/definitions.h"
#include "engine/core/clock.h"
#include "engine/core/logger.h"
#include "engine/core/random.h"
#include "engine/prefs/player_prefs.h"
#include "model/saved_game.h"

using namespace Game::Model;
namespace fs = std::filesystem;

namespace {

// Six locomotive models over the powers 1..12, two wagon models per material.
const std::map<std::string, std::string> kTables{
    {"main", "Level,Power,Speed,Durability,Cargo,Distance,DurabilityLoss\n1,5,30,100,5,1000,6\n"},
    {"locomotives", "Level\n1\n"},
    {"wagons", "Level\n1\n"},
    {"locomotive_assets", "Id,PowerRangeMin,PowerRangeMax\n1,1,2\n2,3,4\n3,5,6\n4,7,8\n5,9,10\n6,11,12\n"},
    {"wagon_assets", "Id,Material\n100,0\n101,0\n102,1\n103,1\n104,2\n105,2\n106,3\n107,3\n108,4\n109,4\n"},
    {"locomotive_prices", "Level,Price\n1,100\n"},
    {"wagon_prices", "Level,Price\n1,50\n"},
};

// Built on the first call and shared by both load benchmarks, which fetch it before their timed
// loops. The lambda captures nothing and kTables lives as long as the program, so a table can be
// looked up at any time; a name that is not in kTables gives nullopt.
const Definitions& BenchDefinitions() {
    static const Definitions definitions([](const std::string& name) -> std::optional<std::string> {
        const auto found = kTables.find(name);
        return found == kTables.end() ? std::nullopt : std::optional<std::string>(found->second);
    });
    return definitions;
}

// The braced stats are rolled in the order written, but the compiler chooses the order of the
// three arguments, so a seed repeats its items within one build and not necessarily across
// compilers. The last roll picks an id from the locomotive_assets table.
ItemPtr Locomotive(Engine::Random& random) {
    return std::make_shared<Item>(static_cast<RarityType>(random.Range(0, 5)),
                                  std::vector<StatData>{{StatType::Power, random.Range(1, 13)},
                                                        {StatType::Speed, random.Range(10, 40)},
                                                        {StatType::Durability, random.Range(100, 300)},
                                                        {StatType::DurabilityLoss, random.Range(1, 4)},
                                                        {StatType::CargoSteel, random.Range(5, 40)}},
                                  random.Range(1, 7));
}

ItemPtr Wagon(Engine::Random& random) {
    std::vector<StatData> stats;
    for (int type = 5; type <= 9; ++type) {
        // Type 5 always finds the list empty and is added without a chance roll; types 6 to 9 each
        // depend on a roll of 0. A wagon therefore has between one and five stats, never none.
        if (stats.empty() || random.Range(0, 3) == 0) {
            stats.emplace_back(static_cast<StatType>(type), random.Range(10, 40));
        }
    }
    return std::make_shared<Item>(static_cast<RarityType>(random.Range(0, 5)), std::move(stats),
                                  random.Range(100, 110));
}

// The fixed seed gives the same document on every call, so the save, load and commit benchmarks
// all work on equal data.
WarehouseData FullWarehouse() {
    Engine::Random random(7);
    WarehouseData warehouse;
    // Sums and quotients such as 0.1 + 0.2 and 1e6 / 3.0 need many digits to write out, unlike
    // 42.125, so the amounts mix long and short numbers.
    warehouse.CargoAmounts = {12345.678901234, 0.1 + 0.2, 98765.4321, 1e6 / 3.0, 42.125, 150.0};
    warehouse.CurrentDurability = 172.0 / 3.0;
    warehouse.CurrentDistance = 734.0 / 7.0;
    warehouse.LastSimulatedSecond = Engine::DateTime(2026, 5, 17, 8, 30, 0);
    // Both kinds draw from one generator in turn: an extra roll in either helper changes every
    // item after it.
    for (int i = 0; i < 50; ++i) {
        warehouse.Locomotives.push_back(Locomotive(random));
        warehouse.Wagons.push_back(Wagon(random));
    }
    warehouse.SortLocos();
    warehouse.SortWagons();
    warehouse.NextLocomotivePrice = {{CargoType::Coal, 980}, {CargoType::Oil, 1030}};
    warehouse.NextWagonPrice = {{CargoType::Wood, 510}, {CargoType::Goods, 495}};
    // The boosts are staggered by ten minutes: with the last simulated second at 8:30 they start
    // at 8:30, 8:20 and 8:10, and their next activations fall at 10:00, 9:50 and 9:40.
    for (int type = 0; type < 3; ++type) {
        BoostData boost(static_cast<BoostType>(type));
        boost.ActivationTime = warehouse.LastSimulatedSecond - Engine::TimeSpan(0, 10 * type, 0);
        boost.NextActivationTime = boost.ActivationTime + Engine::TimeSpan(1, 30, 0);
        warehouse.Boosts.push_back(boost);
    }
    warehouse.NextVideoRewardTime = warehouse.LastSimulatedSecond + Engine::TimeSpan(1, 30, 0);
    return warehouse;
}

TrainData FullTrain() {
    Engine::Random random(11);
    TrainData train;
    train.Locomotive = Locomotive(random);
    for (int i = 0; i < 12; ++i) {
        train.Wagons.push_back(Wagon(random));
    }
    for (const StatType type : {StatType::Speed, StatType::Durability, StatType::CargoBonus}) {
        // The entry is built in place first, then back() reaches it to fill in the price.
        train.Upgrades.emplace_back(type, nullptr);
        train.Upgrades.back().NextUpgradePrice = {{CargoType::Wood, 244}, {CargoType::Steel, 251}};
    }
    return train;
}

// A store file of its own, removed when the program ends; the console stays quiet so that the
// "saved" log lines do not time the terminal.
struct BenchStore {
    BenchStore() {
        Engine::Logger::SetConsoleEnabled(false);
        // The process id keeps two runs at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("dozeline-saves-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        prefs = std::make_unique<Engine::PlayerPrefs>(dir / "prefs.sqlite", &clock);
    }
    ~BenchStore() {
        // The store must be closed before its folder goes, since it works on a file inside it. The
        // error code keeps a failed removal from throwing out of the destructor.
        prefs.reset();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    // Declared before prefs, which is given its address: members are destroyed in reverse order,
    // so the clock outlives the store.
    Engine::TestClock clock;
    Engine::Random random{1};
    fs::path dir;
    std::unique_ptr<Engine::PlayerPrefs> prefs;
};

// One store serves every benchmark here and keeps what earlier ones wrote, so each load benchmark
// saves its own document first and does not depend on the order of the runs.
BenchStore& Store() {
    static BenchStore store;
    return store;
}

void BM_SaveWarehouse(benchmark::State& state) {
    WarehouseData warehouse = FullWarehouse();
    Engine::PlayerPrefs& prefs = *Store().prefs;
    for (auto _ : state) {
        // Without a call to prefs.Save(), the explicit commit is left to BM_SaveGameAndCommit.
        SavedGame::SaveWarehouse(prefs, warehouse);
    }
    // Throughput is the length of the stored text times the iterations; the text is read once,
    // after the timing.
    state.SetBytesProcessed(
        state.iterations() *
        static_cast<int64_t>(prefs.GetString(SavedGame::PREFS_WAREHOUSE_MODEL_KEY).size()));
}
BENCHMARK(BM_SaveWarehouse)->Unit(benchmark::kMicrosecond);

void BM_LoadWarehouse(benchmark::State& state) {
    WarehouseData warehouse = FullWarehouse();
    Engine::PlayerPrefs& prefs = *Store().prefs;
    SavedGame::SaveWarehouse(prefs, warehouse);
    const Definitions& definitions = BenchDefinitions();
    for (auto _ : state) {
        // The result lives inside the loop, so freeing the loaded items is timed along with
        // loading them.
        std::optional<WarehouseData> loaded =
            SavedGame::LoadWarehouse(prefs, definitions, Store().clock, Store().random);
        // The count catches a document that loads with locomotives missing, which would look
        // faster than a full one. SkipWithError does not leave the loop by itself, hence the
        // break.
        if (!loaded || loaded->Locomotives.size() != 50) {
            state.SkipWithError("the warehouse did not load");
            break;
        }
        benchmark::DoNotOptimize(loaded);
    }
    state.SetBytesProcessed(
        state.iterations() *
        static_cast<int64_t>(prefs.GetString(SavedGame::PREFS_WAREHOUSE_MODEL_KEY).size()));
}
BENCHMARK(BM_LoadWarehouse)->Unit(benchmark::kMicrosecond);

void BM_SaveTrain(benchmark::State& state) {
    const TrainData train = FullTrain();
    Engine::PlayerPrefs& prefs = *Store().prefs;
    for (auto _ : state) {
        SavedGame::SaveTrain(prefs, train);
    }
}
BENCHMARK(BM_SaveTrain)->Unit(benchmark::kMicrosecond);

void BM_LoadTrain(benchmark::State& state) {
    Engine::PlayerPrefs& prefs = *Store().prefs;
    // Saved before the loop, so only loading is timed.
    SavedGame::SaveTrain(prefs, FullTrain());
    const Definitions& definitions = BenchDefinitions();
    for (auto _ : state) {
        std::optional<TrainData> loaded =
            SavedGame::LoadTrain(prefs, definitions, Store().clock, Store().random);
        if (!loaded) {
            state.SkipWithError("the train did not load");
            break;
        }
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadTrain)->Unit(benchmark::kMicrosecond);

// What losing focus costs: both documents written and the store committed to its file.
void BM_SaveGameAndCommit(benchmark::State& state) {
    WarehouseData warehouse = FullWarehouse();
    const TrainData train = FullTrain();
    Engine::PlayerPrefs& prefs = *Store().prefs;
    for (auto _ : state) {
        SavedGame::SaveTrain(prefs, train);
        SavedGame::SaveWarehouse(prefs, warehouse);
        // A failed commit ends the run with an error, so its time is never reported as the cost of
        // a good one.
        if (!prefs.Save()) {
            state.SkipWithError("the store could not be saved");
            break;
        }
    }
}
BENCHMARK(BM_SaveGameAndCommit)->Unit(benchmark::kMicrosecond);

}  // namespace
