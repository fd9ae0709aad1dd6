/*
 * Turns the game model into one line of JSON text. Format reads the train and warehouse models
 * through the context, fills two nested objects for stock and boosts, then moves them into the
 * outer object and serialises it. It keeps no state.
 */
#include "program/run/status_report.h"

#include <nlohmann/json.hpp>

#include "definitions/enums.h"
#include "model/i_game_model_context.h"
#include "model/train_model.h"
#include "model/warehouse_model.h"

namespace Game::Run {

std::string StatusReport::Format(const Game::Model::IGameModelContext& gameModel) {
    using Game::Model::CargoType;
    const Game::Model::TrainModel& train = gameModel.TrainModel();
    const Game::Model::WarehouseModel& warehouse = gameModel.WarehouseModel();

    // ordered_json keeps keys in the order they are first assigned, so the order of these
    // statements is the order in the text; plain nlohmann::json would sort them.
    nlohmann::ordered_json stock;
    stock["wood"] = warehouse.GetCargoAmount(CargoType::Wood);
    stock["coal"] = warehouse.GetCargoAmount(CargoType::Coal);
    stock["steel"] = warehouse.GetCargoAmount(CargoType::Steel);
    stock["oil"] = warehouse.GetCargoAmount(CargoType::Oil);
    stock["goods"] = warehouse.GetCargoAmount(CargoType::Goods);
    stock["gems"] = warehouse.GetCargoAmount(CargoType::Gem);

    nlohmann::ordered_json boosts;
    boosts["cargo_crew"] = warehouse.RemainingCargoBoostTime().TotalSeconds();
    boosts["repair_crew"] = warehouse.RemainingDurabilityBoostTime().TotalSeconds();
    boosts["navigator"] = warehouse.RemainingSpeedBoostTime().TotalSeconds();

    nlohmann::ordered_json status;
    status["level"] = train.Level();
    status["distance"] = warehouse.CurrentDistance();
    status["next_level_distance"] = train.NextLevelDistance();
    // The current value comes from the warehouse, its maximum from the train.
    status["durability"] = warehouse.CurrentDurability();
    status["max_durability"] = train.Durability();
    status["stock"] = std::move(stock);
    status["boosts"] = std::move(boosts);
    // Without an indent argument dump() puts everything on one line; a NaN or infinite number
    // would come out as null.
    return status.dump();
}

}  // namespace Game::Run
