/*
 * Keeps one process-wide slot for the preference store and one for analytics, each falling back to
 * a default while it is empty. FromProcessSlots reads both slots at the moment of the call, so a
 * bundle built earlier keeps its old pointers when a slot changes later.
 */
#include "model/game_model_services.h"

#include <memory>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/prefs/player_prefs.h"
#include "model/logging_model_analytics.h"

namespace Game::Model {
namespace {

Engine::PlayerPrefs* installedPrefs = nullptr;
IModelAnalytics* installedAnalytics = nullptr;

Engine::PlayerPrefs& DefaultPlayerPrefs() {
    // Opened only when asked for: a process that installs its own store never touches the player's file.
    static const std::unique_ptr<Engine::PlayerPrefs> prefs = std::make_unique<Engine::PlayerPrefs>();
    return *prefs;
}

}  // namespace

GameModelServices GameModelServices::FromProcessSlots() {
    return GameModelServices{&Engine::GlobalClock(), &ActivePlayerPrefs(), &ActiveModelAnalytics(),
                             &Engine::SharedRandom()};
}

Engine::PlayerPrefs& ActivePlayerPrefs() {
    return installedPrefs != nullptr ? *installedPrefs : DefaultPlayerPrefs();
}

// The slot does not own the store: the caller keeps it alive while installed, and null brings the
// default back.
void SetActivePlayerPrefs(Engine::PlayerPrefs* prefs) {
    installedPrefs = prefs;
}

IModelAnalytics& ActiveModelAnalytics() {
    static LoggingModelAnalytics logging;
    return installedAnalytics != nullptr ? *installedAnalytics : logging;
}

void SetActiveModelAnalytics(IModelAnalytics* analytics) {
    installedAnalytics = analytics;
}

}  // namespace Game::Model
