/*
 * Builds the game model in a fixed order: services checked, command processor, definition tables,
 * then the player, train and warehouse models. Each model receives this context while the
 * constructor is still running, so it can use just what was built before it. The accessors enforce
 * that by throwing when a model is asked for too early.
 */
#include "model/game_model_context.h"

#include <stdexcept>

#include "framework/log.h"
#include "model/player_model.h"
#include "model/train_model.h"
#include "model/warehouse_model.h"

namespace Game::Model {
namespace {

// Called from the initialiser list, so a missing service throws before anything is built, and the
// header's accessors can dereference the pointers without a test.
const GameModelServices& Checked(const GameModelServices& services) {
    if (services.Clock == nullptr || services.Prefs == nullptr || services.Analytics == nullptr ||
        services.Random == nullptr) {
        throw std::invalid_argument(
            "GameModelContext: a clock, a preference store, an analytics sink and a random source are "
            "needed");
    }
    return services;
}

template <typename T>
T& Existing(const std::unique_ptr<T>& manager, const char* name) {
    // A pointer is filled only after its model's constructor has returned, so a model asking for
    // itself during construction also ends here.
    if (manager == nullptr) {
        throw std::logic_error(std::string("GameModelContext: the ") + name + " is not constructed yet");
    }
    return *manager;
}

}  // namespace

GameModelContext::GameModelContext(const GameModelServices& services,
                                   const Game::Model::Definitions::TextSource& tableSource)
    : _services(Checked(services)) {
    InitCommands();
    // An empty std::function tests false, which selects the default constructor.
    _definitions = tableSource ? std::make_unique<const Game::Model::Definitions>(tableSource)
                               : std::make_unique<const Game::Model::Definitions>();
    ConstructManagers();
}

// Defined here because unique_ptr needs the complete model types to delete them, and the header
// only declares them.
GameModelContext::~GameModelContext() = default;

Corvane::Common::CommandProcessor<GameModelContext>& GameModelContext::CommandProcessor() {
    return *_commandProcessor;
}

const Player::IReadOnlyPlayerModel& GameModelContext::PlayerModelReadOnly() const {
    return Existing(_playerModel, "player model");
}

Game::Model::TrainModel& GameModelContext::TrainModel() const {
    return Existing(_trainModel, "train model");
}

Game::Model::WarehouseModel& GameModelContext::WarehouseModel() const {
    return Existing(_warehouseModel, "warehouse model");
}

Player::PlayerModel& GameModelContext::PlayerModel() const {
    return Existing(_playerModel, "player model");
}

void GameModelContext::InitCommands() {
    _commandProcessor = std::make_unique<Corvane::Common::CommandProcessor<GameModelContext>>(*this);
}

void GameModelContext::ConstructManagers() {
    _playerModel = std::make_unique<Player::PlayerModel>(*this);
    // The warehouse reads the train's durability and level when it starts a new run.
    _trainModel = std::make_unique<Game::Model::TrainModel>(*this);
    // Last, since its constructor may ask this context for the train model; swapping the two would
    // make Existing throw.
    _warehouseModel = std::make_unique<Game::Model::WarehouseModel>(*this);
    Corvane::Common::Log::Debug("Model Managers have been constructed");
}

}  // namespace Game::Model
