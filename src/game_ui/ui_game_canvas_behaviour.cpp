/*
 * Drives the in-game display by polling: at a fixed frame interval it reads the train and
 * warehouse models and pushes the results into bars, labels, buttons and marks. Awake wires the
 * buttons, and Start does the first full refresh and opens the tutorial for a new game. Player
 * actions go either straight to the model or to a popup, which receives a callback. For the popups
 * that hide the world, that callback shows it again, and where the popup can change displayed
 * values it also refreshes them. Model and context are looked up on each use and checked for null,
 * so the display does nothing while they are absent.
 */
#include "game_ui/ui_game_canvas_behaviour.h"

#include <cmath>
#include <fmt/format.h>

#include "app/utils/format_utils.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/log.h"
#include "game_ui/game_popups.h"
#include "game_ui/materials_panel_behaviour.h"
#include "game_ui/power_up_popup_behaviour.h"
#include "game_ui/shop_popup_behaviour.h"
#include "game_ui/train_popup_behaviour.h"
#include "game_ui/ui_text.h"
#include "game_ui/warehouse_popup_behaviour.h"
#include "model/boost_data.h"
#include "model/game_model_context.h"
#include "model/saved_game.h"
#include "model/train_model.h"
#include "model/warehouse_model.h"
#include "ui/helpers/floating_notification_text_provider.h"
#include "ui/popups/popup_manager.h"

namespace Game::Presentation::UI {

using Game::Model::BoostType;

namespace {

// In frames, so the real time follows the frame rate: about 0.22 s at 60 frames a second.
constexpr int kRefreshInterval = 13;
// The 30 minutes that count as a full boost bar: 450 s left fills a quarter, and anything above
// 1800 s still shows as full because SetFill clamps.
constexpr double kBoostSeconds = 1800.0;
constexpr float kTooltipSeconds = 2.0f;

float Clamp01(double value) { return static_cast<float>(std::clamp(value, 0.0, 1.0)); }

// Compares after clamping, so amounts of 1.2 and 1.5 both count as 1 and do not touch the image
// again. A null image is skipped, which lets a layout leave a bar out.
void SetFill(Engine::UI::Image* image, double amount) {
    if (image != nullptr && image->FillAmount() != Clamp01(amount)) {
        image->SetFillAmount(Clamp01(amount));
    }
}

// Adds a listener and replaces none, so wiring the same button twice would run its action twice
// per click.
void OnClick(Engine::UI::Button* button, std::function<void()> action) {
    if (button != nullptr) {
        button->OnClick().AddListener(std::move(action));
    }
}

// Copies a saved document to "<key>.backup" so that a mistaken reset can be undone by hand.
void KeepBackup(Engine::PlayerPrefs& prefs, const char* key) {
    // With nothing saved under the key, an earlier backup stays as it is. Otherwise it is
    // overwritten, so only the latest state before a reset is kept.
    if (prefs.HasKey(key)) {
        prefs.SetString(std::string(key) + ".backup", prefs.GetString(key));
    }
}

}  // namespace

std::string UIGameCanvasBehaviour::DistanceLabel(double covered, int levelDistance) {
    // Two decimals at most, rounded half away from zero, trailing zeros dropped.
    const double rounded = std::round(covered * 100.0) / 100.0;
    // A tiny negative such as -0.001 rounds to negative zero, which would print as "-0.00"; it
    // compares equal to 0.0 and is replaced by plain zero.
    std::string number = fmt::format("{:.2f}", rounded == 0.0 ? 0.0 : rounded);
    // "12.30" becomes "12.3" and "40.00" becomes "40.". The point stops the loop, so the zero in
    // 40 itself is not eaten.
    while (!number.empty() && number.back() == '0') {
        number.pop_back();
    }
    // Drops the point left over from a whole number, turning "40." into "40".
    if (!number.empty() && number.back() == '.') {
        number.pop_back();
    }
    return fmt::format("{} / {} mi", number, levelDistance);
}

std::string UIGameCanvasBehaviour::TimeLabel(Engine::TimeSpan span) {
    // The maximum span stands for a moment that never comes, so it must be caught before it
    // reaches the formatter.
    if (span == Engine::TimeSpan::MaxValue()) {
        return "never";
    }
    // A timer that has already run out gives a negative span, which is shown as zero.
    return Utils::FormatUtils::FormatTime(span < Engine::TimeSpan::Zero() ? Engine::TimeSpan::Zero() : span);
}

void UIGameCanvasBehaviour::OnDestroy() {
    // A newer canvas may already have registered itself in Awake; clearing without this check
    // would wipe out its entry when the older one is destroyed.
    if (_active == this) {
        _active = nullptr;
    }
}

void UIGameCanvasBehaviour::Awake() {
    _active = this;
    OnClick(ShopButton, [this] { OpenShop(0); });
    OnClick(GemShopButton, [this] { OpenShop(1); });
    OnClick(BoostsButton, [this] { OpenTrainPopup(0); });
    OnClick(TrainStatsButton, [this] { OpenTrainPopup(1); });
    OnClick(WarehouseButton, [this] { OpenWarehouse(Popups::WarehousePopup::WarehousePopupBehaviour::kKeepSelection); });
    OnClick(OptionsButton, [this] { OpenOptions(); });
    OnClick(RepairButton, [this] {
        // The model is fetched at click time, not captured when the button is wired. Refresh then
        // shows the repair at once instead of up to 13 frames later.
        if (auto* model = GameModel()) {
            model->WarehouseModel().Repair();
            Refresh();
        }
    });
    OnClick(LevelUpButton, [this] { OnLevelUpButtonClicked(); });
    OnClick(ResetButton, [this] { AskForReset(); });
    OnClick(DistanceTooltipButton, [] { FloatingNotificationTextProvider::ShowText("Distance", kTooltipSeconds); });
    OnClick(DurabilityTooltipButton,
            [] { FloatingNotificationTextProvider::ShowText("Durability", kTooltipSeconds); });
    // Captures nothing, since TimeLabel is static; the remaining time is read at the click, so the
    // tooltip does not depend on the last refresh.
    OnClick(CargoBoostButton, [] {
        if (auto* model = GameModel()) {
            FloatingNotificationTextProvider::ShowText(
                "Cargo Boost - " + TimeLabel(model->WarehouseModel().RemainingCargoBoostTime()), kTooltipSeconds);
        }
    });
    OnClick(SpeedBoostButton, [] {
        if (auto* model = GameModel()) {
            FloatingNotificationTextProvider::ShowText(
                "Speed Boost - " + TimeLabel(model->WarehouseModel().RemainingSpeedBoostTime()), kTooltipSeconds);
        }
    });
    OnClick(DurabilityBoostButton, [] {
        if (auto* model = GameModel()) {
            FloatingNotificationTextProvider::ShowText(
                "Maintenance Boost - " + TimeLabel(model->WarehouseModel().RemainingDurabilityBoostTime()),
                kTooltipSeconds);
        }
    });
    if (MaterialsPanel != nullptr) {
        MaterialsPanel->EnableTooltips();
    }
    RefreshButtons();
}

void UIGameCanvasBehaviour::Start() {
    Refresh();
    if (MaterialsPanel != nullptr) {
        MaterialsPanel->Init();
    }
    auto* model = GameModel();
    auto* context = Context();
    if (model != nullptr && context != nullptr && model->WarehouseModel().IsNewGame()) {
        SwitchWorld(false);
        auto* tutorial =
            context->PopupManager().Open<Game::Behaviour::UI::Popups::TutorialPopup::TutorialPopupBehaviour>();
        if (tutorial != nullptr) {
            tutorial->Init([this] { SwitchWorld(true); });
        }
    }
}

void UIGameCanvasBehaviour::Update() {
    // Runs on frames 0, 13, 26 and so on. In between, the display can lag behind the model, which
    // is why actions that change it call Refresh themselves.
    if (Engine::Time::FrameCount() % kRefreshInterval == 0) {
        Refresh();
    }
}

// The world and the dummy camera are switched in opposition, so one of them is shown whenever the
// other is hidden.
void UIGameCanvasBehaviour::SwitchWorld(bool show) {
    SetShown(World, show);
    SetShown(DummyCamera, !show);
}

void UIGameCanvasBehaviour::Refresh() {
    RefreshProgress();
    RefreshButtons();
    RefreshBoostCount();
}

void UIGameCanvasBehaviour::RefreshProgress() {
    auto* model = GameModel();
    if (model == nullptr) {
        return;
    }
    const auto& train = model->TrainModel();
    const auto& warehouse = model->WarehouseModel();
    const int levelDistance = train.NextLevelDistance();
    // Caps the shown distance at the target: 45 miles driven towards 40 reads "40 / 40 mi".
    // RefreshButtons compares the uncapped distance instead.
    const double covered = std::min(warehouse.CurrentDistance(), static_cast<double>(levelDistance));
    // A target of zero would mean dividing by zero, so it counts as reached and the bar is full.
    SetFill(DistanceProgress, levelDistance > 0 ? covered / levelDistance : 1.0);
    SetLabel(DistanceText, DistanceLabel(covered, levelDistance));

    const int maxDurability = train.Durability();
    // With no maximum durability the bar is empty, which also avoids a division by zero.
    SetFill(DurabilityProgress, maxDurability > 0 ? warehouse.CurrentDurability() / maxDurability : 0.0);

    const double cargoLeft = warehouse.RemainingCargoBoostTime().TotalSeconds();
    // The boost button doubles as the running indicator: it appears only while time is left. At
    // 900 s its fill is 0.5.
    SetShown(CargoBoostButton, cargoLeft > 0.0);
    if (cargoLeft > 0.0) {
        SetFill(CargoBoostFill, cargoLeft / kBoostSeconds);
    }
    const double speedLeft = warehouse.RemainingSpeedBoostTime().TotalSeconds();
    SetShown(SpeedBoostButton, speedLeft > 0.0);
    if (speedLeft > 0.0) {
        SetFill(SpeedBoostFill, speedLeft / kBoostSeconds);
    }
    // Texts are composed in one buffer and set only when they change: a steady refresh allocates
    // nothing.
    const double repairLeft = warehouse.RemainingDurabilityBoostTime().TotalSeconds();
    // A running maintenance boost swaps the durability numbers and the repair button for a lock
    // and the boost's own bar. Each branch sets all of these widgets, so nothing from the other
    // state lingers.
    if (repairLeft <= 0.0) {
        SetShown(DurabilityLockIcon, false);
        _text.clear();
        // The cast cuts off the fraction, so 79.9 of 100 reads "79 / 100".
        fmt::format_to(std::back_inserter(_text), "{} / {}", static_cast<int>(warehouse.CurrentDurability()),
                       maxDurability);
        SetLabel(DurabilityText, std::string_view(_text.data(), _text.size()));
        SetShown(RepairButton, true);
        SetShown(DurabilityBoostButton, false);
    } else {
        SetShown(DurabilityLockIcon, true);
        SetLabel(DurabilityText, "");
        SetShown(RepairButton, false);
        SetShown(DurabilityBoostButton, true);
        SetFill(DurabilityBoostFill, repairLeft / kBoostSeconds);
    }
    // Formatting appends to the buffer, so without this clear the durability text from above would
    // stand in front of the new label.
    _text.clear();
    fmt::format_to(std::back_inserter(_text), "Power Up ready in: {}", TimeLabel(warehouse.GetTimeToLevelUp()));
    SetLabel(DistanceRemainingText, std::string_view(_text.data(), _text.size()));
    _text.clear();
    fmt::format_to(std::back_inserter(_text), "Train breaks down in: {}",
                   TimeLabel(warehouse.RemainingTimeInSeconds()));
    SetLabel(DurabilityRemainingText, std::string_view(_text.data(), _text.size()));
}

void UIGameCanvasBehaviour::RefreshButtons() {
    auto* model = GameModel();
    if (model == nullptr) {
        return;
    }
    const auto& train = model->TrainModel();
    const auto& warehouse = model->WarehouseModel();
    // Reaching the distance exactly is enough.
    const bool distanceReached = warehouse.CurrentDistance() >= train.NextLevelDistance();
    // Distance alone does not enable the key: there must also be a next main definition to move up
    // to.
    SetKeyInteractable(LevelUpButton, distanceReached && train.NextMainDefinition() != nullptr);
    // Repair opens at 90 percent or less: with a maximum of 200, the key works at 180 and is off
    // at 181.
    SetKeyInteractable(RepairButton, warehouse.CurrentDurability() <= 0.9 * train.Durability());
    SetShown(PowerUpNotify, distanceReached);
}

void UIGameCanvasBehaviour::RefreshBoostCount() {
    auto* model = GameModel();
    if (model == nullptr) {
        return;
    }
    // Read once, so the three boosts and the video mark are judged against the same moment.
    const Engine::DateTime now = UtcNow();
    const auto& boosts = model->WarehouseModel().WarehouseData().Boosts;
    int available = 0;
    for (BoostType type : {BoostType::CargoCrew, BoostType::RepairCrew, BoostType::Navigator}) {
        // A boost never used has no entry yet: it is available at once.
        const auto found = std::find_if(boosts.begin(), boosts.end(),
                                        [type](const Game::Model::BoostData& boost) { return boost.Type == type; });
        // The comparison is strict: a boost whose activation time equals now still counts as
        // waiting. The sum runs from 0 to 3.
        available += (found == boosts.end() || found->NextActivationTime < now) ? 1 : 0;
    }
    if (BoostCountText != nullptr) {
        // Builds a one-character string without allocating, which works because the count never
        // exceeds 3; ten or more would need more digits.
        const char digits[2] = {static_cast<char>('0' + available), '\0'};
        SetLabel(BoostCountText, digits);
        SetShown(BoostCountText, available != 0);
    }
    SetShown(BoostCountBadge, available != 0);
    SetShown(GemVideoRewardMark, model->WarehouseModel().NextVideoRewardTime() < now);
}

void UIGameCanvasBehaviour::OnLevelUpButtonClicked() {
    // The power-up popup shows what the level gives and costs before the player commits to it.
    auto* context = Context();
    if (context == nullptr) {
        return;
    }
    auto* popup = context->PopupManager().Open<Game::Behaviour::UI::Popups::PowerUpPopup::PowerUpPopupBehaviour>();
    if (popup != nullptr) {
        // Unlike the shop or train popup, this one leaves the world visible, so its callback only
        // has to refresh.
        popup->InitPopup([this] { Refresh(); });
    }
}

void UIGameCanvasBehaviour::OpenWarehouse(int wagonIndex) {
    auto* context = Context();
    if (context == nullptr) {
        return;
    }
    auto* popup = context->PopupManager().Open<Popups::WarehousePopup::WarehousePopupBehaviour>();
    if (popup == nullptr) {
        return;
    }
    // Hidden only once the popup exists, so a failed open leaves the player with the world in
    // view.
    SwitchWorld(false);
    // The marker value is not a wagon slot, so it selects the Init overload without an index and
    // is not passed on.
    if (wagonIndex == Popups::WarehousePopup::WarehousePopupBehaviour::kKeepSelection) {
        popup->Init([this] { SwitchWorld(true); });
    } else {
        popup->Init(wagonIndex, [this] { SwitchWorld(true); });
    }
}

void UIGameCanvasBehaviour::OpenTrainPopup(int tab) {
    auto* context = Context();
    if (context == nullptr) {
        return;
    }
    auto* popup = context->PopupManager().Open<Game::Behaviour::UI::Popups::TrainPopup::TrainPopupBehaviour>();
    if (popup == nullptr) {
        return;
    }
    SwitchWorld(false);
    // Refreshes as well, because upgrades and boosts started in the popup change what the display
    // shows. The callback holds a plain pointer to this canvas, which must still exist when it
    // runs.
    popup->Init(tab, [this] {
        SwitchWorld(true);
        Refresh();
    });
}

void UIGameCanvasBehaviour::OpenShop(int tab) {
    auto* context = Context();
    if (context == nullptr) {
        return;
    }
    auto* popup = context->PopupManager().Open<Popups::ShopPopup::ShopPopupBehaviour>();
    if (popup == nullptr) {
        return;
    }
    SwitchWorld(false);
    // Purchases can change the stock, so the materials panel is refreshed too; Refresh does not
    // cover it.
    popup->Init(tab, [this] {
        SwitchWorld(true);
        Refresh();
        if (MaterialsPanel != nullptr) {
            MaterialsPanel->Refresh();
        }
    });
}

void UIGameCanvasBehaviour::OpenOptions() {
    auto* context = Context();
    if (context == nullptr) {
        return;
    }
    auto* popup =
        context->PopupManager().Open<Game::Behaviour::UI::Popups::OptionsPopup::OptionsPopupBehaviour>();
    if (popup != nullptr) {
        SwitchWorld(false);
        // Only the world is restored here, with no refresh; the regular interval picks up any
        // change.
        popup->Init([this] { SwitchWorld(true); });
    }
}

void UIGameCanvasBehaviour::AskForReset() {
    auto* context = Context();
    if (context == nullptr) {
        return;
    }
    auto* popup =
        context->PopupManager().Open<Game::Behaviour::UI::Popups::ConfirmPopup::ConfirmResetPopupBehaviour>();
    if (popup == nullptr) {
        return;
    }
    popup->Init(
        [this] {
            // Saving, the preferences and Init are reached through the concrete model class. The
            // cast gives null for a missing model or another implementation, and then nothing is
            // reset.
            auto* model = dynamic_cast<Game::Model::GameModelContext*>(GameModel());
            if (model == nullptr) {
                return;
            }
            // The game as it stands goes to the backup keys first, and reaches the file before the
            // new game replaces it.
            model->TrainModel().SaveModel();
            model->WarehouseModel().SaveModel();
            KeepBackup(model->Prefs(), Game::Model::SavedGame::PREFS_TRAIN_MODEL_KEY);
            KeepBackup(model->Prefs(), Game::Model::SavedGame::PREFS_WAREHOUSE_MODEL_KEY);
            // Must come before the two Init calls, so that the backup is written while the old
            // game is still the current one.
            model->Prefs().Save();
            Corvane::Common::Log::Debug("New game: the previous one is kept under the .backup keys",
                                       "UIGameCanvasBehaviour");
            // Train and warehouse restart together; resetting only one would pair a new train with
            // the old stock, or the reverse.
            model->TrainModel().Init();
            model->WarehouseModel().Init();
            // Shows the new game at once; the materials panel needs its own call because Refresh
            // leaves it alone.
            Refresh();
            if (MaterialsPanel != nullptr) {
                MaterialsPanel->Refresh();
            }
        },
        {});
}

}  // namespace Game::Presentation::UI
