/*
 * Builds a complete game around a test clock, a seeded random source and a temporary folder. The
 * constructor works upwards from preferences through services and model to runtime, presentation
 * and audio, then registers the scenes that LoadScene asks for by name. The destructor takes this
 * down in an order that keeps what the scenes use alive until they are gone.
 */
#include "showcase/world/world_stage.h"

#include <unistd.h>

#include "app/presentation/presentation_context.h"
#include "content/assets/generated_assets.h"
#include "content/interface/interface_style.h"
#include "content/scenes/game_scenes.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "framework/context_behavior.h"
#include "kits/stored_local_notifications.h"
#include "model/game_model_context.h"
#include "model/i_model_analytics.h"
#include "showcase/world/showcase_scene.h"
#include "showcase/world/thumbnail_sheet_scene.h"
#include "showcase/world/vehicle_sheet_scene.h"

namespace Game::Showcase {

// Discards every event, so a stage reports no sign-ups or logins.
class WorldStage::SilentAnalytics final : public Game::Model::IModelAnalytics {
public:
    void LogKitSignUp(std::string_view) override {}
    void LogKitLogin(std::string_view) override {}
    void LogRegistration() override {}
    void LogLogin() override {}
};

WorldStage::WorldStage(bool withSounds, uint64_t seed, Engine::DateTime start, Engine::TimeSpan localOffset)
    : _clock(start, localOffset), _random(seed) {
    static int stages = 0;
    // Process id plus counter keeps stages apart: the second stage of process 4321 gets
    // "dozeline-stage-4321-2".
    _folder = std::filesystem::temp_directory_path() /
              ("dozeline-stage-" + std::to_string(::getpid()) + "-" + std::to_string(++stages));
    // Process ids are reused, so a folder left by an earlier run could carry old preferences into
    // this new game.
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder);
    _analytics = std::make_unique<SilentAnalytics>();
    _prefs = std::make_unique<Engine::PlayerPrefs>((_folder / "prefs.sqlite").string(), &_clock);
    _notifications = std::make_unique<Kits::StoredLocalNotifications>(*_prefs);
    // The services refer to members of this stage, which therefore have to outlive them.
    _services = std::make_unique<Game::GameServices>(
        Game::GameServices{_clock, *_prefs, _random, *_notifications, *_analytics, _socialKit});
    _model = std::make_unique<Game::Model::GameModelContext>(_services->ModelServices());
    // The runtime first, with the game's atlas in it, so that the asset manager finds the sprites.
    _runtime = std::make_unique<Engine::Runtime>();
    if (!withSounds) {
        Content::Interface::Style::RegisterGameAtlas();
    }
    _presentation = std::make_unique<Game::Presentation::PresentationContext>();
    _presentation->SetGameModel(_model.get());
    _presentation->SetServices(_services.get());
    // The injected pointer is held outside this object, so the destructor clears it before freeing
    // the context.
    Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext>::Inject(_presentation.get());
    // The engine's own draws (which ground piece comes next, the smoke's puffs) repeat with the seed too.
    _runtime->Random().Seed(seed);
    _audio = std::make_unique<Engine::AudioSystem>(withSounds ? Engine::AudioSystem::OpenDeviceOrSilence()
                                                              : std::make_unique<Engine::NullAudioBackend>());
    Content::GameScenes::Register(*_services);
    ShowcaseScene::Register();
    VehicleSheetScene::Register();
    ThumbnailSheetScene::Register();
    if (withSounds) {
        Content::GeneratedAssets::Register();
    }
}

WorldStage::~WorldStage() {
    // The scenes' components go first, while the contexts they reach are still there.
    _audio.reset();
    _runtime.reset();
    Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext>::Inject(nullptr);
    _presentation.reset();
    _model.reset();
    _services.reset();
    _notifications.reset();
    // The preferences file lies inside the folder, so its owner goes before the folder is deleted.
    _prefs.reset();
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, which would end the
    // program from a destructor.
    std::filesystem::remove_all(_folder, ignored);
}

void WorldStage::LoadScene(std::string_view name) {
    Engine::SceneManager::LoadScene(std::string(name), Engine::LoadSceneMode::Single);
}

}  // namespace Game::Showcase
