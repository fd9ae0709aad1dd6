// The composition root of every mode that runs the game. It builds the services once (the clock, the
// preference store, the random source, the notifications, the analytics sink, the social kit, the
// audio backend) and the engine, hands the services down to the game by reference, and ends the game
// as a player leaving does. The headless and the windowed loop (game_loops.h) each drive one.
#pragma once

#include <memory>
#include <optional>
#include <ostream>

#include "app/presentation/game_services.h"
#include "engine/core/clock.h"
#include "engine/prefs/player_prefs.h"
#include "kits/logging_social_kit.h"
#include "kits/stored_local_notifications.h"
#include "program/outside/outside_services.h"
#include "program/run/headless_options.h"

namespace Content {
class BackgroundMusic;
}

namespace Engine {
class AudioSystem;
class FrameDriver;
class Runtime;
}  // namespace Engine

namespace Game::Model {
class IGameModelContext;
}

namespace Game::Run {

class GameSession {
public:
    // options: the data folder, the clock (--clock, --frame-dt: a test clock the frame driver moves)
    // and Windowed (a sound device is opened; headless the game is silent). The game's scenes are
    // registered and the generated assets begin to be made on a worker; nothing is loaded yet.
    explicit GameSession(const HeadlessOptions& options);
    // End(), when it has not run.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Registers the generated assets (waiting for the worker when it is still at them), then loads
    // "AppScene", whose initializer makes the application from the services. False, with a line on
    // err, when the game could not start.
    bool Start(std::ostream& err);

    // One frame lasting `seconds` (the fixed step instead, with --frame-dt), then the audio; after the
    // first, the music starts being made (with a sound device only). Returns the seconds the frame
    // lasted.
    double RunFrame(double seconds);

    // The player leaving: focus lost, then paused (the game saves its documents, commits the store
    // and schedules its call-backs; before the game scene is there, the session saves the model itself).
    // Only the first call, and only once the game has started, does it.
    void Leave();
    // Leave(), then the engine goes (the game scenes, then the application's host; nothing is saved
    // again unless a frame ran since), then whatever is still pending reaches the store's file.
    // Only the first call does anything.
    void End();

    // Null before Start() and after End().
    Game::Model::IGameModelContext* GameModel() const;
    // Whether the start-up is done: the game scene is the active scene (false before Start(), after End()).
    bool InGame() const;

    const Game::GameServices& Services() const { return _services; }
    Engine::IClock& Clock() { return _clock; }
    // The test clock the frame driver moves; null on the system clock.
    Engine::TestClock* TestClock() { return _testClock ? &*_testClock : nullptr; }
    Engine::PlayerPrefs& Prefs() { return _prefs; }
    Engine::FrameDriver& Driver() { return *_driver; }
    Engine::AudioSystem& Audio() { return *_audio; }

private:
    Engine::SystemClock _systemClock;
    std::optional<Engine::TestClock> _testClock;
    Engine::IClock& _clock;
    Engine::PlayerPrefs _prefs;
    Kits::StoredLocalNotifications _notifications;
    Kits::LoggingSocialKit _socialKit;
    // Web requests, ads, store, analytics uploads: made from the settings in the data folder. Goes after
    // the engine, whose scenes hold screens and a frame component that point into it.
    std::unique_ptr<Game::Services::OutsideServices> _outside;
    // Shared with the engine's resources, where the game's scene finds it.
    std::shared_ptr<Content::BackgroundMusic> _music;
    std::unique_ptr<Engine::Runtime> _runtime;
    std::unique_ptr<Engine::AudioSystem> _audio;
    std::unique_ptr<Engine::FrameDriver> _driver;
    Game::GameServices _services;
    bool _started = false;
    bool _firstFrameRan = false;
    bool _left = false;
    bool _ended = false;
};

}  // namespace Game::Run
