/*
 * Links the input manager to the input module on the same object. Awake() registers this component
 * and looks the module up; later filter calls pass straight through to it, and OnDestroy() undoes
 * the registration.
 */
#include "app/flow/input_manager_behaviour.h"

#include <utility>

#include "engine/scene/game_object.h"
#include "framework/log.h"
#include "input/doze_standalone_input_module.h"
#include "input/input_manager.h"

namespace Game::Behaviour {

void InputManagerBehaviour::Awake() {
    if (Game::Presentation::PresentationContext* context = Context()) {
        context->InputManager().RegisterBehaviour(this);
    }
    // May stay null when the object has no such module, so both filter methods test it before use.
    _inputModule = GetComponent<KR7Application::Presentation::DozeStandaloneInputModule>();
}

void InputManagerBehaviour::FilterInteraction(Engine::GameObject* excludedObject,
                                              std::function<void()> reaction) {
    if (_inputModule == nullptr) {
        Corvane::Common::Log::Warning("No input module beside the input manager behaviour", "Input");
        return;
    }
    _inputModule->FilterInteraction(excludedObject, std::move(reaction));
}

bool InputManagerBehaviour::IsInteractionFilterActive() const {
    return _inputModule != nullptr && _inputModule->IsInteractionFilterActive();
}

void InputManagerBehaviour::OnDestroy() {
    Game::Presentation::PresentationContext* context = Context();
    // Clears the slot only while it still holds this component: a newer behaviour that has
    // registered in the meantime must stay.
    if (context != nullptr && context->InputManager().ActiveBehaviour == this) {
        context->InputManager().RegisterBehaviour(nullptr);
    }
}

}  // namespace Game::Behaviour
