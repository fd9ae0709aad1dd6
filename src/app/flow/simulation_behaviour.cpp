#include "app/flow/simulation_behaviour.h"

#include <stdexcept>
#include <string>

#include "app/flow/game_services.h"
#include "engine/core/clock.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/time.h"
#include "framework/log.h"
#include "kits/i_local_notifications.h"
#include "model/i_game_model_context.h"
#include "model/train_model.h"
#include "model/warehouse_model.h"

namespace Game::Behaviour {
namespace {

Game::Model::IGameModelContext* CurrentGameModel() {
    Game::Presentation::PresentationContext* context = SimulationBehaviour::Context();
    return context != nullptr ? context->GameModel() : nullptr;
}

// The services the application was made with: the same store the model writes its documents to.
const Game::GameServices& Services() {
    Game::Presentation::PresentationContext* context = SimulationBehaviour::Context();
    if (context == nullptr) {
        throw std::logic_error("SimulationBehaviour: there is no presentation context");
    }
    return context->Services();
}

}  // namespace

void SimulationBehaviour::Awake() {
    Kits::ILocalNotifications& notifications = Services().Notifications;
    notifications.RegisterChannel(kChannelId, kChannelName, kChannelDescription,
                                  Kits::NotificationImportance::Default);
    notifications.CancelAll();
    ScheduleNextAutosave();
}

void SimulationBehaviour::Update() {
    Game::Model::IGameModelContext* gameModel = CurrentGameModel();
    if (gameModel == nullptr) {
        return;
    }
    gameModel->WarehouseModel().Simulate();
    _changedSinceSave = true;
    if (Engine::Time::TimeSinceStart() + Engine::FrameTime::kTolerance >= _nextAutosaveTime) {
        SaveGame();
        ScheduleNextAutosave();
    }
}

void SimulationBehaviour::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        Services().Notifications.CancelAll();
        return;
    }
    if (SaveGame()) {
        ScheduleNextAutosave();
        ScheduleNotifs();
    }
}

void SimulationBehaviour::OnDestroy() {
    if (_changedSinceSave) {
        SaveGame();
    }
}

bool SimulationBehaviour::SaveGame() {
    Game::Model::IGameModelContext* gameModel = CurrentGameModel();
    if (gameModel == nullptr) {
        return false;
    }
    gameModel->TrainModel().SaveModel();
    gameModel->WarehouseModel().SaveModel();
    Services().Prefs.Save();
    _changedSinceSave = false;
    return true;
}

void SimulationBehaviour::ScheduleNextAutosave() {
    _nextAutosaveTime = Engine::Time::TimeSinceStart() + kAutosaveInterval;
}

void SimulationBehaviour::ScheduleNotifs() {
    Game::Model::IGameModelContext* gameModel = CurrentGameModel();
    if (gameModel == nullptr) {
        return;
    }
    const Game::Model::WarehouseModel& warehouse = gameModel->WarehouseModel();
    const Engine::DateTime now = Services().Clock.LocalNow();
    const Engine::TimeSpan timeToBreakdown = warehouse.RemainingTimeInSeconds();
    const Engine::DateTime powerUpAt = now + warehouse.GetTimeToLevelUp();
    const Engine::DateTime breakdownAt = now + timeToBreakdown;
    if (powerUpAt < breakdownAt) {
        Corvane::Common::Log::Debug("NOTIFICATION power up " + powerUpAt.ToIso8601());
        ScheduleNotification(kPowerUpTitle, kPowerUpText, powerUpAt);
    }
    if (timeToBreakdown != Engine::TimeSpan::Zero()) {
        Corvane::Common::Log::Debug("NOTIFICATION break down " + breakdownAt.ToIso8601());
        ScheduleNotification(kBreakdownTitle, kBreakdownText, breakdownAt);
    }
}

void SimulationBehaviour::ScheduleNotification(std::string_view title, std::string_view text,
                                               Engine::DateTime fireTime) {
    Kits::LocalNotification notification;
    notification.Channel = std::string(kChannelId);
    notification.Title = std::string(title);
    notification.Text = std::string(text);
    notification.FireTime = fireTime;
    notification.SmallIcon = std::string(kSmallIcon);
    notification.LargeIcon = std::string(kLargeIcon);
    notification.AutoCancel = true;
    Services().Notifications.Schedule(notification);
}

}  // namespace Game::Behaviour
