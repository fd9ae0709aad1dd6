// Reports each activation of the app (its start and every return from a pause) to the social
// network's kit, initialising the kit first when it is not ready yet.
#pragma once

#include "app/presentation/presentation_context.h"
#include "engine/scene/component.h"
#include "framework/context_behavior.h"

namespace KR7Application::Facebook {

class FacebookBehaviour final
    : public Engine::Component,
      public Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext> {
protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    void ActivateOrInit();
};

}  // namespace KR7Application::Facebook
