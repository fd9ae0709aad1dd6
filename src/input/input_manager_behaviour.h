// Connects the presentation's input manager to the scene's interface input module: it registers with
// the manager when it is created and forwards the interaction filter to the module on its object.
#pragma once

#include <functional>

#include "app/flow/presentation_context.h"
#include "engine/scene/component.h"
#include "framework/context_behavior.h"

namespace KR7Application::Presentation {
class DozeStandaloneInputModule;
}

namespace Game::Behaviour {

class InputManagerBehaviour final
    : public Engine::Component,
      public Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext> {
public:
    // Without an input module on this object: a warning and nothing happens.
    void FilterInteraction(Engine::GameObject* excludedObject, std::function<void()> reaction);
    bool IsInteractionFilterActive() const;

    KR7Application::Presentation::DozeStandaloneInputModule* InputModule() const { return _inputModule; }

protected:
    // Registers with the presentation's input manager and takes the module on its own object.
    void Awake() override;
    // The back key only asks whether a filter is up: while one is, the back key must not close what
    // the filter guards, and nothing else is bound to it yet.
    void Update() override;
    // Leaves the manager without a behaviour rather than with a dangling one after a scene change.
    void OnDestroy() override;

private:
    KR7Application::Presentation::DozeStandaloneInputModule* _inputModule = nullptr;  // a sibling component
};

}  // namespace Game::Behaviour
