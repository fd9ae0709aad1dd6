// The outside services the game model works with: the wall clock, the preference store its saved game
// lives in, and the analytics sink. Tests and tools pass their own; the application's default-constructed
// game model context takes them from the process-wide slots below.
#pragma once

namespace Engine {
class IClock;
class PlayerPrefs;
class Random;
}  // namespace Engine

namespace Game::Model {

class IModelAnalytics;

struct GameModelServices {
    Engine::IClock* Clock = nullptr;       // not owned; every "now" of the rules
    Engine::PlayerPrefs* Prefs = nullptr;  // not owned; holds "TRAIN_MODEL" and "WAREHOUSE_MODEL"
    IModelAnalytics* Analytics = nullptr;  // not owned
    Engine::Random* Random = nullptr;      // not owned; every roll of new stock and prices

    // Engine::GlobalClock(), ActivePlayerPrefs(), ActiveModelAnalytics() and Engine::SharedRandom().
    static GameModelServices FromProcessSlots();
};

// The process-wide store slot: the store the application installed, or else one at
// PlayerPrefs::DefaultPath(), opened on first use and kept until the process ends. The installer keeps
// ownership and must outlive every context made from the slot; nullptr goes back to the default store.
Engine::PlayerPrefs& ActivePlayerPrefs();
void SetActivePlayerPrefs(Engine::PlayerPrefs* prefs);

// The process-wide analytics slot: the sink installed by the analytics services, or else a
// LoggingModelAnalytics. Same ownership rule as the store; nullptr goes back to the logging sink.
IModelAnalytics& ActiveModelAnalytics();
void SetActiveModelAnalytics(IModelAnalytics* analytics);

}  // namespace Game::Model
