// One crew boost as the train's boost list shows it: its time, its activate button and the state
// machine whose states its owner sets ("Available", "Active", "AvailableIn").
#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

class StateMachineComponent;

namespace Game::Presentation::UI {

class BoostItemBehaviour : public Engine::Component {
public:
    static constexpr std::string_view AvailableState = "Available";
    static constexpr std::string_view ActiveState = "Active";
    static constexpr std::string_view AvailableInState = "AvailableIn";

    Engine::UI::Text* Time = nullptr;
    Engine::UI::Button* ActivateButton = nullptr;
    ::StateMachineComponent* MainStateMachine = nullptr;

    void Init() {}
};

}  // namespace Game::Presentation::UI
