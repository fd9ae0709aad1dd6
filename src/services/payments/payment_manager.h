// The game's gem packs in the store: owns the purchase library for "pack_1" to "pack_3", logs every
// outcome and forwards successes and failures to the screen that set its callbacks.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/payments/simple_payments.h"

namespace Game::Presentation {
class PresentationContext;
}

namespace Game::Presentation::Managers {

class PaymentManager {
public:
    using ProductCallback = std::function<void(const std::string& productId)>;

    static inline const std::vector<std::string> kProductIds{"pack_1", "pack_2", "pack_3"};

    // Runs Init() at once. None is owned; the store and analytics (which may be absent) must outlive the
    // manager.
    PaymentManager(PresentationContext* context, Kits::IStoreKit& store, Analytics::AnalyticsManager* analytics);
    PaymentManager(const PaymentManager&) = delete;
    PaymentManager& operator=(const PaymentManager&) = delete;

    void Init();
    // Replaces both forwarding callbacks; either may be empty.
    void SetCallbacks(ProductCallback paymentSuccessful, ProductCallback paymentFailed);

    Corvane::SimplePayments::SimplePayments& Payments() const { return *_payments; }

private:
    void OnInitializationSucceeded();
    void OnInitializationFailed(Kits::InitializationFailureReason reason);
    void OnPaymentSucceeded(const std::string& productId);
    void OnPaymentFailed(const std::string& productId, Kits::PurchaseFailureReason reason);

    PresentationContext* _context;  // not owned
    Kits::IStoreKit& _store;
    Analytics::AnalyticsManager* _analytics;  // not owned
    std::unique_ptr<Corvane::SimplePayments::SimplePayments> _payments;
    ProductCallback _onPaymentSuccessful;
    ProductCallback _onPaymentFailed;
};

}  // namespace Game::Presentation::Managers
