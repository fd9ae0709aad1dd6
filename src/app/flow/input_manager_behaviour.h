// Connects the presentation's input manager to the scene's interface input module: it registers with
// the manager when it is created and forwards the interaction filter to the module on its object.
// The back key is the popup parent's; while a filter is active the input manager holds it back.
#pragma once

#include <functional>

#include "app/presentation/presentation_context.h"
#include "engine/scene/component.h"
#include "framework/context_behavior.h"
#include "input/input_manager.h"

namespace KR7Application::Presentation {
class DozeStandaloneInputModule;
}

namespace Game::Behaviour {

class InputManagerBehaviour final
    : public Engine::Component,
      public Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext>,
      public KR7Application::Presentation::IInteractionFilter {
public:
    // Without an input module on this object: a warning and nothing happens.
    void FilterInteraction(Engine::GameObject* excludedObject, std::function<void()> reaction) override;
    bool IsInteractionFilterActive() const override;

    KR7Application::Presentation::DozeStandaloneInputModule* InputModule() const { return _inputModule; }

protected:
    // Registers with the presentation's input manager and takes the module on its own object.
    void Awake() override;
    // Leaves the manager without a behaviour rather than with a dangling one after a scene change.
    void OnDestroy() override;

private:
    KR7Application::Presentation::DozeStandaloneInputModule* _inputModule = nullptr;  // a sibling component
};

}  // namespace Game::Behaviour
