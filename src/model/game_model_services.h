// The outside services the game model works with: the wall clock, the preference store its saved game
// lives in, the analytics sink and the random source of every roll. Whoever builds the model (the game
// session through the application, a tool, a test) owns them and passes them in.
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
};

}  // namespace Game::Model
