/*
 * Plays the part of a store without any real payment, stepped by Update. Initialize builds the
 * product list and starts a countdown, and Update ends it by telling the listener that the store
 * is ready or has failed. InitiatePurchase either queues a refusal or opens the dialog, and
 * Confirm or Cancel turns the open dialog into a queued answer. Update then hands the queued
 * answers to the listener through Deliver. A completed purchase stays in _unconfirmed, blocking
 * another of the same product, until ConfirmPendingPurchase moves it to _confirmed.
 */
#include "kits/desktop_store_kit.h"

#include <fmt/format.h>

#include <algorithm>

#include "config/game_settings.h"
#include "engine/core/logger.h"

namespace Kits {
namespace {

void Write(const std::string& line) {
    Engine::Logger::Write(Engine::LogType::Log, "[Store] " + line);
}

void BadSetting(std::string_view key, std::string_view why) {
    Engine::Logger::Write(Engine::LogType::Error, fmt::format("[Settings] {} {}; the default is kept", key, why));
}

}  // namespace

StoreKitSettings StoreKitSettings::FromSettings(const ApplicationNamespace::GameSettings& settings,
                                                const std::vector<std::string>& productIds) {
    StoreKitSettings store;
    const double delay = settings.Number("store_ready_delay_seconds", store.ReadyDelaySeconds);
    if (delay >= 0.0 && delay <= 60.0) {
        store.ReadyDelaySeconds = delay;
    } else {
        BadSetting("store_ready_delay_seconds", "must lie between 0 and 60");
    }
    store.CurrencyCode = settings.Text("store_currency").value_or(store.CurrencyCode);
    for (const std::string& id : productIds) {
        auto price = std::find_if(store.Prices.begin(), store.Prices.end(),
                                  [&](const Price& p) { return p.ProductId == id; });
        // An id without a default entry gets one at 0.99, so the settings below apply to it as
        // well. push_back may reallocate the vector, so the iterator is taken afresh from the end.
        if (price == store.Prices.end()) {
            store.Prices.push_back({id, 0.99, ""});
            price = store.Prices.end() - 1;
        }
        const std::string amountKey = "store_price_" + id;
        const double amount = settings.Number(amountKey, price->Amount);
        if (amount >= 0.0) {
            price->Amount = amount;
        } else {
            BadSetting(amountKey, "must not be negative");
        }
        // Without a text setting the text is rebuilt from the amount and currency, replacing even
        // a default text: with store_currency USD, pack_1 reads "1.99 USD". A text that is set is
        // used as it stands, whatever the amount.
        price->Text = settings.Text("store_price_text_" + id)
                          .value_or(fmt::format("{:.2f} {}", price->Amount, store.CurrencyCode));
    }
    // An absent setting leaves the failure unset, which means that connecting succeeds. An unknown
    // name is logged and has the same effect.
    if (const auto text = settings.Text("store_initialization_failure")) {
        InitializationFailureReason reason{};
        if (ParseInitializationFailureReason(*text, reason)) {
            store.InitializationFailure = reason;
        } else {
            BadSetting("store_initialization_failure", "names no initialisation failure reason");
        }
    }
    if (const auto text = settings.Text("store_purchase_failure")) {
        PurchaseFailureReason reason{};
        if (ParsePurchaseFailureReason(*text, reason)) {
            store.PurchaseFailure = reason;
        } else {
            BadSetting("store_purchase_failure", "names no purchase failure reason");
        }
    }
    return store;
}

DesktopStoreKit::DesktopStoreKit(StoreKitSettings settings) : _settings(std::move(settings)) {}

// Purchases in _unconfirmed and _confirmed survive a new Initialize, so one still waiting for
// confirmation goes on blocking its product.
void DesktopStoreKit::Initialize(IStoreListener& listener, const std::vector<std::string>& consumableIds) {
    _listener = &listener;
    _products.clear();
    _dialog.reset();
    _answers.clear();
    for (const std::string& id : consumableIds) {
        const auto price = std::find_if(_settings.Prices.begin(), _settings.Prices.end(),
                                        [&](const StoreKitSettings::Price& p) { return p.ProductId == id; });
        Product product{id, {}};
        product.Metadata.IsoCurrencyCode = _settings.CurrencyCode;
        product.Metadata.LocalizedPrice = price != _settings.Prices.end() ? price->Amount : 0.99;
        // Falls back to the formatted amount when there is no entry or its text is empty, as in
        // "0.99 EUR" for an unlisted product with the default currency.
        product.Metadata.LocalizedPriceString =
            price != _settings.Prices.end() && !price->Text.empty()
                ? price->Text
                : fmt::format("{:.2f} {}", product.Metadata.LocalizedPrice, _settings.CurrencyCode);
        _products.push_back(std::move(product));
    }
    _state = State::Connecting;
    // Even a delay of 0 is only noticed by the next Update, so the listener is not called from
    // within Initialize.
    _readyIn = _settings.ReadyDelaySeconds;
    Write(fmt::format("Connecting with {} product(s)", _products.size()));
}

void DesktopStoreKit::Release(IStoreListener& listener) {
    // A listener that has since been replaced must not disconnect its successor.
    if (_listener != &listener) {
        return;
    }
    _listener = nullptr;
    _answers.clear();
    if (_dialog) {
        _dialog.reset();
        if (_view != nullptr) {
            _view->HidePurchase();
        }
    }
    _state = State::Idle;
}

void DesktopStoreKit::InitiatePurchase(const Product& product) {
    const std::string id = product.Id;  // `product` may be an element of _products or of the dialog
    // The order of the checks decides the reason: before the store is ready, even an unknown
    // product is answered with PurchasingUnavailable. Refusals are queued, so the caller hears of
    // them from Update and not inside this call.
    if (_state != State::Ready) {
        _answers.push_back({id, PurchaseFailureReason::PurchasingUnavailable});
    } else if (WithId(id) == nullptr) {
        _answers.push_back({id, PurchaseFailureReason::ProductUnavailable});
    } else if (_dialog || std::find(_unconfirmed.begin(), _unconfirmed.end(), id) != _unconfirmed.end()) {
        _answers.push_back({id, PurchaseFailureReason::ExistingPurchasePending});
    } else {
        _dialog = *WithId(id);
        if (_view != nullptr) {
            _view->ShowPurchase(*_dialog);
        }
        Write("Purchase dialog for " + id);
    }
}

void DesktopStoreKit::ConfirmPendingPurchase(const Product& product) {
    const auto it = std::find(_unconfirmed.begin(), _unconfirmed.end(), product.Id);
    if (it != _unconfirmed.end()) {
        // Copied before the erase, which invalidates the iterator. An id that is not waiting is
        // ignored, so confirming the same purchase twice records it once.
        _confirmed.push_back(*it);
        _unconfirmed.erase(it);
    }
}

void DesktopStoreKit::Confirm() {
    if (!_dialog) {
        return;
    }
    // An unset PurchaseFailure makes this a completed purchase; otherwise the confirmed purchase
    // fails with that reason. The id is read before the dialog is reset.
    _answers.push_back({_dialog->Id, _settings.PurchaseFailure});
    _dialog.reset();
    if (_view != nullptr) {
        _view->HidePurchase();
    }
}

void DesktopStoreKit::Cancel() {
    if (!_dialog) {
        return;
    }
    _answers.push_back({_dialog->Id, PurchaseFailureReason::UserCancelled});
    _dialog.reset();
    if (_view != nullptr) {
        _view->HidePurchase();
    }
}

void DesktopStoreKit::Update(double deltaSeconds) {
    // Without a listener no time passes, so the connection countdown stands still too.
    if (_listener == nullptr) {
        return;
    }
    if (_state == State::Connecting) {
        _readyIn -= deltaSeconds;
        if (_readyIn <= 0.0) {
            if (_settings.InitializationFailure) {
                _state = State::Failed;
                _listener->OnInitializeFailed(*_settings.InitializationFailure);
            } else {
                // The state changes before the callback, so a listener that buys at once from
                // OnInitialized finds the store ready. The kit passes itself as both the
                // controller and the extension provider.
                _state = State::Ready;
                _listener->OnInitialized(*this, *this);
            }
        }
    }
    // Taken out first: an answer's callback may start the next purchase, whose answer waits a frame.
    std::vector<Answer> answers;
    answers.swap(_answers);
    for (const Answer& answer : answers) {
        Deliver(answer);
    }
}

void DesktopStoreKit::Deliver(const Answer& answer) {
    if (_listener == nullptr) {
        return;  // released by an earlier answer's callback
    }
    const Product* known = WithId(answer.ProductId);
    // A copy, so it stays valid if the callback calls Initialize and clears _products. A product
    // the store does not sell still reaches the listener with its id, but with empty metadata.
    const Product product = known != nullptr ? *known : Product{answer.ProductId, {}};
    if (answer.Failure) {
        Write(fmt::format("Purchase of {} failed: {}", product.Id, ToString(*answer.Failure)));
        _listener->OnPurchaseFailed(product, *answer.Failure);
        return;
    }
    Write("Purchase of " + product.Id + " completed");
    // Recorded before the callback, so that a listener confirming from inside ProcessPurchase
    // finds the entry. On Complete it is confirmed here; on Pending it stays until the game calls
    // ConfirmPendingPurchase.
    _unconfirmed.push_back(product.Id);
    if (_listener->ProcessPurchase(product) == PurchaseProcessingResult::Complete) {
        ConfirmPendingPurchase(product);
    }
}

}  // namespace Kits
