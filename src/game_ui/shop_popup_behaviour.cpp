/*
 * Runs the shop from opening to close. Init renews the cancellation source, binds tabs and keys
 * and starts a routine that polls until the store is ready. Rolling stock is bought through the
 * warehouse model and ends in a reward popup, with a gem confirmation in between where the player
 * wants one. Gem packs go out to the store and come back through static callbacks, while the video
 * reward comes back through lambdas. Update keeps the video key, its waiting time and the dimming
 * of the packs in step with the model, the dimming from the prices RefreshPrices stored last.
 */
#include "game_ui/shop_popup_behaviour.h"

#include <cmath>
#include <fmt/format.h>

#include "app/utils/format_utils.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/log.h"
#include "game_ui/gem_confirmation_popup_behaviour.h"
#include "game_ui/item_reward_received_popup_behaviour.h"
#include "game_ui/material_info_list_item_behaviour.h"
#include "game_ui/offer_rarity_chances_popup_behaviour.h"
#include "game_ui/reward_received_popup_behaviour.h"
#include "game_ui/train_popup_behaviour.h"
#include "game_ui/ui_text.h"
#include "model/i_game_model_context.h"
#include "model/warehouse_model.h"
#include "services/ads/i_ad_manager.h"
#include "services/payments/payment_manager.h"
#include "ui/helpers/floating_notification_text_provider.h"
#include "ui/helpers/state_machine_component.h"
#include "ui/popups/popup_manager.h"

namespace Game::Presentation::UI::Popups::ShopPopup {

using Game::Model::WarehouseModel;
using GemConfirmation = Game::Behaviour::UI::Popups::GemConfirmationPopupBehaviour::GemConfirmationPopupBehaviour;
using ItemReward = Game::Presentation::UI::Popups::ItemRewardReceivedPopup::ItemRewardReceivedPopupBehaviour;
using RarityChances = Game::Behaviour::UI::Popups::OfferRarityChancesPopup::OfferRarityChancesPopupBehaviour;
using RewardReceived = Game::Behaviour::UI::Popups::RewardReceivedPopup::RewardReceivedPopupBehaviour;

namespace {

constexpr const char* kLogTag = "ShopPopupBehaviour";

// The shop shows the gems before the model has credited them; both must tell the same story.
static_assert(ShopPopupBehaviour::kGemAmounts == WarehouseModel::GemAmounts);

// Clears the old listeners first because Init runs again on a reused popup: after a second Init
// one click would otherwise buy twice.
void Bind(Engine::UI::Button* button, std::function<void()> onClick) {
    if (button != nullptr) {
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener(std::move(onClick));
    }
}

void ShowNotification(const char* text) {
    FloatingNotificationTextProvider::ShowText(text, ShopPopupBehaviour::kNotificationSeconds);
}

// The duration as FormatTime shows it, its smaller units dropped: two spans with the same key read the
// same, so the label (and its allocation) waits for the key to change: once a minute for an hour's wait.
long long ShownTimeKey(Engine::TimeSpan span) {
    const auto seconds = static_cast<long long>(std::floor(span.TotalSeconds()));
    // The unit in the lowest digits, so that "1d 0h" and "24m 0s" never share a key.
    if (span.Days() > 0) {
        // Keeps the same key for a whole hour: 90000 s, or 1d 1h, gives 25 * 3 + 2 = 77.
        return seconds / 3600 * 3 + 2;
    }
    // Keeps the same key for a whole minute: 3725 s gives 62 * 3 + 1 = 187, as does every whole
    // second down to 3720, and 3719 s gives 184.
    if (span.Hours() > 0) {
        return seconds / 60 * 3 + 1;
    }
    // Below an hour the key changes each second: 59.4 s is floored to 59 and gives 177. A wait
    // that is not negative gives a key of 0 or more, so -1 can stand for "nothing shown yet".
    return seconds * 3;
}

// The premium packs cost gems, which the player may want to confirm.
bool PaysWithGems(int id) { return id == 1 || id == 3; }

// The ids are the pack indices 0 to 3 that InitRollingStock binds; 3 is served by the default
// branch, so a fifth pack would need its own case here.
std::span<const int> RarityChancesOf(int id) {
    switch (id) {
        case 0: return WarehouseModel::WagonCrateRarityChances;
        case 1: return WarehouseModel::GoldenCrateRarityChances;
        case 2: return WarehouseModel::LocomotiveContainerRariryChances;
        default: return WarehouseModel::GoldenContainerRarityChances;
    }
}

// Needs no shop instance, which lets the static payment callback open a reward popup through
// ShowGems.
Corvane::PopupController::PopupManager* Popups() {
    auto* context = Game::Behaviour::UI::GamePopupBehaviour<Game::Presentation::PresentationContext>::PresentationContext();
    return context != nullptr ? &context->PopupManager() : nullptr;
}

void ShowGems(int amount) {
    auto* popups = Popups();
    auto* reward = popups != nullptr ? popups->Open<RewardReceived>() : nullptr;
    if (reward != nullptr) {
        reward->InitGems(amount);
    }
}

}  // namespace

void ShopPopupBehaviour::Init(int selectTab, std::function<void()> onClose) {
    // The old token is cancelled before the source is replaced, so a store wait left from an
    // earlier opening ends at its next check. InitGemShop takes its token from the new source and
    // so has to come later.
    _cancelationTokenSource.Cancel();
    _cancelationTokenSource = Engine::CancellationSource();
    _onClose = std::move(onClose);
    if (Tabs[0] != nullptr) {
        Tabs[0]->Init([this] { SwitchTab(0); });
    }
    if (Tabs[1] != nullptr) {
        Tabs[1]->Init([this] { SwitchTab(1); });
    }
    // Comes after the tabs' Init, which leaves each tab inactive; in the other order no tab would
    // be highlighted.
    SwitchTab(selectTab);
    InitRollingStock();
    InitGemShop();
}

void ShopPopupBehaviour::SwitchTab(int tab) {
    // Any value but 0 selects the gem tab, so the index stays 0 or 1 whatever the caller passes.
    _currentTab = tab == 0 ? 0 : 1;
    if (Tabs[0] != nullptr) {
        Tabs[0]->SetTabActivity(_currentTab == 0);
    }
    if (Tabs[1] != nullptr) {
        Tabs[1]->SetTabActivity(_currentTab == 1);
    }
    if (ShopTypeStateMachine != nullptr) {
        ShopTypeStateMachine->SetState(_currentTab != 0 ? GemShopState : RollingStackState);
    }
}

// ---- rolling stock

void ShopPopupBehaviour::InitRollingStock() {
    RefreshPrices();
    for (int i = 0; i < kPacks; ++i) {
        // The index is captured by value, so each key keeps its own pack id after the loop has
        // moved on.
        Bind(RollingStackButtons[static_cast<size_t>(i)], [this, i] { BuyRollingStock(i); });
        Bind(InfoButtons[static_cast<size_t>(i)], [this, i] { ShowRarityChances(i); });
    }
}

void ShopPopupBehaviour::RefreshPrices() {
    auto* model = GameModel();
    if (model == nullptr) {
        Corvane::Common::Log::Error("The shop has no game model", kLogTag);
        return;
    }
    for (int id = 0; id < kPacks; ++id) {
        const auto price = model->WarehouseModel().GetPackPrice(id);
        // A pack without a price is stored as an empty list, which keeps _packPrices aligned with
        // the pack ids for RefreshAffordable.
        _packPrices[static_cast<size_t>(id)] = price.value_or(std::vector<Game::Model::ArticleVO>{});
        const std::vector<Game::Presentation::UI::MaterialInfoListItemBehaviour*>& items =
            RollingStackPrices[static_cast<size_t>(id)].Item;
        for (size_t k = 0; k < items.size(); ++k) {
            // Line k shows article k, and lines beyond the price are hidden: with two articles and
            // three lines the third disappears. Articles beyond the last line are not shown.
            const bool used = price.has_value() && k < price->size();
            SetShown(items[k], used);
            if (used && items[k] != nullptr) {
                items[k]->InitAmount((*price)[k].Id, (*price)[k].Amount);
            }
        }
    }
    RefreshAffordable();
}

void ShopPopupBehaviour::RefreshAffordable() {
    auto* model = GameModel();
    if (model == nullptr) {
        return;
    }
    for (size_t id = 0; id < RollingStackButtons.size(); ++id) {
        Engine::UI::Button* key = RollingStackButtons[id];
        if (key == nullptr) {
            continue;
        }
        // Dimmed, not switched off: a tap still says what is missing.
        const float alpha = model->WarehouseModel().HasEnoughArticles(_packPrices[id]) ? 1.0f : kUnaffordableAlpha;
        auto* group = key->GetGameObject()->GetComponent<Engine::UI::CanvasGroup>();
        // The canvas group is added the first time a key needs one and found again on later
        // passes.
        if (group == nullptr) {
            group = key->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>();
        }
        // Exact comparison is enough because the same two constants are set here each time; it
        // spares the group a write when nothing has changed.
        if (group->Alpha() != alpha) {
            group->SetAlpha(alpha);
        }
    }
}

void ShopPopupBehaviour::BuyRollingStock(int id) {
    auto* model = GameModel();
    if (model == nullptr) {
        return;
    }
    const auto price = model->WarehouseModel().GetPackPrice(id);
    // A missing price and a stock that falls short get the same notification, before any popup
    // opens.
    if (!price.has_value() || !model->WarehouseModel().HasEnoughArticles(*price)) {
        ShowNotification(kNotEnoughMaterials);
        return;
    }
    // The purchase looks everything up again when it runs: a confirmation may come much later.
    auto purchase = [this, id] {
        auto* model = GameModel();
        auto* popups = Popups();
        if (model == nullptr) {
            return;
        }
        Game::Model::ItemPtr item = model->WarehouseModel().BuyPack(id);
        if (item == nullptr) {
            // The stock changed while the confirmation waited.
            ShowNotification(kNotEnoughMaterials);
            // Shows the price and dimming as the model has them now, since those on screen led to
            // a purchase that failed.
            RefreshPrices();
            return;
        }
        if (auto* reward = popups != nullptr ? popups->Open<ItemReward>() : nullptr) {
            reward->Init(item);
        }
        RefreshPrices();
    };
    // From here either the confirmation popup owns the purchase or it runs at once. If a
    // confirmation is wanted but its popup cannot open, nothing is bought.
    if (PaysWithGems(id) && model->WarehouseModel().ConfirmGemPayments()) {
        auto* popups = Popups();
        if (auto* confirmation = popups != nullptr ? popups->Open<GemConfirmation>() : nullptr) {
            confirmation->Init(std::move(purchase));
            int gems = 0;
            // Only the gem articles count towards the price to confirm: 30 gems and 200 of another
            // cargo show as 30.
            for (const auto& article : *price) {
                gems += article.Id == Game::Model::CargoType::Gem ? article.Amount : 0;
            }
            confirmation->ShowPrice(gems);
        }
        return;
    }
    purchase();
}

void ShopPopupBehaviour::ShowRarityChances(int id) {
    auto* popups = Popups();
    if (auto* chances = popups != nullptr ? popups->Open<RarityChances>() : nullptr) {
        chances->Init(kPackTitles[static_cast<size_t>(id)], RarityChancesOf(id));
    }
}

// ---- gems

void ShopPopupBehaviour::InitGemShop() {
    // The keys may still be on from an earlier opening, so they go off until WaitForStore turns
    // them on. Index 0 is left out here because the video does not depend on the store.
    for (size_t i = 1; i < GemShopButtons.size(); ++i) {
        SetKeyInteractable(GemShopButtons[i], false);
    }
    // Only one wait may run at a time; a second one would write the same prices and keys again.
    if (IsRoutineRunning(_storeWait)) {
        StopRoutine(_storeWait);
    }
    _storeWait = StartRoutine(WaitForStore(_cancelationTokenSource.Token()));
    Bind(GemShopButtons[0], [this] { OnVideoButtonClicked(); });
    for (size_t i = 1; i < GemShopButtons.size(); ++i) {
        // The lambda keeps its own copy of the product id, so the click does not depend on this
        // loop's variable.
        const std::string product = kProducts[i];
        Bind(GemShopButtons[i], [this, product] { OnBuyButtonClicked(product); });
    }
    auto* context = PresentationContext();
    if (context != nullptr && context->PaymentManager() != nullptr) {
        context->PaymentManager()->SetCallbacks(&ShopPopupBehaviour::PaymentSuccessful,
                                                &ShopPopupBehaviour::PaymentFailed);
    } else {
        Corvane::Common::Log::Warning("No store: the gem packs stay unavailable", kLogTag);
    }
    _videoPlaying = false;
    // Forgets the last key so that the first refresh writes the label even if the wait reads the
    // same as before.
    _shownWaitKey = -1;
    RefreshVideoAvailableIn();
}

bool ShopPopupBehaviour::IsWaitingForStore() const { return IsRoutineRunning(_storeWait); }

Engine::Routine ShopPopupBehaviour::WaitForStore(Engine::CancellationToken token) {
    for (;;) {
        // The wait comes before the first look, so the keys stay off for at least one poll
        // interval even when the store is ready already. The token is checked right after it,
        // before anything of the popup is touched.
        co_await Engine::WaitSeconds{kStorePollSeconds};
        if (token.IsCancellationRequested()) {
            co_return;
        }
        auto* context = PresentationContext();
        auto* payments = context != nullptr ? context->PaymentManager() : nullptr;
        if (payments != nullptr && payments->Payments().IsInitialized()) {
            break;
        }
    }
    // The loop ends only once the payment manager has been found and is initialized, and nothing
    // suspends between that check and this line, so the pointers need no second check.
    auto& store = PresentationContext()->PaymentManager()->Payments();
    for (size_t i = 1; i < GemShopButtons.size(); ++i) {
        SetLabel(GemShopPrices[i], store.GetPriceText(kProducts[i]));
        SetKeyInteractable(GemShopButtons[i], true);
    }
}

void ShopPopupBehaviour::OnBuyButtonClicked(const std::string& product) {
    auto* context = PresentationContext();
    if (context == nullptr || context->PaymentManager() == nullptr) {
        ShowNotification(kPurchaseFailed);
        return;
    }
    context->PaymentManager()->Payments().Buy(product);
}

void ShopPopupBehaviour::PaymentSuccessful(const std::string& product) {
    // The index found here picks both the credit and the display: "pack_2" is index 2, so
    // AddGemPack(2) runs and the popup shows 1200. Index 0 belongs to the video and is not a store
    // product.
    for (size_t i = 1; i < kProducts.size(); ++i) {
        if (product != kProducts[i]) {
            continue;
        }
        if (auto* model = GameModel()) {
            model->WarehouseModel().AddGemPack(static_cast<int>(i));
            ShowGems(kGemAmounts[i]);
        }
        return;
    }
    Corvane::Common::Log::Error("Invalid product: " + product, kLogTag);
}

void ShopPopupBehaviour::PaymentFailed(const std::string&) { ShowNotification(kPurchaseFailed); }

void ShopPopupBehaviour::RefreshVideoAvailableIn() {
    auto* model = GameModel();
    if (model == nullptr) {
        return;
    }
    const Engine::DateTime now = UtcNow();
    const Engine::DateTime next = model->WarehouseModel().NextVideoRewardTime();
    // The comparison is strict: at exactly the next reward time the key still waits, and the first
    // refresh after that moment turns it on.
    if (next < now) {
        SetShown(VideoRewardAvailableInText, false);
        _shownWaitKey = -1;
        SetKeyInteractable(GemShopButtons[0], !_videoPlaying);
        return;
    }
    SetShown(VideoRewardAvailableInText, true);
    SetKeyInteractable(GemShopButtons[0], false);
    const Engine::TimeSpan wait = next - now;
    const long long shown = ShownTimeKey(wait);
    // This runs every frame, so the text is built only when the key differs from the one last
    // shown.
    if (shown != _shownWaitKey) {
        _shownWaitKey = shown;
        SetLabel(VideoRewardAvailableInText, "Available in: " + Utils::FormatUtils::FormatTime(wait));
    }
}

void ShopPopupBehaviour::OnVideoButtonClicked() {
    auto* context = PresentationContext();
    Game::Presentation::Managers::IAdManager* ads = context != nullptr ? context->AdManager() : nullptr;
    if (ads == nullptr || !ads->IsRewardedVideoAvailable()) {
        ShowNotification(kNoVideo);
        return;
    }
    // Update refreshes the key every frame and would turn it on again during the video if this
    // flag were not set.
    _videoPlaying = true;
    SetKeyInteractable(GemShopButtons[0], false);
    // The popup is reused, never destroyed while the scene runs; the model is looked up again when
    // the answer comes, which may be after the scene has changed.
    ads->ShowRewardedVideo(
        kPlacement,
        [this] {
            // Clears the flag first, so that the refresh at the end decides the key by the waiting
            // time alone.
            OnVideoFinished();
            if (auto* model = GameModel()) {
                model->WarehouseModel().AddGemPack(0);
                ShowGems(kGemAmounts[0]);
            }
            RefreshVideoAvailableIn();
        },
        [this](const std::string& message) {
            OnVideoFinished();
            Corvane::Common::Log::Error("Video reward failed: " + message, kLogTag);
            ShowNotification(kNoVideo);
        });
}

void ShopPopupBehaviour::OnVideoFinished() {
    _videoPlaying = false;
    SetKeyInteractable(GemShopButtons[0], true);
}

void ShopPopupBehaviour::Update() {
    GamePopupBehaviour::Update();
    RefreshVideoAvailableIn();
    if (Engine::Time::FrameCount() % kAffordableRefreshFrames == 0) {
        RefreshAffordable();
    }
}

void ShopPopupBehaviour::OnClose() {
    _cancelationTokenSource.Cancel();
    if (IsRoutineRunning(_storeWait)) {
        StopRoutine(_storeWait);
    }
    if (_onClose) {
        // The callback is moved out and the member emptied before the call, so it runs once per
        // Init, and a callback that calls Init again does not have its new _onClose wiped
        // afterwards.
        auto onClose = std::move(_onClose);
        _onClose = nullptr;
        onClose();
    }
}

}  // namespace Game::Presentation::UI::Popups::ShopPopup
