/*
 * Receives the store's answers and turns them into calls of the optional callbacks. OnInitialized
 * stores the controller and extension provider, and from then on IsInitialized is true and
 * SimplePayments can buy. A completed purchase passes through the success callback, then
 * analytics, and is confirmed by the returned result.
 */
#include "services/payments/simple_store_listener.h"

#include "services/analytics/analytics_manager.h"

namespace Corvane::SimplePayments {

SimpleStoreListener::SimpleStoreListener(Callbacks callbacks, Analytics::AnalyticsManager* analytics)
    : _callbacks(std::move(callbacks)), _analytics(analytics) {}

void SimpleStoreListener::OnInitialized(Kits::IStoreController& controller, Kits::IExtensionProvider& extensions) {
    // Both pointers are set before the callback runs, so code called from it already finds
    // IsInitialized true.
    _storeController = &controller;
    _extensionsProvider = &extensions;
    if (_callbacks.OnInitializationSucceededCallback) {
        _callbacks.OnInitializationSucceededCallback();
    }
}

void SimpleStoreListener::OnInitializeFailed(Kits::InitializationFailureReason reason) {
    // The pointers are left as they were, so after a failed first connection Buy keeps refusing.
    if (_callbacks.OnInitializationFailedCallback) {
        _callbacks.OnInitializationFailedCallback(reason);
    }
}

Kits::PurchaseProcessingResult SimpleStoreListener::ProcessPurchase(const Kits::Product& product) {
    // A copy: the callbacks may reach the store, whose product list holds `product`.
    const Kits::Product purchased = product;
    if (_callbacks.OnPaymentSucceededCallback) {
        _callbacks.OnPaymentSucceededCallback(purchased.Id);
    }
    if (_analytics != nullptr) {
        // Reported after the callback and from the copy: the id selects the euro price, while the
        // local price and currency come from the store's metadata.
        _analytics->Log_Payment(purchased.Id, purchased.Metadata.LocalizedPrice, purchased.Metadata.IsoCurrencyCode);
    }
    return Kits::PurchaseProcessingResult::Complete;
}

void SimpleStoreListener::OnPurchaseFailed(const Kits::Product& product, Kits::PurchaseFailureReason reason) {
    if (_callbacks.OnPaymentFailedCallback) {
        _callbacks.OnPaymentFailedCallback(product.Id, reason);
    }
}

}  // namespace Corvane::SimplePayments
