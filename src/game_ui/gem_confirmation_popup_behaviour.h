// "Pay with gems?" before a premium pack is bought: only its confirmation button runs the purchase;
// closing it any other way drops the purchase.
#pragma once

#include <functional>

#include "app/presentation/game_popup_behaviour.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace Game::Behaviour::UI::Popups::GemConfirmationPopupBehaviour {

class GemConfirmationPopupBehaviour final : public GamePopupBehaviour<Game::Presentation::PresentationContext> {
public:
    Engine::UI::Button* ConfirmationButton = nullptr;
    // What the purchase costs, beside a gem; optional.
    Engine::UI::Text* PriceText = nullptr;

    // onConfirm runs after this popup has started closing, so what it opens stands above it.
    void Init(std::function<void()> onConfirm);
    // The player should know what the yes costs.
    void ShowPrice(int gems);

protected:
    void OnClose() override;

private:
    std::function<void()> _onConfirm;
};

}  // namespace Game::Behaviour::UI::Popups::GemConfirmationPopupBehaviour
