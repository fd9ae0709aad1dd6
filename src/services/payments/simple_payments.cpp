/*
 * Puts a small purchase interface over the store kit. The constructor creates the listener and
 * registers it with the store, which later gives it the controller; Buy and the product queries
 * reach the store through that controller. Purchase outcomes do not return here but go from the
 * listener to the callbacks.
 */
#include "services/payments/simple_payments.h"

#include "framework/log.h"

namespace Corvane::SimplePayments {
namespace {
constexpr std::string_view kTag = "SimplePayments";
}

using Corvane::Common::Log;

SimplePayments::SimplePayments(Kits::IStoreKit& store, const std::vector<std::string>& productIds,
                               Callbacks callbacks, Analytics::AnalyticsManager* analytics)
    : _store(store) {
    Log::Debug("Initializing store listener...", kTag);
    // The listener must exist before Initialize, which receives a reference to it.
    _storeListener = std::make_unique<SimpleStoreListener>(std::move(callbacks), analytics);
    store.Initialize(*_storeListener, productIds);
}

SimplePayments::~SimplePayments() {
    // Runs before the members are destroyed, so the listener is still alive while the store lets
    // go of it.
    _store.Release(*_storeListener);
}

bool SimplePayments::Buy(std::string_view productId) {
    Kits::IStoreController* controller = _storeListener->StoreController();
    if (!IsInitialized() || controller == nullptr) {
        Log::Error(fmt::format("Cannot buy {}: the store is not connected yet", productId), kTag);
        return false;
    }
    const Kits::Product* product = controller->WithId(productId);
    if (product == nullptr) {
        Log::Error(fmt::format("Cannot buy {}: the store has no such product", productId), kTag);
        return false;
    }
    // True means only that the purchase was started; it can still end in the failure callback.
    controller->InitiatePurchase(*product);
    return true;
}

std::string SimplePayments::GetPriceText(std::string_view productId) const {
    const char* failure = nullptr;
    const Kits::Product* product = nullptr;
    if (!IsInitialized()) {
        // Both failures are collected here so that they share the two error lines and the "error"
        // text below. On the remaining path the condition of the else branch has already set
        // product to a non-null entry.
        failure = "the store is not connected yet";
    } else if (product = _storeListener->StoreController()->WithId(productId); product == nullptr) {
        failure = "the store has no such product";
    }
    if (failure != nullptr) {
        Log::Error(fmt::format("Cannot get price for shop offer. ProductId = {}", productId), kTag);
        Log::Error(failure, kTag);
        return "error";
    }
    return product->Metadata.LocalizedPriceString;
}

bool SimplePayments::SellsProduct(std::string_view productId) const {
    // The order matters: the controller is null until the store connects, so it is tested before
    // WithId is called on it.
    return IsInitialized() && _storeListener->StoreController() != nullptr &&
           _storeListener->StoreController()->WithId(productId) != nullptr;
}

}  // namespace Corvane::SimplePayments
