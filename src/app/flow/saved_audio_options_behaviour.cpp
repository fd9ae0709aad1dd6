/*
 * Copies two saved switches from the warehouse model to the sound and music managers. Start() does
 * it once through the static Apply(), which code holding a context can also call directly.
 */
#include "app/flow/saved_audio_options_behaviour.h"

#include "model/i_game_model_context.h"
#include "model/warehouse_model.h"
#include "services/sound/music_manager.h"
#include "services/sound/sound_manager.h"

namespace Game::Behaviour {

void SavedAudioOptionsBehaviour::Apply(Game::Presentation::PresentationContext& context) {
    Game::Model::IGameModelContext* gameModel = context.GameModel();
    // Without a model there are no saved choices, so both managers keep their current state.
    if (gameModel == nullptr) {
        return;
    }
    const Game::Model::WarehouseModel& warehouse = gameModel->WarehouseModel();
    context.SoundManager().SetEnabled(warehouse.SoundEnabled());
    context.MusicManager().SetEnabled(warehouse.MusicEnabled());
}

void SavedAudioOptionsBehaviour::Start() {
    if (Game::Presentation::PresentationContext* context = Context()) {
        Apply(*context);
    }
}

}  // namespace Game::Behaviour
