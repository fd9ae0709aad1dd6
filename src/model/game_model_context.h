// The module context that owns the whole game model: the definition tables, the player, train and
// warehouse models, and the command processor bound to it. Constructing it loads the tables and the
// saved game (or starts a new one).
#pragma once

#include <memory>

#include "definitions/definitions.h"
#include "framework/command_processor.h"
#include "framework/module_context.h"
#include "model/game_model_services.h"
#include "model/i_game_model_context.h"

namespace Engine {
class IClock;
class PlayerPrefs;
class Random;
}  // namespace Engine

namespace Game::Model {

class IModelAnalytics;
class TrainModel;
class WarehouseModel;

namespace Player {
class PlayerModel;
}

class GameModelContext final : public Corvane::Common::ModuleContext<>, public IGameModelContext {
public:
    // Every service must be given (std::invalid_argument otherwise); they must outlive the context.
    // tableSource gives the seven tables by name; an empty one means the shipped tables.
    explicit GameModelContext(const GameModelServices& services,
                              const Game::Model::Definitions::TextSource& tableSource = {});
    ~GameModelContext() override;

    // Nothing to do: everything is ready once the constructor returns.
    void Init() override {}
    void Dispose() override {}

    Corvane::Common::EventAggregator& EventAggregator() override {
        return ModuleContext<>::EventAggregator();
    }
    Corvane::Common::CommandProcessor<GameModelContext>& CommandProcessor() override;
    const Game::Model::Definitions& Definitions() const override { return *_definitions; }
    const Player::IReadOnlyPlayerModel& PlayerModelReadOnly() const override;
    // The managers exist from their own construction on; asking for one earlier (the train model's
    // constructor asking for the warehouse) is a programming error (std::logic_error).
    Game::Model::TrainModel& TrainModel() const override;
    Game::Model::WarehouseModel& WarehouseModel() const override;
    Player::PlayerModel& PlayerModel() const;

    Engine::IClock& Clock() const { return *_services.Clock; }
    Engine::PlayerPrefs& Prefs() const { return *_services.Prefs; }
    IModelAnalytics& Analytics() const { return *_services.Analytics; }
    Engine::Random& Random() const { return *_services.Random; }

private:
    void InitCommands();
    void ConstructManagers();

    GameModelServices _services;
    std::unique_ptr<Corvane::Common::CommandProcessor<GameModelContext>> _commandProcessor;
    std::unique_ptr<const Game::Model::Definitions> _definitions;
    // Declared in construction order, so they are destroyed warehouse first.
    std::unique_ptr<Player::PlayerModel> _playerModel;
    std::unique_ptr<Game::Model::TrainModel> _trainModel;
    std::unique_ptr<Game::Model::WarehouseModel> _warehouseModel;
};

}  // namespace Game::Model
