// The platform store's purchase kit as the game calls it: register consumable products, connect with
// a listener, buy, and confirm each completed purchase. The store answers through the listener, on the
// main thread, never inside the call that caused the answer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Kits {

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);
// By name, as ToString writes it; false for any other text.
bool ParseInitializationFailureReason(std::string_view text, InitializationFailureReason& reason);
bool ParsePurchaseFailureReason(std::string_view text, PurchaseFailureReason& reason);

struct ProductMetadata {
    std::string LocalizedPriceString;  // as the player reads it, "1,99 €"
    double LocalizedPrice = 0.0;       // the same amount in the local currency
    std::string IsoCurrencyCode;       // "EUR"
};

struct Product {
    std::string Id;
    ProductMetadata Metadata;
};

// What the store gives the listener once it is connected.
class IStoreController {
public:
    virtual ~IStoreController() = default;
    virtual const std::vector<Product>& Products() const = 0;
    // Null when the store does not sell it.
    const Product* WithId(std::string_view id) const {
        for (const Product& product : Products()) {
            if (product.Id == id) {
                return &product;
            }
        }
        return nullptr;
    }
    // The store shows its purchase dialog; the answer comes through the listener.
    virtual void InitiatePurchase(const Product& product) = 0;
    // The game has granted what was bought: the store may forget the purchase.
    virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

// The store's platform extensions; the game uses none but keeps them as the sign of a ready store.
class IExtensionProvider {
public:
    virtual ~IExtensionProvider() = default;
};

enum class PurchaseProcessingResult { Complete, Pending };

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class IStoreKit {
public:
    virtual ~IStoreKit() = default;
    // Starts connecting; the listener (not owned) must stay until the kit goes or Initialize is called
    // again. The products are consumables, in the order given.
    virtual void Initialize(IStoreListener& listener, const std::vector<std::string>& consumableIds) = 0;
    // The listener is going: the store answers it no more (nothing when it answers another).
    virtual void Release(IStoreListener& listener) = 0;
};

}  // namespace Kits
