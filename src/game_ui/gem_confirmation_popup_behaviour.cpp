#include "game_ui/gem_confirmation_popup_behaviour.h"

#include <fmt/format.h>

#include "engine/ui/button.h"
#include "game_ui/ui_text.h"

namespace Game::Behaviour::UI::Popups::GemConfirmationPopupBehaviour {

void GemConfirmationPopupBehaviour::Init(std::function<void()> onConfirm) {
    _onConfirm = std::move(onConfirm);
    if (ConfirmationButton == nullptr) {
        return;
    }
    ConfirmationButton->OnClick().RemoveAllListeners();
    ConfirmationButton->OnClick().AddListener([this] {
        // A second tap during the close animation must not buy twice.
        if (IsClosing() || !_onConfirm) {
            return;
        }
        auto onConfirm = std::move(_onConfirm);
        _onConfirm = nullptr;
        OnClosePopup();
        onConfirm();
    });
}

void GemConfirmationPopupBehaviour::ShowPrice(int gems) {
    Game::Presentation::UI::SetLabel(PriceText, fmt::format("{}", gems));
}

void GemConfirmationPopupBehaviour::OnClose() {
    // Closed without the confirmation: the purchase is dropped, not kept for the next opening.
    _onConfirm = nullptr;
}

}  // namespace Game::Behaviour::UI::Popups::GemConfirmationPopupBehaviour
