// Any bytes as the saved train or warehouse (the first byte picks which), loaded from the store as the
// game loads it: it ends with a document or with a copy kept aside, never with a crash. A loaded
// document, once brought into range, holds only values in range and saves to a text that loads again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "definitions/definitions.h"
#include "engine/core/clock.h"
#include "engine/core/logger.h"
#include "engine/core/random.h"
#include "engine/prefs/player_prefs.h"
#include "model/saved_game.h"

using namespace Game::Model;

namespace {

struct World {
    Engine::TestClock clock{Engine::DateTime(2026, 6, 1, 12, 0, 0)};
    // A folder that cannot exist: the store works in memory, so no run touches the disk.
    Engine::PlayerPrefs prefs{"/proc/dozeline-fuzz/prefs.sqlite", &clock};
    Definitions definitions;
    Engine::Random random{1};
};

World* world = nullptr;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckTrain(const std::string& text) {
    world->prefs.SetString(SavedGame::PREFS_TRAIN_MODEL_KEY, text);
    std::optional<TrainData> train = SavedGame::LoadTrain(world->prefs, world->definitions, world->clock, world->random);
    if (!train) {
        return;
    }
    SavedGame::BringTrainIntoRange(*train, world->definitions);
    for (const ItemPtr& item : train->Wagons) {
        for (const StatData& stat : item->Stats) {
            Require(stat.Value >= 0);
        }
    }
    SavedGame::SaveTrain(world->prefs, *train);
    Require(SavedGame::LoadTrain(world->prefs, world->definitions, world->clock, world->random).has_value());
}

void CheckWarehouse(const std::string& text) {
    world->prefs.SetString(SavedGame::PREFS_WAREHOUSE_MODEL_KEY, text);
    std::optional<WarehouseData> warehouse =
        SavedGame::LoadWarehouse(world->prefs, world->definitions, world->clock, world->random);
    if (!warehouse) {
        return;
    }
    constexpr double kMaxDurability = 1000.0, kLossPerSecond = 0.1;
    SavedGame::BringWarehouseIntoRange(*warehouse, kMaxDurability, kLossPerSecond);
    for (const double amount : warehouse->CargoAmounts) {
        Require(std::isfinite(amount) && amount >= 0.0);
    }
    Require(std::isfinite(warehouse->CurrentDistance) && warehouse->CurrentDistance >= 0.0);
    Require(warehouse->CurrentDurability >= -kLossPerSecond && warehouse->CurrentDurability <= kMaxDurability);
    SavedGame::SaveWarehouse(world->prefs, *warehouse);
    Require(SavedGame::LoadWarehouse(world->prefs, world->definitions, world->clock, world->random).has_value());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Logger::SetConsoleEnabled(false);
    // A stack text for every message would cost more than the input's own work.
    for (const Engine::LogType type : {Engine::LogType::Error, Engine::LogType::Assert, Engine::LogType::Warning,
                                       Engine::LogType::Log, Engine::LogType::Exception}) {
        Engine::Logger::SetStackTraceMode(type, Engine::StackTraceMode::None);
    }
    world = new World();
    Require(world->definitions.GetMainDefinition(1) != nullptr);  // DOZELINE_RESOURCES names the resources
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        CheckTrain(text);
    } else {
        CheckWarehouse(text);
    }
    // The copies kept aside would pile up over the run.
    world->prefs.DeleteAll();
    return 0;
}
