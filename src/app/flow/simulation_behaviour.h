// The game scene's driver of the model: advances the run every frame, saves the game while the player
// is away or the scene goes, and schedules the two local notifications that call the player back.
#pragma once

#include <string_view>

#include "app/presentation/presentation_context.h"
#include "definitions/sprite_ids.h"
#include "engine/core/date_time.h"
#include "engine/scene/component.h"
#include "framework/context_behavior.h"

namespace Game::Behaviour {

class SimulationBehaviour final
    : public Engine::Component,
      public Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext> {
public:
    // Seconds of play between two saves while the game keeps focus: a crash or a killed process loses
    // at most this much progress.
    static constexpr double kAutosaveInterval = 60.0;

    static constexpr std::string_view kChannelId = "default";
    static constexpr std::string_view kChannelName = "Default Channel";
    static constexpr std::string_view kChannelDescription = "Generic notifications";
    static constexpr std::string_view kPowerUpTitle = "Power Up Ready!";
    static constexpr std::string_view kPowerUpText = "Driver, Power Up your train NOW!";
    static constexpr std::string_view kBreakdownTitle = "Train Breakdown!";
    static constexpr std::string_view kBreakdownText =
        "Your train's durability has ran out. Come back and repair it!";
    static constexpr std::string_view kSmallIcon = Game::Model::SpriteIds::kNotificationSmall;
    static constexpr std::string_view kLargeIcon = Game::Model::SpriteIds::kNotificationLarge;

    // From the current state, at the local time of the game's clock: the power-up notice when the
    // train reaches the power-up distance before it breaks down, the breakdown notice unless the
    // durability is used up already. What never happens (no speed, no wear) is not announced.
    void ScheduleNotifs();
    void ScheduleNotification(std::string_view title, std::string_view text, Engine::DateTime fireTime);

protected:
    // Registers the notification channel and cancels whatever an earlier run left scheduled.
    void Awake() override;
    void Update() override;
    // Losing focus catches the run up to now, saves and schedules the notices; gaining it cancels them.
    void OnApplicationFocus(bool hasFocus) override;
    // The game scene going (quitting, restarting) saves, so no progress since the last save is lost;
    // when nothing ran since the last save (the player left just before), there is nothing to add.
    void OnDestroy() override;

private:
    // The two documents, then the store to storage; false when there is no game model to save.
    bool SaveGame();
    void ScheduleNextAutosave();

    double _nextAutosaveTime = 0.0;
    // A frame ran since the last save: the model may have moved on.
    bool _changedSinceSave = false;
};

}  // namespace Game::Behaviour
