// A new game set up for looking at the world without the start-up flow: a fresh data folder of its
// own (removed afterwards), the rules and the presentation context on a test clock of its own and a
// seeded random source, the engine runtime, and "GameScene" or the showcase loaded on request.
// The showcase's pictures and window, the world's rendering tests and the developer tools' benchmark
// stand on it; the game's own modes (the game, its pictures, --bench-game) run the game session
// instead. Whatever runs its frames moves its clock (FrameDriver::SetTestClock(&stage.Clock())).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/presentation/game_services.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "kits/logging_social_kit.h"

namespace Engine {
class AudioSystem;
class PlayerPrefs;
class Runtime;
}  // namespace Engine

namespace Kits {
class StoredLocalNotifications;
}

namespace Game::Model {
class GameModelContext;
}
namespace Game::Presentation {
class PresentationContext;
}

namespace Game::Showcase {

class WorldStage {
public:
    // withSounds: the generated clips are registered (made once and cached), so the train is heard.
    // The clock starts at `start` (UTC), `localOffset` ahead of UTC locally.
    explicit WorldStage(bool withSounds = false, uint64_t seed = 1,
                        Engine::DateTime start = Engine::DateTime(2026, 1, 1),
                        Engine::TimeSpan localOffset = Engine::TimeSpan::Zero());
    ~WorldStage();
    WorldStage(const WorldStage&) = delete;
    WorldStage& operator=(const WorldStage&) = delete;

    // Loads "GameScene" (the simulation, sound and the world) or "Showcase", replacing what is loaded.
    void LoadScene(std::string_view name);

    Game::Model::GameModelContext& Model() { return *_model; }
    Engine::AudioSystem& Audio() { return *_audio; }
    Engine::TestClock& Clock() { return _clock; }

private:
    class SilentAnalytics;

    Engine::TestClock _clock;
    Engine::Random _random;
    std::filesystem::path _folder;
    std::unique_ptr<SilentAnalytics> _analytics;
    std::unique_ptr<Engine::PlayerPrefs> _prefs;
    std::unique_ptr<Kits::StoredLocalNotifications> _notifications;
    Kits::LoggingSocialKit _socialKit;
    std::unique_ptr<Game::GameServices> _services;
    std::unique_ptr<Game::Model::GameModelContext> _model;
    std::unique_ptr<Game::Presentation::PresentationContext> _presentation;
    std::unique_ptr<Engine::Runtime> _runtime;
    std::unique_ptr<Engine::AudioSystem> _audio;
};

}  // namespace Game::Showcase
