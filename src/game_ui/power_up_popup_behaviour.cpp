/*
 * Shows the gains of the next level and lets the player confirm it once CanPowerUp holds.
 * InitPopup binds the key and fills the figures once, while Update keeps choosing between the key
 * and the waiting panel through RefreshConfirmButton. OnConfirm tests the same condition again
 * before it changes the train.
 */
#include "game_ui/power_up_popup_behaviour.h"

#include <algorithm>
#include <iterator>

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/log.h"
#include "game_ui/ui_game_canvas_behaviour.h"
#include "game_ui/ui_text.h"
#include "model/i_game_model_context.h"
#include "model/train_data.h"
#include "model/train_model.h"
#include "model/warehouse_model.h"

namespace Game::Behaviour::UI::Popups::PowerUpPopup {

using Game::Presentation::UI::SetLabel;
using Game::Presentation::UI::SetShown;
using Game::Presentation::UI::UIGameCanvasBehaviour;

namespace {

constexpr const char* kLogTag = "PowerUpPopupBehaviour";

// The distance is covered and there is a level to go to.
bool CanPowerUp(const Game::Model::IGameModelContext& model) {
    const auto& train = model.TrainModel();
    // The next definition is checked first, so a train at the top level is never ready, however
    // far it has gone. Reaching the distance exactly is enough.
    return train.NextMainDefinition() != nullptr && model.WarehouseModel().CurrentDistance() >= train.NextLevelDistance();
}

}  // namespace

void PowerUpPopupBehaviour::InitPopup(std::function<void()> onPowerUp) {
    _onPowerUp = std::move(onPowerUp);
    if (ConfirmButton != nullptr) {
        // InitPopup may run again on the same popup; without this, one press would call OnConfirm
        // once per earlier call.
        ConfirmButton->OnClick().RemoveAllListeners();
        ConfirmButton->OnClick().AddListener([this] { OnConfirm(); });
    }
    // Runs before the model check, so the key is hidden even when there is no model.
    RefreshConfirmButton();
    auto* model = Game::Presentation::UI::GameModel();
    if (model == nullptr) {
        Corvane::Common::Log::Error("The power-up popup has no game model", kLogTag);
        return;
    }
    const Game::Model::TrainModel& train = model->TrainModel();
    _text.clear();
    // A train at level 4 reads "Power up to Level 5".
    fmt::format_to(std::back_inserter(_text), "Power up to Level {}", train.TrainData().Level + 1);
    SetLabel(Title, std::string_view(_text.data(), _text.size()));
    SetLabel(PowerValue, "+1");
    SetLabel(SpeedValue, fmt::format("+{}", train.PowerUpSpeedIncrement()));
    SetLabel(DurabilityValue, fmt::format("+{}", train.PowerUpDurabilityIncrement()));
    SetLabel(CargoValue, fmt::format("+{}", train.PowerUpCargoIncrement()));
    SetLabel(WearValue, fmt::format("+{}", train.PowerUpDurabilityLossIncrement()));
    if (WearValue != nullptr && WearValue->GetTransform()->Parent() != nullptr) {
        SetShown(WearValue->GetTransform()->Parent()->GetGameObject(), train.PowerUpDurabilityLossIncrement() > 0);
    }
}

bool PowerUpPopupBehaviour::IsConfirmShown() const {
    return ConfirmButton != nullptr && ConfirmButton->GetGameObject()->ActiveSelf();
}

void PowerUpPopupBehaviour::Update() {
    GamePopupBehaviour::Update();
    if (!IsClosing() && Engine::Time::FrameCount() % kConfirmRefreshFrames == 0) {
        RefreshConfirmButton();
    }
}

void PowerUpPopupBehaviour::RefreshConfirmButton() {
    auto* model = Game::Presentation::UI::GameModel();
    const bool ready = model != nullptr && CanPowerUp(*model);
    SetShown(ConfirmButton, ready);
    SetShown(WaitingPanel, !ready);
    // Past this point the train is waiting and the model exists, so the rest fills only the
    // waiting panel.
    if (ready || model == nullptr) {
        return;
    }
    const auto& train = model->TrainModel();
    const auto& warehouse = model->WarehouseModel();
    const int levelDistance = train.NextLevelDistance();
    // At the top level the distance can exceed the target, so it is capped: 1200 of 1000 shows as
    // 1000 and a full bar, while 750 gives 0.75.
    const double covered = std::min(warehouse.CurrentDistance(), static_cast<double>(levelDistance));
    // A level distance of zero would divide by zero; the bar counts as full instead.
    const float fill = levelDistance > 0 ? static_cast<float>(covered / levelDistance) : 1.0f;
    if (DistanceProgress != nullptr && DistanceProgress->FillAmount() != fill) {
        DistanceProgress->SetFillAmount(fill);
    }
    SetLabel(DistanceText, UIGameCanvasBehaviour::DistanceLabel(covered, levelDistance));
    _text.clear();
    // The order matters: the top level is reported even for a broken train, and a time is asked
    // for only when there is a next level and some durability left.
    if (train.NextMainDefinition() == nullptr) {
        fmt::format_to(std::back_inserter(_text), "The train is at the top level");
    } else if (warehouse.CurrentDurability() <= 0.0) {
        // A broken train covers no distance: the wait would say "never" without saying why.
        fmt::format_to(std::back_inserter(_text), "The train has broken down: repair it to go on");
    } else {
        fmt::format_to(std::back_inserter(_text), "Power Up ready in: {}",
                       UIGameCanvasBehaviour::TimeLabel(warehouse.GetTimeToLevelUp()));
    }
    SetLabel(WaitText, std::string_view(_text.data(), _text.size()));
}

void PowerUpPopupBehaviour::OnConfirm() {
    auto* model = Game::Presentation::UI::GameModel();
    // A second press while the popup is closing ends here, so it cannot level the train up twice.
    if (IsClosing() || model == nullptr) {
        return;
    }
    // The key is refreshed only every few frames: a level-up the train is not ready for (the
    // distance is checked nowhere else) must not slip through in between.
    if (!CanPowerUp(*model)) {
        Corvane::Common::Log::Warning("The power-up is not ready yet: nothing changes", kLogTag);
        // Swaps the key for the waiting panel at once, not at the next periodic refresh.
        RefreshConfirmButton();
        return;
    }
    // The popup is told to close first, then the level rises, then the callback runs, so the
    // callback sees the train after LevelUp.
    OnClosePopup();
    model->TrainModel().LevelUp();
    if (_onPowerUp) {
        // A copy: the callback may open this popup again and bind a new one.
        auto onPowerUp = _onPowerUp;
        onPowerUp();
    }
}

}  // namespace Game::Behaviour::UI::Popups::PowerUpPopup
