// The maker's small purchase library: registers a fixed list of consumables with the store, starts the
// connection, buys products and reads their localised prices.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/payments/simple_store_listener.h"

namespace Corvane::SimplePayments {

class SimplePayments {
public:
    // Starts the store's connection at once. Neither the kit nor analytics is owned; both must outlive
    // this object (analytics may be absent).
    SimplePayments(Kits::IStoreKit& store, const std::vector<std::string>& productIds, Callbacks callbacks,
                   Analytics::AnalyticsManager* analytics);
    // The store answers no more.
    ~SimplePayments();
    SimplePayments(const SimplePayments&) = delete;
    SimplePayments& operator=(const SimplePayments&) = delete;

    bool IsInitialized() const { return _storeListener != nullptr && _storeListener->IsInitialized(); }

    // Starts the purchase; the answer comes through the callbacks. False, with an error line, before
    // the store is connected and for a product the store does not sell.
    bool Buy(std::string_view productId);
    // The localised price, or "error" (with two error lines) before the store is connected or for a
    // product the store does not sell.
    std::string GetPriceText(std::string_view productId) const;
    // Whether the connected store sells the product; false, quietly, before it is connected.
    bool SellsProduct(std::string_view productId) const;

private:
    Kits::IStoreKit& _store;
    std::unique_ptr<SimpleStoreListener> _storeListener;
};

}  // namespace Corvane::SimplePayments
