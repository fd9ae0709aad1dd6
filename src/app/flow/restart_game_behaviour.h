// The component of "GameRestarter": ends the running application and, one frame later, loads
// "AppScene" again, which builds a fresh one.
#pragma once

#include "app/presentation/presentation_context.h"
#include "engine/scene/component.h"
#include "framework/context_behavior.h"

namespace ApplicationNamespace {

class RestartGameBehaviour final
    : public Engine::Component,
      public Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext> {
public:
    static constexpr const char* kAppSceneName = "AppScene";

protected:
    // Destroys the application's host object; its destruction hook disposes the application.
    void Awake() override;
    void Start() override;
};

}  // namespace ApplicationNamespace
