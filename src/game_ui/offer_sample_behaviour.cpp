/*
 * Opens the popup as the scene starts and initialises it only if the manager returned one; without
 * a presentation context it logs an error and opens nothing.
 */
#include "game_ui/offer_sample_behaviour.h"

#include "framework/log.h"
#include "game_ui/empty_popup_behaviour.h"
#include "ui/popups/popup_manager.h"

namespace Game::Presentation::UI::Popups::EmptyPopup {

void OfferSampleBehaviour::Start() {
    auto* presentation = EmptyPopupBehaviour::PresentationContext();
    if (presentation == nullptr) {
        Corvane::Common::Log::Error("The offer sample runs without the game: nothing to open", "OfferSampleBehaviour");
        return;
    }
    if (auto* popup = presentation->PopupManager().Open<EmptyPopupBehaviour>()) {
        popup->Init();
    }
}

}  // namespace Game::Presentation::UI::Popups::EmptyPopup
