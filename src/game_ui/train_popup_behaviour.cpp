/*
 * Drives the train popup's boost and stat tabs, and holds the press and tab components they use.
 * Init binds the tabs and fills both pages. Upgrades go through OnUpgradeButton, from a click or
 * from a key held down, and each success runs InitStatesTab again, so labels, prices and key
 * states follow the model. Boosts are paid for with a rewarded video and activated in its success
 * callback. Update polls the held keys every frame and the boost timers every few frames. The
 * model and context are looked up at each use and not kept.
 */
#include "game_ui/train_popup_behaviour.h"

#include <fmt/format.h>

#include "app/utils/format_utils.h"
#include "definitions/definitions.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/log.h"
#include "game_ui/material_info_list_item_behaviour.h"
#include "game_ui/power_up_popup_behaviour.h"
#include "game_ui/stat_info_popup_behaviour.h"
#include "game_ui/ui_text.h"
#include "model/boost_data.h"
#include "model/i_game_model_context.h"
#include "model/train_data.h"
#include "model/train_model.h"
#include "model/warehouse_model.h"
#include "services/ads/i_ad_manager.h"
#include "ui/popups/popup_manager.h"
#include "ui/helpers/floating_notification_text_provider.h"
#include "ui/helpers/state_machine_component.h"

namespace Game::Presentation::UI::Elements {

// Only records that the key is down. TrainPopupBehaviour::UpdateButtonHold reads the flag each
// frame and does the timing.
void LongPressButtonBehaviour::OnPointerDown(Engine::UI::PointerEventData&) { IsDown = true; }
void LongPressButtonBehaviour::OnPointerUp(Engine::UI::PointerEventData&) { IsDown = false; }

void WindowTabBehaviour::Init(std::function<void()> onClick) {
    if (TabButton != nullptr) {
        TabButton->OnClick().RemoveAllListeners();
        TabButton->OnClick().AddListener(std::move(onClick));
    }
    // A tab starts inactive, so the owner has to choose the current one after both tabs are
    // initialized.
    SetTabActivity(false);
}

// For a tab that shows a text in place of an icon: hides the icon, writes the title and leaves the
// binding to the other Init.
void WindowTabBehaviour::Init(const std::string& title, std::function<void()> onClick) {
    SetShown(Icon, false);
    SetLabel(TitleText, title);
    Init(std::move(onClick));
}

// The state is recorded even when the tab has no image to show it.
void WindowTabBehaviour::SetTabActivity(bool active) {
    _active = active;
    if (TabImage != nullptr) {
        TabImage->SetSprite(active ? ActiveTabSprite : InactiveTabSprite);
    }
}

}  // namespace Game::Presentation::UI::Elements

namespace Game::Behaviour::UI::Popups::TrainPopup {

using Game::Model::BoostType;
using Game::Model::StatType;
using Game::Presentation::UI::SetLabel;

namespace {

constexpr const char* kLogTag = "TrainPopupBehaviour";

// An upgrade key's state machine sits on the object that is the key's parent, not on the key. The
// result is null for a missing key, a key without a parent or a parent without the component, and
// SetState accepts that.
StateMachineComponent* ParentStates(Engine::UI::Button* button) {
    if (button == nullptr || button->GetTransform()->Parent() == nullptr) {
        return nullptr;
    }
    return button->GetTransform()->Parent()->GetGameObject()->GetComponent<StateMachineComponent>();
}

void SetState(StateMachineComponent* states, std::string_view name) {
    if (states != nullptr) {
        states->SetState(name);
    }
}

// InitStatesTab binds the keys again after every upgrade. Without the removal the listeners would
// pile up, and one click would ask for several upgrades.
void Bind(Engine::UI::Button* button, std::function<void()> onClick) {
    if (button != nullptr) {
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener(std::move(onClick));
    }
}

void SetInteractable(Engine::UI::Button* button, bool value) {
    if (button != nullptr) {
        button->SetInteractable(value);
    }
}

void ShowNotification(const char* text) {
    FloatingNotificationTextProvider::ShowText(text, TrainPopupBehaviour::kNotificationSeconds);
}

}  // namespace

void TrainPopupBehaviour::Init(int selectTab, std::function<void()> onClose) {
    _onClose = std::move(onClose);
    if (Tabs[0] != nullptr) {
        Tabs[0]->Init([this] { SwitchTab(0); });
    }
    if (Tabs[1] != nullptr) {
        Tabs[1]->Init([this] { SwitchTab(1); });
    }
    RefreshTitle();
    // Must follow the tabs' Init, which marks each of them inactive.
    SwitchTab(selectTab);
    InitBoostsTab();
    InitStatesTab();
}

void TrainPopupBehaviour::SwitchTab(int tab) {
    // Any value but 0 means the stats tab, so _currentTab is only ever 0 or 1.
    _currentTab = tab == 0 ? 0 : 1;
    if (Tabs[0] != nullptr) {
        Tabs[0]->SetTabActivity(_currentTab == 0);
    }
    if (Tabs[1] != nullptr) {
        Tabs[1]->SetTabActivity(_currentTab == 1);
    }
    SetState(TypeStateMachine, _currentTab == 0 ? BoostsStackState : StatsState);
}

void TrainPopupBehaviour::RefreshTitle() {
    auto* model = Game::Presentation::UI::GameModel();
    if (model == nullptr) {
        return;
    }
    SetLabel(Title, fmt::format("Driver <color=#C98500>Level {}</color>", model->TrainModel().TrainData().Level));
}

// Rewrites the whole stats page from the model. It runs on opening, after each upgrade and after a
// power-up, so whatever it sets has to bear being set again.
void TrainPopupBehaviour::InitStatesTab() {
    auto* model = Game::Presentation::UI::GameModel();
    if (model == nullptr) {
        Corvane::Common::Log::Error("The train popup has no game model", kLogTag);
        return;
    }
    const Game::Model::TrainModel& train = model->TrainModel();
    SetLabel(PowerValue, fmt::format("{}", train.BasePower()));
    SetLabel(SpeedValue, fmt::format("{} mph", train.BaseSpeed()));
    SetLabel(DurabilityValue, fmt::format("{}", train.BaseDurability()));
    SetLabel(CargoValue, fmt::format("{}/min", train.BaseCargoBonus()));
    SetLabel(WearValue, fmt::format("{}/min", train.BaseDurabilityLoss()));
    // The gain in power is a fixed text, while the gains of speed, durability and cargo come from
    // the model.
    SetLabel(PowerUpgradeValue, "1");
    SetLabel(SpeedUpgradeValue, fmt::format("{}", train.BaseSpeedUpgrade()));
    SetLabel(DurabilityUpgradeValue, fmt::format("{}", train.BaseDurabilityUpgrade()));
    SetLabel(CargoUpgradeValue, fmt::format("{}", train.BaseCargoUpgrade()));
    SetLabel(TotalPowerValue, fmt::format("{}", train.Power()));
    SetLabel(TotalSpeedValue, fmt::format("{} mph", train.Speed()));
    SetLabel(TotalDurabilityValue, fmt::format("{}", train.Durability()));
    SetLabel(TotalCargoValue, "");
    SetLabel(TotalWearValue, fmt::format("{}/min", train.DurabilityLoss()));
    // If the definitions give no maximum level, 0 stands in for it, so level 3 would read "3/0".
    SetLabel(PowerLevel, fmt::format("{}/{}", train.TrainData().Level, model->Definitions().GetMaxLevel().value_or(0)));
    const auto upgradeLevel = [&train](StatType stat) {
        // A stat without upgrade data counts as level 0: with a maximum of 10 it reads "0/10".
        const auto* data = train.TrainData().GetUpgradeData(stat);
        return fmt::format("{}/{}", data != nullptr ? data->UpgradeLevel : 0, train.GetMaxUpgradeLevelForStat(stat));
    };
    SetLabel(SpeedLevel, upgradeLevel(StatType::Speed));
    SetLabel(DurabilityLevel, upgradeLevel(StatType::Durability));
    SetLabel(CargoLevel, upgradeLevel(StatType::CargoBonus));

    // Builds one click handler per stat. The inner lambda copies the stat, so it outlives this
    // call, and it asks for the context only when the key is clicked.
    const auto info = [this](StatType stat) {
        return [this, stat] {
            auto* presentation = PresentationContext();
            if (presentation == nullptr) {
                return;
            }
            auto* popup = presentation->PopupManager().Open<StatInfoPopup::StatInfoPopupBehaviour>();
            if (popup != nullptr) {
                popup->Init(stat);
            }
        };
    };
    Bind(InfoPowerButton, info(StatType::Power));
    Bind(InfoSpeedButton, info(StatType::Speed));
    Bind(InfoDurabilityButton, info(StatType::Durability));
    Bind(InfoCargoButton, info(StatType::CargoBonus));
    Bind(InfoWearButton, info(StatType::DurabilityLoss));

    // Power passes no price lines because its key opens the power-up popup, where the other three
    // buy an upgrade directly.
    InitButton(StatType::Power, nullptr, ResetProgressButton);
    InitButton(StatType::Speed, &SpeedPrices, UpgradeSpeedButton);
    InitButton(StatType::Durability, &DurabilityPrices, UpgradeDurabilityButton);
    InitButton(StatType::CargoBonus, &CargoPrices, UpgradeCargoButton);
}

// Sets one key's look, state and click. The three upgradable stats are finished inside the first
// branch, and what follows it concerns only power.
void TrainPopupBehaviour::InitButton(StatType stat, Prices* prices, Engine::UI::Button* button) {
    auto* model = Game::Presentation::UI::GameModel();
    if (model == nullptr || button == nullptr) {
        return;
    }
    Game::Model::TrainModel& train = model->TrainModel();
    StateMachineComponent* state = ParentStates(button);
    if (stat != StatType::Power) {
        // At the maximum the key is switched off and the function returns before prices and
        // binding; the price lines keep their last content.
        if (train.IsMaxUpgradeLevel(stat)) {
            button->SetInteractable(false);
            SetState(state, "MaxedOut");
            return;
        }
        button->SetInteractable(true);
        SetState(state, "Available");
        const auto* price = train.GetUpgradePrice(stat);
        if (prices != nullptr && price != nullptr) {
            // Line i shows article i of the price. A line with no article to show is logged and
            // left as it was.
            for (size_t i = 0; i < prices->Item.size(); ++i) {
                if (prices->Item[i] == nullptr) {
                    continue;
                }
                if (i < price->size()) {
                    prices->Item[i]->InitAmount((*price)[i].Id, (*price)[i].Amount);
                } else {
                    Corvane::Common::Log::Error(
                        fmt::format("The {} upgrade price has fewer than two articles", Game::Model::ToString(stat)),
                        kLogTag);
                }
            }
        }
        // A click passes true, so the hold timer starts from zero after the upgrade it buys.
        Bind(button, [this, stat] { OnUpgradeButton(stat, true); });
        return;
    }
    if (train.IsMaxUpgradeLevel(StatType::Power)) {
        if (ResetProgressButtonBackground != nullptr) {
            ResetProgressButtonBackground->SetSprite(ResetProgressButtonNotAvailable);
        }
        SetState(state, "MaxedOut");
        button->SetInteractable(false);
        return;
    }
    // Reaching the distance exactly is enough: 500 travelled of 500 needed is ready, 499 is not.
    const bool ready = model->WarehouseModel().CurrentDistance() >= train.NextLevelDistance();
    if (ResetProgressButtonBackground != nullptr) {
        ResetProgressButtonBackground->SetSprite(ready ? ResetProgressButtonAvailable : ResetProgressButtonNotAvailable);
    }
    SetState(state, ready ? "ResetPossible" : "ResetNotPossible");
    // The key stays clickable when the distance is still too short; only its background and state
    // differ, and the power-up popup opens either way.
    button->SetInteractable(true);
    Bind(button, [this] {
        auto* presentation = PresentationContext();
        if (presentation == nullptr) {
            return;
        }
        auto* popup = presentation->PopupManager().Open<PowerUpPopup::PowerUpPopupBehaviour>();
        if (popup != nullptr) {
            // The popup is handed OnPowerup as its callback, through which this page catches up
            // with the new level.
            popup->InitPopup([this] { OnPowerup(); });
        }
    });
}

void TrainPopupBehaviour::OnUpgradeButton(StatType stat, bool resetAutoTimer) {
    auto* model = Game::Presentation::UI::GameModel();
    if (model == nullptr) {
        return;
    }
    // Checked before Upgrade for clicks and held keys alike, so a refused attempt changes nothing
    // in the model and only shows the notification.
    if (!model->TrainModel().CanUpgrade(stat)) {
        ShowNotification(kNotEnoughResources);
        return;
    }
    if (resetAutoTimer) {
        _upgradeButtonPressedTime = 0.0f;
    }
    model->TrainModel().Upgrade(stat);
    // An upgrade can change the values, the next price and whether the stat is at its maximum, so
    // the whole page is rewritten and not just one label.
    InitStatesTab();
}

// The driver's level also stands in the title, which InitStatesTab does not write, so both need a
// refresh.
void TrainPopupBehaviour::OnPowerup() {
    InitStatesTab();
    RefreshTitle();
}

void TrainPopupBehaviour::InitBoostsTab() {
    Bind(MaintenanceBoostButton, [this] { OnVideoButtonClicked(BoostType::RepairCrew); });
    Bind(CargoBoostButton, [this] { OnVideoButtonClicked(BoostType::CargoCrew); });
    Bind(SpeedBoostButton, [this] { OnVideoButtonClicked(BoostType::Navigator); });
    SetBoostButtonsInteractable(true);
    RefreshBoostStates();
}

// Each boost has to be paired with its own label and state machine, as the refresh itself knows
// nothing of which key it serves.
void TrainPopupBehaviour::RefreshBoostStates() {
    RefreshBoostButtonState(BoostType::RepairCrew, MaintenanceBoostTimeText, MaintenanceBoostStateMachineComponent);
    RefreshBoostButtonState(BoostType::CargoCrew, CargoBoostTimeText, CargoBoostStateMachineComponent);
    RefreshBoostButtonState(BoostType::Navigator, SpeedBoostTimeText, SpeedBoostStateMachineComponent);
}

void TrainPopupBehaviour::RefreshBoostButtonState(BoostType boost, Engine::UI::Text* time,
                                                  StateMachineComponent* stateMachine) {
    auto* model = Game::Presentation::UI::GameModel();
    if (model == nullptr) {
        return;
    }
    const Engine::DateTime now = Game::Presentation::UI::UtcNow();
    const Game::Model::BoostData& data = model->WarehouseModel().GetBoostData(boost);
    // Being active is tested first, so a running boost shows its remaining time even if its next
    // activation also lies ahead.
    if (data.IsActive(now)) {
        SetState(stateMachine, "Active");
        SetLabel(time, Utils::FormatUtils::FormatTime(data.GetRemainingTime(now)));
        if (time != nullptr) {
            time->SetColour(ActiveTimeTextColor);
        }
    } else if (data.NextActivationTime < now) {
        // The time label is not written in this state and keeps its last text.
        SetState(stateMachine, "Available");
    } else {
        // With the next activation at 12:05:00, a refresh at 12:00:00 shows five minutes. At
        // exactly 12:05:00 the boost still waits, with zero left, and it becomes available just
        // after.
        SetState(stateMachine, "AvailableIn");
        SetLabel(time, Utils::FormatUtils::FormatTime(data.NextActivationTime - now));
        if (time != nullptr) {
            time->SetColour(WaitTimeTextColor);
        }
    }
}

void TrainPopupBehaviour::SetBoostButtonsInteractable(bool value) {
    SetInteractable(MaintenanceBoostButton, value);
    SetInteractable(CargoBoostButton, value);
    SetInteractable(SpeedBoostButton, value);
}

void TrainPopupBehaviour::OnVideoButtonClicked(BoostType boost) {
    auto* presentation = PresentationContext();
    Game::Presentation::Managers::IAdManager* ads = presentation != nullptr ? presentation->AdManager() : nullptr;
    if (ads == nullptr || !ads->IsRewardedVideoAvailable()) {
        ShowNotification(kNoVideo);
        return;
    }
    // All three keys go off together, so no second video can be started from another boost while
    // this one plays. Both answers turn them on again.
    SetBoostButtonsInteractable(false);
    // The popup outlives the video (it is reused, never destroyed while the scene runs), but the
    // answer may come after the scene is gone: look the model up again when it comes.
    ads->ShowRewardedVideo(
        kPlacement,
        [this, boost] {
            // Comes before the model is looked up, so the keys return even when there is no model
            // to activate the boost. The new state appears with the next refresh from Update.
            SetBoostButtonsInteractable(true);
            if (auto* model = Game::Presentation::UI::GameModel()) {
                model->WarehouseModel().ActivateBoost(boost);
            }
        },
        [this](const std::string& message) {
            SetBoostButtonsInteractable(true);
            Corvane::Common::Log::Error("Video reward failed: " + message, kLogTag);
            ShowNotification(kNoVideo);
        });
}

void TrainPopupBehaviour::Update() {
    GamePopupBehaviour::Update();
    // The boost labels are refreshed only every kBoostRefreshFrames frames, while the hold timing
    // below needs every frame to add up its time.
    if (Engine::Time::FrameCount() % kBoostRefreshFrames == 0) {
        RefreshBoostStates();
    }
    UpdateButtonHold(StatType::Speed, UpgradeSpeedButton);
    UpdateButtonHold(StatType::Durability, UpgradeDurabilityButton);
    UpdateButtonHold(StatType::CargoBonus, UpgradeCargoButton);
}

// Turns a long press into repeated upgrades. Keys without a LongPressButtonBehaviour still work by
// click, and one timer serves the three keys.
void TrainPopupBehaviour::UpdateButtonHold(StatType stat, Engine::UI::Button* button) {
    if (button == nullptr) {
        return;
    }
    auto* hold = button->GetGameObject()->GetComponent<Game::Presentation::UI::Elements::LongPressButtonBehaviour>();
    if (hold == nullptr || !hold->IsDown) {
        return;
    }
    _upgradeButtonPressedTime += Engine::Time::DeltaTime();
    if (_upgradeButtonPressedTime >= kAutoUpgradeTime) {
        // Subtracts the interval and keeps the remainder, so the pace does not drift with the
        // frame rate: if the interval were 0.5 s, a total of 0.52 would leave 0.02 for the next
        // round. For the same reason the upgrade is called with false, which leaves the timer
        // alone. A long frame buys at most one upgrade per key, and the rest counts in later
        // frames.
        _upgradeButtonPressedTime -= kAutoUpgradeTime;
        OnUpgradeButton(stat, false);
    }
}

void TrainPopupBehaviour::OnClose() {
    if (_onClose) {
        // The member is emptied before the call, so a second close does nothing, and a callback
        // that opens the popup again through Init keeps the new callback it sets.
        auto onClose = std::move(_onClose);
        _onClose = nullptr;
        onClose();
    }
}

}  // namespace Game::Behaviour::UI::Popups::TrainPopup
