// The desktop stand-in of the platform store: sells the products it is given at prices from the
// settings, becomes ready a short while after connecting, and asks the player to confirm or cancel each
// purchase in a dialog of our own (any IPurchaseDialogView; the game's is drawn with the interface
// toolkit). Settings inject each failure reason, so a test or a tester can walk every path.
//
// Time passes through Update(deltaSeconds), once per frame; the store answers only from Update, never
// inside the call that caused the answer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kits/i_store_kit.h"

namespace ApplicationNamespace {
class GameSettings;
}

namespace Kits {

struct StoreKitSettings {
    struct Price {
        std::string ProductId;
        double Amount = 0.0;
        std::string Text;
    };

    double ReadyDelaySeconds = 1.0;
    std::string CurrencyCode = "EUR";
    // Products without an entry cost 0.99 in the currency.
    std::vector<Price> Prices{{"pack_1", 1.99, "1.99 EUR"}, {"pack_2", 3.99, "3.99 EUR"}, {"pack_3", 7.99, "7.99 EUR"}};
    std::optional<InitializationFailureReason> InitializationFailure;
    // Every confirmed purchase fails with this reason.
    std::optional<PurchaseFailureReason> PurchaseFailure;

    // store_ready_delay_seconds (0 to 60), store_currency, store_price_<id> and store_price_text_<id>
    // for the products given, store_initialization_failure and store_purchase_failure (a reason's name).
    // A bad value is logged by its key and the default kept.
    static StoreKitSettings FromSettings(const ApplicationNamespace::GameSettings& settings,
                                         const std::vector<std::string>& productIds);
};

// What the purchase dialog is told; the kit decides, the view only draws and reports the choice
// through Confirm() and Cancel().
class IPurchaseDialogView {
public:
    virtual ~IPurchaseDialogView() = default;
    virtual void ShowPurchase(const Product& product) = 0;
    virtual void HidePurchase() = 0;
};

class DesktopStoreKit final : public IStoreKit, public IStoreController, public IExtensionProvider {
public:
    explicit DesktopStoreKit(StoreKitSettings settings = {});

    void Initialize(IStoreListener& listener, const std::vector<std::string>& consumableIds) override;
    // Also closes an open dialog and drops the answers not given yet.
    void Release(IStoreListener& listener) override;

    const std::vector<Product>& Products() const override { return _products; }
    void InitiatePurchase(const Product& product) override;
    void ConfirmPendingPurchase(const Product& product) override;

    void Update(double deltaSeconds);
    // The player's answer in the dialog; nothing when no dialog is open.
    void Confirm();
    void Cancel();

    // Not owned; may be absent (then a purchase waits for Confirm() or Cancel() from elsewhere).
    void SetView(IPurchaseDialogView* view) { _view = view; }

    bool Ready() const { return _state == State::Ready; }
    // The product whose dialog is open, or null.
    const Product* DialogProduct() const { return _dialog ? &*_dialog : nullptr; }
    // Completed purchases the game has confirmed, in order.
    const std::vector<std::string>& ConfirmedPurchases() const { return _confirmed; }
    const StoreKitSettings& Settings() const { return _settings; }

private:
    enum class State { Idle, Connecting, Ready, Failed };
    struct Answer {
        std::string ProductId;
        std::optional<PurchaseFailureReason> Failure;  // absent: the purchase completed
    };

    void Deliver(const Answer& answer);

    StoreKitSettings _settings;
    IStoreListener* _listener = nullptr;
    IPurchaseDialogView* _view = nullptr;
    State _state = State::Idle;
    double _readyIn = 0.0;
    std::vector<Product> _products;
    std::optional<Product> _dialog;
    std::vector<Answer> _answers;  // in the order they are given at the next Update
    std::vector<std::string> _unconfirmed;
    std::vector<std::string> _confirmed;
};

}  // namespace Kits
