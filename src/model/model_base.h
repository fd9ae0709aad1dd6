// The base of the model managers: each belongs to one game model context and reaches the definitions,
// the other managers and the outside services only through it.
#pragma once

namespace Game::Model {

class GameModelContext;

class ModelBase {
public:
    explicit ModelBase(GameModelContext& modelContext) : _modelContext(modelContext) {}
    virtual ~ModelBase() = default;
    ModelBase(const ModelBase&) = delete;
    ModelBase& operator=(const ModelBase&) = delete;

protected:
    GameModelContext& _modelContext;  // owns this manager and outlives it
};

}  // namespace Game::Model
