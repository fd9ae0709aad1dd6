// A new game set up for looking at the world without the start-up flow: a fresh data folder of its
// own (removed afterwards), the rules and the presentation context on the shared clock and a seeded
// random source, the engine runtime, and "GameScene" or the showcase loaded on request. Screenshots,
// the showcase window, the game benchmark and the rendering tests stand on it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/core/random.h"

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
    explicit WorldStage(bool withSounds = false, uint64_t seed = 1);
    ~WorldStage();
    WorldStage(const WorldStage&) = delete;
    WorldStage& operator=(const WorldStage&) = delete;

    // Loads "GameScene" (the simulation, sound and the world) or "Showcase", replacing what is loaded.
    void LoadScene(std::string_view name);

    Game::Model::GameModelContext& Model() { return *_model; }
    Engine::AudioSystem& Audio() { return *_audio; }

private:
    // Every "now" of the rules goes to whatever clock is installed: the screenshot's stepped clock,
    // or the system's.
    class InstalledClock final : public Engine::IClock {
    public:
        Engine::DateTime UtcNow() const override { return Engine::GlobalClock().UtcNow(); }
        Engine::TimeSpan LocalOffset() const override { return Engine::GlobalClock().LocalOffset(); }
    };
    class SilentAnalytics;

    InstalledClock _clock;
    Engine::Random _random;
    std::filesystem::path _folder;
    std::unique_ptr<SilentAnalytics> _analytics;
    std::unique_ptr<Engine::PlayerPrefs> _prefs;
    std::unique_ptr<Kits::StoredLocalNotifications> _notifications;
    std::unique_ptr<Game::Model::GameModelContext> _model;
    std::unique_ptr<Game::Presentation::PresentationContext> _presentation;
    std::unique_ptr<Engine::Runtime> _runtime;
    std::unique_ptr<Engine::AudioSystem> _audio;
};

}  // namespace Game::Showcase
