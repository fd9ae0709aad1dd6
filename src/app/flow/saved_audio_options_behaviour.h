// Hands the player's saved sound and music choices (kept with the warehouse) to the two managers when
// the game scene starts. Until the player's options are read at the start of the local world, this
// component is what turns sound and music on.
#pragma once

#include "app/presentation/presentation_context.h"
#include "engine/scene/component.h"
#include "framework/context_behavior.h"

namespace Game::Behaviour {

class SavedAudioOptionsBehaviour final
    : public Engine::Component,
      public Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext> {
public:
    // SoundManager.Enabled := the saved SoundEnabled, MusicManager.Enabled := the saved MusicEnabled.
    // Nothing without a presentation context or game model.
    static void Apply(Game::Presentation::PresentationContext& context);

protected:
    void Start() override;
};

}  // namespace Game::Behaviour
