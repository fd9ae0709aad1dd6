// Raised on the context's bus by every open of a game popup, also one that was already open.
#pragma once

#include "framework/i_event.h"

namespace Corvane::PopupController {
class PopupBehaviour;
}

namespace Game::Behaviour::UI {

struct OnPopupOpenedEvent : Corvane::Common::IEvent {
    Corvane::PopupController::PopupBehaviour* Popup = nullptr;
};

}  // namespace Game::Behaviour::UI
