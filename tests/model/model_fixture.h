// A small game on hand-made tables (fixtures/rules): a test clock, a preference store in a temporary
// file, a seeded random source, recorded analytics, and the game model context built from them.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/definitions.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/prefs/player_prefs.h"
#include "model/game_model_context.h"
#include "model/i_model_analytics.h"
#include "model/item.h"
#include "model/train_model.h"
#include "model/warehouse_model.h"
#include "support/captured_log.h"

// Keeps every report as one line: "kit sign_up google_play", "registration", "kit login google_play",
// "login".
class RecordingAnalytics final : public Game::Model::IModelAnalytics {
public:
    void LogKitSignUp(std::string_view method) override {
        Calls.push_back("kit sign_up " + std::string(method));
    }
    void LogKitLogin(std::string_view method) override {
        Calls.push_back("kit login " + std::string(method));
    }
    void LogRegistration() override { Calls.push_back("registration"); }
    void LogLogin() override { Calls.push_back("login"); }

    std::vector<std::string> Calls;
};

// Level 1 of the rules tables: Power 4, Speed 30, Durability 100, Cargo 5, DurabilityLoss 6 per minute,
// Distance 1000; the speed track adds 2 per level from a price of 200, durability 20 from 100, cargo 3
// from 150. Levels 2 and 3 follow; 3 is the highest. Wagon crates cost 500 at level 1, locomotive
// containers 1000.
inline std::string RulesFolder() {
    return std::string(DOZELINE_TEST_DATA_DIR) + "/model/fixtures/rules";
}

inline Game::Model::ItemPtr MakeItem(std::vector<Game::Model::StatData> stats, int assetId = 0,
                                     Game::Model::RarityType rarity = Game::Model::RarityType::Common) {
    return std::make_shared<Game::Model::Item>(rarity, std::move(stats), assetId);
}

class ModelFixture : public ::testing::Test {
protected:
    static constexpr uint64_t kSeed = 20260301;

    ModelFixture() {
        static int storeCount = 0;
        prefsPath = std::filesystem::temp_directory_path() / ("dozeline-model-" + std::to_string(::getpid()) +
                                                              "-" + std::to_string(++storeCount) + ".sqlite");
        RemoveStoreFiles();
        OpenStore();
    }
    ~ModelFixture() override {
        context.reset();
        prefs.reset();
        RemoveStoreFiles();
    }

    Game::Model::GameModelServices Services() { return {&clock, prefs.get(), &analytics, &random}; }

    // Builds the game model as the application does at start, over the current store.
    Game::Model::GameModelContext& StartGame() {
        context.reset();
        context = std::make_unique<Game::Model::GameModelContext>(
            Services(), Game::Model::Definitions::FolderSource(RulesFolder()));
        return *context;
    }
    // Saves as a loss of focus does, writes the store, reopens it from its file and starts again.
    Game::Model::GameModelContext& RestartGame() {
        Train().SaveModel();
        Warehouse().SaveModel();
        EXPECT_TRUE(prefs->Save());
        context.reset();
        OpenStore();
        return StartGame();
    }

    Game::Model::TrainModel& Train() { return context->TrainModel(); }
    Game::Model::WarehouseModel& Warehouse() { return context->WarehouseModel(); }
    const Game::Model::Definitions& Tables() { return context->Definitions(); }

    // Puts a locomotive and wagons in service as they are, without going through the warehouse.
    void SetTrain(Game::Model::ItemPtr locomotive, std::vector<Game::Model::ItemPtr> wagons = {}) {
        Train().TrainData().Locomotive = std::move(locomotive);
        Train().TrainData().Wagons = std::move(wagons);
    }

    CapturedLog log;  // declared first: it hears everything the model logs, to its destruction
    Engine::TestClock clock{Engine::DateTime(2026, 3, 1, 10, 0, 0)};
    RecordingAnalytics analytics;
    // Seeded: every roll of a test repeats.
    Engine::Random random{kSeed};
    std::filesystem::path prefsPath;
    std::unique_ptr<Engine::PlayerPrefs> prefs;
    std::unique_ptr<Game::Model::GameModelContext> context;

private:
    void OpenStore() {
        prefs.reset();
        prefs = std::make_unique<Engine::PlayerPrefs>(prefsPath, &clock);
    }
    void RemoveStoreFiles() {
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            std::filesystem::remove(prefsPath.string() + suffix, ignored);
        }
    }
};
