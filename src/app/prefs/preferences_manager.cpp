/*
 * Puts the current player's id into each key before reading or writing the store. Getters and
 * setters share SaltWithPid, since a value written under one form of the key would not be found
 * under another. Announcing a change is a separate step and carries the unsalted key.
 */
#include "app/prefs/preferences_manager.h"

#include <fmt/format.h>

#include "engine/prefs/player_prefs.h"
#include "framework/event_aggregator.h"
#include "model/i_read_only_player_model.h"

namespace KR7Application::Presentation {

PreferencesManager::PreferencesManager(Engine::PlayerPrefs& store,
                                       const Game::Model::Player::IReadOnlyPlayerModel& player,
                                       Corvane::Common::EventAggregator& bus)
    : _store(store), _player(player), _bus(bus) {}

// For player id 42, DISCLAIMER_KEY becomes "DISCLAIMER_KEY, Pid: 42". Changing this format would
// leave values already stored out of reach.
std::string PreferencesManager::SaltWithPid(std::string_view input) const {
    return fmt::format("{0}, Pid: {1}", input, _player.GetPlayerId().value_or(std::string()));
}

bool PreferencesManager::GetBoolOrDefault(std::string_view keyRaw, bool defaultValue) const {
    const std::string key = SaltWithPid(keyRaw);
    // Tells a missing key from a stored 0: with a default of true, a stored 0 still reads as
    // false.
    if (!_store.HasKey(key)) {
        return defaultValue;
    }
    return _store.GetInt(key) == 1;
}

void PreferencesManager::SetBool(std::string_view keyRaw, bool value) {
    _store.SetInt(SaltWithPid(keyRaw), value ? 1 : 0);
}

std::string PreferencesManager::GetStringOrDefault(std::string_view keyRaw,
                                                   std::string_view defaultValue) const {
    const std::string key = SaltWithPid(keyRaw);
    if (!_store.HasKey(key)) {
        return std::string(defaultValue);
    }
    return _store.GetString(key);
}

void PreferencesManager::SetString(std::string_view keyRaw, std::string_view value) {
    _store.SetString(SaltWithPid(keyRaw), value);
}

void PreferencesManager::DispatchPreferencesChangedEvent(std::string_view key) {
    OnPreferencesChangedEvent evt;
    evt.Key = std::string(key);
    _bus.Trigger(evt);
}

}  // namespace KR7Application::Presentation
