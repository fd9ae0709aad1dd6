/*
 * Runs an offer popup with a buy key that stays off until the store can quote a price, and a video
 * key that asks for a rewarded ad. Init starts a coroutine that polls the store, then either turns
 * the buy key on with the price or marks the product as not for sale. Closing or destroying the
 * popup cancels that coroutine through the shared cancellation source. The ad's callbacks reach
 * the popup through an object handle instead, since they can arrive after it is gone.
 */
#include "game_ui/empty_popup_behaviour.h"

#include "engine/scene/object_handle.h"
#include "engine/scene/tasks.h"
#include "engine/ui/button.h"
#include "framework/log.h"
#include "game_ui/ui_text.h"
#include "services/ads/i_ad_manager.h"
#include "services/payments/payment_manager.h"
#include "ui/helpers/floating_notification_text_provider.h"

namespace Game::Presentation::UI::Popups::EmptyPopup {

namespace {

constexpr const char* kTag = "EmptyPopupBehaviour";

// Looked up afresh at each use; null when the presentation context or its payment manager is
// missing, so callers check before use.
Corvane::SimplePayments::SimplePayments* Store() {
    auto* presentation = EmptyPopupBehaviour::PresentationContext();
    Managers::PaymentManager* payments = presentation != nullptr ? presentation->PaymentManager() : nullptr;
    return payments != nullptr ? &payments->Payments() : nullptr;
}

}  // namespace

void EmptyPopupBehaviour::Init() {
    // A second opening without a close in between must not leave the first refresh running.
    _cancelationTokenSource.Cancel();
    // The old source has been cancelled, so the new refresh needs a fresh one for its token.
    _cancelationTokenSource = Engine::CancellationSource();
    SetKeyInteractable(BuyButton, false);
    if (BuyButton != nullptr) {
        // Init can run again on the same popup; without the removal one tap would run the handler
        // twice.
        BuyButton->OnClick().RemoveAllListeners();
        BuyButton->OnClick().AddListener([this] { OnBuyButtonClicked(); });
    }
    if (VideoRewardButton != nullptr) {
        VideoRewardButton->OnClick().RemoveAllListeners();
        VideoRewardButton->OnClick().AddListener([this] { OnVideoButtonClicked(); });
        SetKeyInteractable(VideoRewardButton, true);
    }
    Engine::Tasks::Run(RefreshPrice(_cancelationTokenSource.Token()), _cancelationTokenSource.Token());
}

Engine::Routine EmptyPopupBehaviour::RefreshPrice(Engine::CancellationToken token) {
    _refreshing = true;
    Corvane::SimplePayments::SimplePayments* store = nullptr;
    for (;;) {
        co_await Engine::WaitSeconds{kPriceRefreshSeconds};
        // Checked straight after the wait, before any member is used. The refreshing flag is left
        // alone here too: after a second Init it belongs to the newer refresh.
        if (token.IsCancellationRequested()) {
            co_return;  // the popup closed (or went): it must not be touched
        }
        store = Store();
        if (store == nullptr) {
            Corvane::Common::Log::Error("The offer has no store to ask: its buy key stays off", kTag);
            _refreshing = false;
            co_return;
        }
        if (store->IsInitialized()) {
            break;
        }
    }
    _refreshing = false;
    if (!store->SellsProduct(ProductId)) {
        // The store answers for its own products only; an offer it does not carry cannot be bought.
        Corvane::Common::Log::Warning("The store does not sell " + ProductId + ": the offer's buy key stays off",
                                      kTag);
        SetLabel(BuyButtonText, kNotForSale);
        co_return;
    }
    SetKeyInteractable(BuyButton, true);
    SetLabel(BuyButtonText, store->GetPriceText(ProductId));
}

void EmptyPopupBehaviour::OnBuyButtonClicked() {
    if (Corvane::SimplePayments::SimplePayments* store = Store()) {
        store->Buy(ProductId);
    }
}

void EmptyPopupBehaviour::OnVideoButtonClicked() {
    auto* presentation = PresentationContext();
    Managers::IAdManager* ads = presentation != nullptr ? presentation->AdManager() : nullptr;
    if (ads == nullptr || !ads->IsRewardedVideoAvailable()) {
        FloatingNotificationTextProvider::ShowText(kNoVideo, kNotificationSeconds);
        return;
    }
    // Off until one of the two callbacks answers, so a second tap cannot ask for another video
    // meanwhile.
    SetKeyInteractable(VideoRewardButton, false);
    // The answer may come after the popup's scene is gone: only a popup still there is touched.
    Engine::ObjectHandle<EmptyPopupBehaviour> self(this);
    ads->ShowRewardedVideo(
        kPlacement,
        [self] {
            if (EmptyPopupBehaviour* popup = self.Get()) {
                SetKeyInteractable(popup->VideoRewardButton, true);
            }
            // Outside the check, so the player still gets the message when the popup is gone.
            FloatingNotificationTextProvider::ShowText(kVideoClaimed, kNotificationSeconds);
        },
        [self](const std::string& message) {
            if (EmptyPopupBehaviour* popup = self.Get()) {
                SetKeyInteractable(popup->VideoRewardButton, true);
            }
            Corvane::Common::Log::Error("Video reward failed: " + message, kTag);
            FloatingNotificationTextProvider::ShowText(kNoVideo, kNotificationSeconds);
        });
}

void EmptyPopupBehaviour::OnClose() {
    _cancelationTokenSource.Cancel();
    _refreshing = false;
}

void EmptyPopupBehaviour::OnDestroy() {
    // Covers a popup destroyed without being closed, whose waiting refresh would otherwise resume
    // on a dead object.
    _cancelationTokenSource.Cancel();
    GamePopupBehaviour::OnDestroy();
}

}  // namespace Game::Presentation::UI::Popups::EmptyPopup
