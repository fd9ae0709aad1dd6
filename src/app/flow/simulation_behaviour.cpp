#include "app/flow/simulation_behaviour.h"

#include <string>

#include "app/flow/kit_slots.h"
#include "engine/core/clock.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/time.h"
#include "framework/log.h"
#include "kits/i_local_notifications.h"
#include "model/game_model_context.h"
#include "model/game_model_services.h"
#include "model/train_model.h"
#include "model/warehouse_model.h"

namespace Game::Behaviour {
namespace {

Game::Model::IGameModelContext* CurrentGameModel() {
    Game::Presentation::PresentationContext* context = SimulationBehaviour::Context();
    return context != nullptr ? context->GameModel() : nullptr;
}

// The store the model keeps its documents in.
Engine::PlayerPrefs& StoreOf(Game::Model::IGameModelContext& gameModel) {
    if (auto* modelContext = dynamic_cast<Game::Model::GameModelContext*>(&gameModel)) {
        return modelContext->Prefs();
    }
    return Game::Model::ActivePlayerPrefs();
}

}  // namespace

void SimulationBehaviour::Awake() {
    Kits::ILocalNotifications& notifications = Game::ActiveLocalNotifications();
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
    if (Engine::Time::TimeSinceStart() + Engine::FrameTime::kTolerance >= _nextAutosaveTime) {
        SaveGame();
        ScheduleNextAutosave();
    }
}

void SimulationBehaviour::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        Game::ActiveLocalNotifications().CancelAll();
        return;
    }
    if (SaveGame()) {
        ScheduleNextAutosave();
        ScheduleNotifs();
    }
}

void SimulationBehaviour::OnDestroy() {
    SaveGame();
}

bool SimulationBehaviour::SaveGame() {
    Game::Model::IGameModelContext* gameModel = CurrentGameModel();
    if (gameModel == nullptr) {
        return false;
    }
    gameModel->TrainModel().SaveModel();
    gameModel->WarehouseModel().SaveModel();
    StoreOf(*gameModel).Save();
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
    const Engine::DateTime now = Engine::GlobalClock().LocalNow();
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
    Game::ActiveLocalNotifications().Schedule(notification);
}

}  // namespace Game::Behaviour
