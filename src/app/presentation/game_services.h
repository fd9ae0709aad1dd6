// The outside services the running game works with, built once by the game session (or a test) and
// handed down by reference: the application passes them to the game model and keeps them for the
// presentation context, whose components reach them through it. The builder owns them all and must
// outlive the application.
#pragma once

#include "model/game_model_services.h"

namespace Engine {
class IClock;
class PlayerPrefs;
class Random;
}  // namespace Engine

namespace Kits {
class ILocalNotifications;
class ISocialKit;
}  // namespace Kits

namespace Game::Model {
class IModelAnalytics;
}

namespace Game {

class IPresentationServices;

struct GameServices {
    Engine::IClock& Clock;                      // every "now" of the game
    Engine::PlayerPrefs& Prefs;                 // the saved game and the options
    Engine::Random& Random;                     // every roll of the rules
    Kits::ILocalNotifications& Notifications;   // the call-backs scheduled while the player is away
    Game::Model::IModelAnalytics& Analytics;    // the model's analytics events
    Kits::ISocialKit& SocialKit;                // the app-activation reports
    // The ads, the store and their screens; absent where a test or tool runs without them.
    IPresentationServices* Presentation = nullptr;

    // The part the game model is built from.
    Game::Model::GameModelServices ModelServices() const { return {&Clock, &Prefs, &Analytics, &Random}; }
};

}  // namespace Game
