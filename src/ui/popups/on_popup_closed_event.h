// Raised on the context's bus by every close of a game popup that was accepted.
#pragma once

#include "framework/i_event.h"

namespace Corvane::PopupController {
class PopupBehaviour;
}

namespace Game::Behaviour::UI {

struct OnPopupClosedEvent : Corvane::Common::IEvent {
    Corvane::PopupController::PopupBehaviour* Popup = nullptr;
};

}  // namespace Game::Behaviour::UI
