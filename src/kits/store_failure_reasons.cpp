/*
 * Converts the two failure enums to text and back. Each enum has one table that serves both
 * directions, so a name written by ToString is read back by the matching parse function. The
 * public functions just pick the table; NameOf and Parse search it row by row.
 */
#include <array>
#include <utility>

#include "kits/i_store_kit.h"

namespace Kits {
namespace {

// The array size must match the rows: a size too large would add a pair with a null name, which
// Parse would then compare with the text.
constexpr std::array<std::pair<InitializationFailureReason, const char*>, 3> kInitializationReasons{{
    {InitializationFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    {InitializationFailureReason::NoProductsAvailable, "NoProductsAvailable"},
    {InitializationFailureReason::AppNotKnown, "AppNotKnown"},
}};

constexpr std::array<std::pair<PurchaseFailureReason, const char*>, 8> kPurchaseReasons{{
    {PurchaseFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    {PurchaseFailureReason::ExistingPurchasePending, "ExistingPurchasePending"},
    {PurchaseFailureReason::ProductUnavailable, "ProductUnavailable"},
    {PurchaseFailureReason::SignatureInvalid, "SignatureInvalid"},
    {PurchaseFailureReason::UserCancelled, "UserCancelled"},
    {PurchaseFailureReason::PaymentDeclined, "PaymentDeclined"},
    {PurchaseFailureReason::DuplicateTransaction, "DuplicateTransaction"},
    {PurchaseFailureReason::Unknown, "Unknown"},
}};

template <typename Reason, std::size_t N>
const char* NameOf(const std::array<std::pair<Reason, const char*>, N>& table, Reason reason) {
    for (const auto& [value, name] : table) {
        if (value == reason) {
            return name;
        }
    }
    // Reached for a value with no row. Among the purchase reasons this text parses back to
    // Unknown; the initialization table has no such row, so there it fails to parse.
    return "Unknown";
}

template <typename Reason, std::size_t N>
bool Parse(const std::array<std::pair<Reason, const char*>, N>& table, std::string_view text, Reason& reason) {
    for (const auto& [value, name] : table) {
        // Compares contents, exactly and with case: "usercancelled" does not match. On failure
        // `reason` keeps the caller's value.
        if (text == name) {
            reason = value;
            return true;
        }
    }
    return false;
}

}  // namespace

const char* ToString(InitializationFailureReason reason) {
    return NameOf(kInitializationReasons, reason);
}

const char* ToString(PurchaseFailureReason reason) {
    return NameOf(kPurchaseReasons, reason);
}

bool ParseInitializationFailureReason(std::string_view text, InitializationFailureReason& reason) {
    return Parse(kInitializationReasons, text, reason);
}

bool ParsePurchaseFailureReason(std::string_view text, PurchaseFailureReason& reason) {
    return Parse(kPurchaseReasons, text, reason);
}

}  // namespace Kits
