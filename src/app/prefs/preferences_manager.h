// A typed front end over the preference store whose keys are made per player: every key is combined
// with the current player's id before it reaches the store, so players sharing a device keep their own
// flags. Changes are announced only when a caller asks, on the game model's event bus.
#pragma once

#include <string>
#include <string_view>

#include "framework/i_event.h"

namespace Engine {
class PlayerPrefs;
}

namespace Corvane::Common {
class EventAggregator;
}

namespace Game::Model::Player {
class IReadOnlyPlayerModel;
}

namespace KR7Application::Presentation {

// Main thread only. Holds the three references, which must outlive it; owns nothing.
class PreferencesManager {
public:
    static constexpr std::string_view DisclaimerKey = "DISCLAIMER_KEY";
    static constexpr std::string_view TemporaryDispatcherNotificationVisibilityKey =
        "TEMPORARY_DISPATCHER_NOTIFICATION_KEY";
    static constexpr std::string_view SeenDailyOfferExpiredTime = "DAILY_OFFER_SEEN_EXPIRED_TIME";
    static constexpr std::string_view SeenSpecialOfferAfterStartup = "SPECIAL_OFFER_SEEN_AFTER_STARTUP";

    // Raised by DispatchPreferencesChangedEvent; Key is the raw key, as the caller passed it.
    struct OnPreferencesChangedEvent : Corvane::Common::IEvent {
        std::string Key;
    };

    PreferencesManager(Engine::PlayerPrefs& store, const Game::Model::Player::IReadOnlyPlayerModel& player,
                       Corvane::Common::EventAggregator& bus);

    // "<input>, Pid: <player id>"; without an id the text ends in ", Pid: ". Asked at every call, so a
    // new player id reads and writes a different set of values.
    std::string SaltWithPid(std::string_view input) const;

    // Stored as the integer 1 or 0; only a stored 1 reads as true.
    bool GetBool(std::string_view keyRaw) const { return GetBoolOrDefault(keyRaw, false); }
    bool GetBoolOrDefault(std::string_view keyRaw, bool defaultValue) const;
    void SetBool(std::string_view keyRaw, bool value);

    // A missing key reads as the empty text.
    std::string GetString(std::string_view keyRaw) const { return GetStringOrDefault(keyRaw, {}); }
    std::string GetStringOrDefault(std::string_view keyRaw, std::string_view defaultValue) const;
    void SetString(std::string_view keyRaw, std::string_view value);

    // The setters neither save the store nor announce the change: a caller that wants listeners told
    // calls this with the raw key.
    void DispatchPreferencesChangedEvent(std::string_view key);

    Corvane::Common::EventAggregator& EventAggregator() const { return _bus; }

private:
    Engine::PlayerPrefs& _store;
    const Game::Model::Player::IReadOnlyPlayerModel& _player;
    Corvane::Common::EventAggregator& _bus;
};

}  // namespace KR7Application::Presentation
