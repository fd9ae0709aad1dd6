/*
 * Connects the purchase library to the screen that is currently selling. Init hands the library
 * handlers bound to this object, and they log each outcome. Payment outcomes then go on to
 * whatever callbacks SetCallbacks stored last, so the library never holds a screen's callback
 * itself.
 */
#include "services/payments/payment_manager.h"

#include "framework/log.h"

namespace Game::Presentation::Managers {
namespace {
constexpr std::string_view kTag = "PaymentManager";
}

using Corvane::Common::Log;

PaymentManager::PaymentManager(PresentationContext* context, Kits::IStoreKit& store,
                               Analytics::AnalyticsManager* analytics)
    : _context(context), _store(store), _analytics(analytics) {
    Init();
}

void PaymentManager::Init() {
    // The handlers capture this, so the manager must stay at one address while the library lives.
    // The library starts the store connection in its constructor, before _payments is assigned;
    // the initialization handlers must therefore not use Payments(), and they only log.
    Corvane::SimplePayments::Callbacks callbacks;
    callbacks.OnInitializationSucceededCallback = [this] { OnInitializationSucceeded(); };
    callbacks.OnInitializationFailedCallback = [this](Kits::InitializationFailureReason reason) {
        OnInitializationFailed(reason);
    };
    callbacks.OnPaymentSucceededCallback = [this](const std::string& productId) { OnPaymentSucceeded(productId); };
    callbacks.OnPaymentFailedCallback = [this](const std::string& productId, Kits::PurchaseFailureReason reason) {
        OnPaymentFailed(productId, reason);
    };
    _payments = std::make_unique<Corvane::SimplePayments::SimplePayments>(_store, kProductIds, std::move(callbacks),
                                                                         _analytics);
}

void PaymentManager::SetCallbacks(ProductCallback paymentSuccessful, ProductCallback paymentFailed) {
    // The handlers read these at the moment an answer arrives, so a replacement also receives the
    // outcome of a purchase started earlier.
    _onPaymentSuccessful = std::move(paymentSuccessful);
    _onPaymentFailed = std::move(paymentFailed);
}

void PaymentManager::OnInitializationSucceeded() {
    Log::Debug("Payments initialization successful.", kTag);
}

void PaymentManager::OnInitializationFailed(Kits::InitializationFailureReason reason) {
    Log::Error(std::string("Payments initialization failed: ") + Kits::ToString(reason), kTag);
}

void PaymentManager::OnPaymentSucceeded(const std::string& productId) {
    Log::Debug("Payment successful. Product id: " + productId, kTag);
    // With no screen listening the success is only logged; calling an empty std::function would
    // throw.
    if (_onPaymentSuccessful) {
        // A copy: the screen's callback may close the screen, which replaces the callbacks.
        const ProductCallback callback = _onPaymentSuccessful;
        callback(productId);
    }
}

void PaymentManager::OnPaymentFailed(const std::string& productId, Kits::PurchaseFailureReason reason) {
    Log::Error("Payment failed, product id: " + productId + "  reason: " + Kits::ToString(reason), kTag);
    if (_onPaymentFailed) {
        // Copied for the same reason as in OnPaymentSucceeded: the running function must survive a
        // SetCallbacks call made from inside it.
        const ProductCallback callback = _onPaymentFailed;
        callback(productId);
    }
}

}  // namespace Game::Presentation::Managers
