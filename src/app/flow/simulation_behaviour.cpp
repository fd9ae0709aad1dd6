/*
 * Advances the model each frame and decides when it is saved and when notices are scheduled.
 * Update() simulates and autosaves on a timer; losing focus simulates, saves, restarts that timer
 * and schedules notices, in that order. Every save goes through SaveGame(), which clears the flag
 * that OnDestroy() checks.
 */
#include "app/flow/simulation_behaviour.h"

#include <stdexcept>
#include <string>

#include "app/presentation/game_services.h"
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

// Null when either the context or its model is absent. Callers treat that as nothing to do,
// whereas Services() below throws without a context.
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
    // The channel is registered before anything is scheduled, because each notification names it
    // by this id.
    notifications.RegisterChannel(kChannelId, kChannelName, kChannelDescription,
                                  Kits::NotificationImportance::Default);
    notifications.CancelAll();
    // Without this the due time would still be 0, and the first frame with a model would save at
    // once.
    ScheduleNextAutosave();
}

void SimulationBehaviour::Update() {
    Game::Model::IGameModelContext* gameModel = CurrentGameModel();
    if (gameModel == nullptr) {
        return;
    }
    gameModel->WarehouseModel().Simulate();
    // Set before the autosave check, so that a save in this same frame clears it again.
    _changedSinceSave = true;
    // The tolerance lets a frame whose time falls a hair short of the due moment count, instead of
    // saving one frame late.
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
    // The player can leave before a frame caught up with a long absence (in the first frames after
    // loading a day-old save): what is saved and what the notices announce start from now.
    if (Game::Model::IGameModelContext* gameModel = CurrentGameModel()) {
        gameModel->WarehouseModel().Simulate();
    }
    // Notices are scheduled only after a successful save. The timer restarts too: leaving at 45
    // seconds moves a save due at 60 to 105.
    if (SaveGame()) {
        ScheduleNextAutosave();
        ScheduleNotifs();
    }
}

void SimulationBehaviour::OnDestroy() {
    // If the game model is already gone, SaveGame() returns false and nothing is written.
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
    // Comes last because the models write their documents to this store; flushing it earlier would
    // leave the new ones out.
    Services().Prefs.Save();
    _changedSinceSave = false;
    return true;
}

void SimulationBehaviour::ScheduleNextAutosave() {
    // Counts from now, not from the previous due time: a save at 60.4 seconds puts the next at
    // 120.4.
    _nextAutosaveTime = Engine::Time::TimeSinceStart() + kAutosaveInterval;
}

void SimulationBehaviour::ScheduleNotifs() {
    Game::Model::IGameModelContext* gameModel = CurrentGameModel();
    if (gameModel == nullptr) {
        return;
    }
    const Game::Model::WarehouseModel& warehouse = gameModel->WarehouseModel();
    // Read once, so that both moments are measured from the same instant and can be compared.
    const Engine::DateTime now = Services().Clock.LocalNow();
    const Engine::TimeSpan timeToBreakdown = warehouse.RemainingTimeInSeconds();
    const Engine::TimeSpan timeToPowerUp = warehouse.GetTimeToLevelUp();
    const Engine::DateTime powerUpAt = now + timeToPowerUp;
    const Engine::DateTime breakdownAt = now + timeToBreakdown;
    // A train that does not move (or does not wear) never gets there; so does one whose moment lies
    // past the end of the calendar. Neither is announced.
    const auto never = [](Engine::TimeSpan span, Engine::DateTime at) {
        return span == Engine::TimeSpan::MaxValue() || at == Engine::DateTime::MaxValue();
    };
    const bool breakdownNever = never(timeToBreakdown, breakdownAt);
    // Power-up in 2 hours and breakdown in 5 announces both; the other way round, only the
    // breakdown. A tie also drops the power-up, since the comparison is strict.
    if (!never(timeToPowerUp, powerUpAt) && (breakdownNever || powerUpAt < breakdownAt)) {
        Corvane::Common::Log::Debug("NOTIFICATION power up " + powerUpAt.ToIso8601());
        ScheduleNotification(kPowerUpTitle, kPowerUpText, powerUpAt);
    }
    // Zero means the train has already broken down, so there is no future moment to announce.
    if (timeToBreakdown != Engine::TimeSpan::Zero() && !breakdownNever) {
        Corvane::Common::Log::Debug("NOTIFICATION break down " + breakdownAt.ToIso8601());
        ScheduleNotification(kBreakdownTitle, kBreakdownText, breakdownAt);
    }
}

void SimulationBehaviour::ScheduleNotification(std::string_view title, std::string_view text,
                                               Engine::DateTime fireTime) {
    Kits::LocalNotification notification;
    // Must be the id registered in Awake(). The views are copied into strings that the
    // notification owns.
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
