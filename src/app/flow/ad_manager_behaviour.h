// The game scene's ad component: initialises the presentation's ad manager at its first frame and
// tells it when the application is paused or resumed.
#pragma once

#include "app/presentation/presentation_context.h"
#include "engine/scene/component.h"
#include "framework/context_behavior.h"

namespace Game::Behaviour {

class AdManagerBehaviour final : public Engine::Component,
                                 public Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext> {
protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace Game::Behaviour
