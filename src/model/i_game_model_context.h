// The game model as the presentation reaches it: the model context's bus and commands, the tables and
// the three model managers.
#pragma once

#include "framework/command_processor.h"
#include "framework/event_aggregator.h"

namespace Game::Model {

class Definitions;
class TrainModel;
class WarehouseModel;

namespace Player {
class IReadOnlyPlayerModel;
}

class IGameModelContext {
public:
    virtual ~IGameModelContext() = default;

    virtual Corvane::Common::EventAggregator& EventAggregator() = 0;
    virtual Corvane::Common::CommandProcessor<>& CommandProcessor() = 0;
    virtual const Game::Model::Definitions& Definitions() const = 0;
    virtual const Player::IReadOnlyPlayerModel& PlayerModelReadOnly() const = 0;
    virtual Game::Model::TrainModel& TrainModel() const = 0;
    virtual Game::Model::WarehouseModel& WarehouseModel() const = 0;
};

}  // namespace Game::Model
