// The desktop store's purchase dialog: what is bought and for how much, with Buy and Cancel keys that
// give the player's answer to the store. Drawn above everything, as a platform store's sheet would be.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "kits/desktop_store_kit.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace Game::UI::Services {

class PurchaseDialog final : public Engine::Component, public Kits::IPurchaseDialogView {
public:
    // Builds the dialog in the current scene and makes it the store's view; the store must outlive the
    // dialog's object, which hands the view back (to none) when destroyed.
    static PurchaseDialog* Create(Kits::DesktopStoreKit& store);

    void ShowPurchase(const Kits::Product& product) override;
    void HidePurchase() override;

    // "Gem pack 2" for "pack_2"; any other product by its id.
    static std::string DisplayName(const std::string& productId);

    bool Visible() const;
    Engine::UI::Button* BuyButton() const { return _buy; }
    Engine::UI::Button* CancelButton() const { return _cancel; }
    const std::string& ProductText() const;
    const std::string& PriceText() const;

protected:
    void OnDestroy() override;

private:
    void Build(Kits::DesktopStoreKit& store);

    Kits::DesktopStoreKit* _store = nullptr;
    Engine::GameObject* _content = nullptr;
    Engine::UI::Text* _product = nullptr;
    Engine::UI::Text* _price = nullptr;
    Engine::UI::Button* _buy = nullptr;
    Engine::UI::Button* _cancel = nullptr;
};

}  // namespace Game::UI::Services
