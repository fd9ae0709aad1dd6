/*
 * Builds the purchase dialog on its own overlay canvas and ties it to the store in both
 * directions. The store drives ShowPurchase and HidePurchase through the view it is given, and the
 * two keys answer with Confirm or Cancel. The root stays active throughout; showing and hiding
 * switch only the content object beneath it. Build must run before the show and text methods,
 * which use the widgets without a null test. The keys do not hide the dialog themselves: that is
 * left to HidePurchase.
 */
#include "ui/services/purchase_dialog.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/services/overlay_widgets.h"

namespace Game::UI::Services {
namespace {
namespace Colour = OverlayPalette;
constexpr glm::vec2 kCardSize{860.0f, 760.0f};
}  // namespace

PurchaseDialog* PurchaseDialog::Create(Kits::DesktopStoreKit& store) {
    Engine::GameObject* root = CreateOverlayCanvas("PurchaseDialog");
    root->SetActive(true);
    auto* dialog = root->AddComponent<PurchaseDialog>();
    dialog->Build(store);
    return dialog;
}

void PurchaseDialog::Build(Kits::DesktopStoreKit& store) {
    _store = &store;
    Engine::UI::RectTransform* content = StretchedRect("Content", GetTransform());
    _content = content->GetGameObject();
    AddPanel(content, Colour::kShade);

    Engine::UI::RectTransform* card = CentredRect("Card", content->GetTransform(), {0.0f, 0.0f}, kCardSize);
    AddPanel(card, Colour::kCard);
    Engine::Transform* at = card->GetTransform();
    // The card is 760 high, so its top edge lies at 380; a 120 high header centred at 320 spans
    // 260 to 380 and sits flush with it.
    AddPanel(CentredRect("Header", at, {0.0f, 320.0f}, {kCardSize.x, 120.0f}), Colour::kInk);
    AddLabel(CentredRect("Title", at, {0.0f, 320.0f}, {780.0f, 100.0f}), "Confirm your purchase", 54.0f,
             Colour::kLight, true);
    _product = AddLabel(CentredRect("Product", at, {0.0f, 150.0f}, {780.0f, 80.0f}), "", 50.0f, Colour::kInk, true);
    _price = AddLabel(CentredRect("Price", at, {0.0f, 40.0f}, {780.0f, 100.0f}), "", 72.0f, Colour::kInk, true);
    AddLabel(CentredRect("Note", at, {0.0f, -80.0f}, {760.0f, 100.0f}),
             "A one-time purchase. Gems arrive as soon as the store confirms it.", 32.0f, Colour::kInkSoft);
    _cancel = AddButton("Cancel", at, {-190.0f, -270.0f}, {320.0f, 110.0f}, Colour::kStop, "Cancel");
    _buy = AddButton("Buy", at, {190.0f, -270.0f}, {320.0f, 110.0f}, Colour::kGo, "Buy");
    _cancel->OnClick().AddPersistentListener([this] {
        if (_store != nullptr) {
            _store->Cancel();
        }
    });
    _buy->OnClick().AddPersistentListener([this] {
        if (_store != nullptr) {
            _store->Confirm();
        }
    });
    // Hidden before the store receives the view: done afterwards, this would undo a purchase shown
    // from within SetView.
    _content->SetActive(false);
    store.SetView(this);
}

std::string PurchaseDialog::DisplayName(const std::string& productId) {
    constexpr std::string_view kPrefix = "pack_";
    // The strict size test lets a bare "pack_" through unchanged instead of showing a caption with
    // no number.
    if (productId.size() > kPrefix.size() && productId.compare(0, kPrefix.size(), kPrefix) == 0) {
        return "Gem pack " + productId.substr(kPrefix.size());
    }
    return productId;
}

void PurchaseDialog::ShowPurchase(const Kits::Product& product) {
    _product->SetText(DisplayName(product.Id));
    _price->SetText(product.Metadata.LocalizedPriceString);
    _content->SetActive(true);
}

void PurchaseDialog::HidePurchase() {
    _content->SetActive(false);
}

bool PurchaseDialog::Visible() const {
    return _content != nullptr && _content->ActiveSelf();
}

const std::string& PurchaseDialog::ProductText() const {
    return _product->GetText();
}

const std::string& PurchaseDialog::PriceText() const {
    return _price->GetText();
}

// Clearing _store also turns the key listeners into no-ops and makes a second call harmless.
void PurchaseDialog::OnDestroy() {
    if (_store != nullptr) {
        _store->SetView(nullptr);
        _store = nullptr;
    }
}

}  // namespace Game::UI::Services
