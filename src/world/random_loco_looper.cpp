/*
 * A routine that never ends waits, generates a locomotive, stores it in the train model and then
 * has the train behaviour rebuild itself. The wait comes first, so the starting locomotive stays
 * for one WaitTime.
 */
#include "world/random_loco_looper.h"

#include <array>

#include "definitions/definitions.h"
#include "model/i_game_model_context.h"
#include "model/item.h"
#include "model/train_model.h"
#include "world/ai_train_behaviour.h"

namespace Game::Presentation::World {

namespace {

// One equal chance per rarity: the showcase shows every kind of locomotive alike.
constexpr std::array<int, 5> kRarityChances = {20, 20, 20, 20, 20};

}  // namespace

void RandomLocoLooper::Start() {
    _train = GetComponent<AI::Trains::AITrainBehaviour>();
    StartRoutine(Loop());
}

Engine::Routine RandomLocoLooper::Loop() {
    // The counter advances even when a change is skipped, so that turn's id is passed over until
    // the next round.
    for (int k = 0;; ++k) {
        co_await Engine::WaitSeconds{WaitTime};
        ChangeLocomotive(k);
    }
}

void RandomLocoLooper::ChangeLocomotive(int k) {
    PresentationContext* context = Context();
    if (context == nullptr || context->GameModel() == nullptr) {
        return;
    }
    Game::Model::IGameModelContext& model = *context->GameModel();
    Game::Model::TrainModel& train = model.TrainModel();
    Game::Model::ItemPtr loco = train.ItemGenerator().GenerateLocomotive(train.Level(), kRarityChances);
    if (loco == nullptr) {
        return;
    }
    if (!LocoIds.empty()) {
        // With three ids, k = 4 picks index 1. The definition is looked up again below so that it
        // matches the replaced asset id.
        loco->AssetId = LocoIds[static_cast<std::size_t>(k) % LocoIds.size()];
        loco->LocoDef = model.Definitions().GetLocomotiveAssetDefinition(loco->AssetId);
    }
    // The model must hold the new locomotive before the visible train is rebuilt.
    train.SetLocomotive(loco);
    if (_train != nullptr) {
        _train->Respawn();
    }
    ++_changes;
}

}  // namespace Game::Presentation::World
