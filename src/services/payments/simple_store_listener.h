// Hears the store's answers for SimplePayments and reports them through its callbacks. A completed
// purchase is also reported to analytics, then confirmed to the store.
#pragma once

#include <functional>
#include <string>

#include "kits/i_store_kit.h"

namespace Analytics {
class AnalyticsManager;
}

namespace Corvane::SimplePayments {

struct Callbacks {
    std::function<void()> OnInitializationSucceededCallback;
    std::function<void(Kits::InitializationFailureReason reason)> OnInitializationFailedCallback;
    std::function<void(const std::string& productId)> OnPaymentSucceededCallback;
    std::function<void(const std::string& productId, Kits::PurchaseFailureReason reason)> OnPaymentFailedCallback;
};

class SimpleStoreListener final : public Kits::IStoreListener {
public:
    // analytics is not owned and may be absent (then purchases are not reported).
    SimpleStoreListener(Callbacks callbacks, Analytics::AnalyticsManager* analytics);

    void OnInitialized(Kits::IStoreController& controller, Kits::IExtensionProvider& extensions) override;
    void OnInitializeFailed(Kits::InitializationFailureReason reason) override;
    Kits::PurchaseProcessingResult ProcessPurchase(const Kits::Product& product) override;
    void OnPurchaseFailed(const Kits::Product& product, Kits::PurchaseFailureReason reason) override;

    bool IsInitialized() const { return _storeController != nullptr && _extensionsProvider != nullptr; }
    // Null before the store is connected.
    Kits::IStoreController* StoreController() const { return _storeController; }

private:
    Callbacks _callbacks;
    Analytics::AnalyticsManager* _analytics;           // not owned
    Kits::IStoreController* _storeController = nullptr;  // the store's; not owned
    Kits::IExtensionProvider* _extensionsProvider = nullptr;
};

}  // namespace Corvane::SimplePayments
