#include "content/scenes/game_scenes.h"

#include <memory>
#include <string>

#include "app/flow/ad_manager_behaviour.h"
#include "app/flow/app_initializer.h"
#include "app/flow/application_context_component.h"
#include "app/flow/facebook_behaviour.h"
#include "app/flow/music_manager_behaviour.h"
#include "app/flow/restart_game_behaviour.h"
#include "app/flow/saved_audio_options_behaviour.h"
#include "app/flow/simulation_behaviour.h"
#include "app/flow/sound_manager_behaviour.h"
#include "app/presentation/game_services.h"
#include "app/presentation/i_presentation_services.h"
#include "app/presentation/presentation_context.h"
#include "content/assets/background_music.h"
#include "content/assets/generated_assets.h"
#include "content/audio/music_catalog.h"
#include "content/interface/game_interface.h"
#include "content/interface/offer_sample_layout.h"
#include "content/scenes/start_screen.h"
#include "content/scenes/world_camera.h"
#include "content/scenes/world_scene.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "framework/context_behavior.h"
#include "ui/helpers/debug_console_canvas.h"

namespace Content {
namespace {

void BuildAppScene(const Game::GameServices& services) {
    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    canvas->SetLayer(Engine::GameObject::kUiLayer);
    Engine::GameObject* graphicsRoot =
        Engine::GameObject::Create(std::string(GameScenes::kGraphicsRootName), canvas->GetTransform());
    graphicsRoot->SetLayer(Engine::GameObject::kUiLayer);

    // Hooks wait until the builder returns, so the fields are set before the initializer wakes.
    auto* initializer =
        Engine::GameObject::Create("AppInitializer")->AddComponent<ApplicationNamespace::AppInitializer>();
    initializer->ApplicationContextTemplate = GameScenes::ApplicationContextTemplate(services);
    initializer->GraphicsRoot = graphicsRoot;
    initializer->Canvas = canvas->GetTransform();
}

void BuildStartScene(Engine::Scene&) {
    StartScreen::Build();
}

void BuildManagementScene(Engine::Scene&) {
    Engine::GameObject::Create("Facebook")->AddComponent<KR7Application::Facebook::FacebookBehaviour>();
}

// The game's mixer group of that name; null when the generated assets were not registered (the sound
// then stays off, with a warning when it is switched).
Engine::AudioMixerGroup* MixerGroup(std::string_view name) {
    auto* mixer = Engine::Resources::Load<std::shared_ptr<Engine::AudioMixer>>(GeneratedAssets::kMixerPath);
    return mixer != nullptr ? (*mixer)->FindGroup(name) : nullptr;
}

// The store the game saves into, which also keeps the player's options; null for a scene no game owns.
Engine::PlayerPrefs* GameStore() {
    auto* context = Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext>::Context();
    return context != nullptr && context->HasServices() ? &context->Services().Prefs : nullptr;
}

void AddSoundAndMusic() {
    auto* sound =
        Engine::GameObject::Create("SoundManager")->AddComponent<Game::Behaviour::SoundManagerBehaviour>();
    sound->MixerGroup = MixerGroup(GeneratedAssets::kSoundGroup);

    Engine::GameObject* musicObject = Engine::GameObject::Create("MusicManager");
    auto* musicSource = musicObject->AddComponent<Engine::AudioSource>();
    musicSource->SetPlayOnAwake(false);
    musicSource->SetOutputAudioMixerGroup(MixerGroup(GeneratedAssets::kMusicGroup));
    auto* music = musicObject->AddComponent<Game::Behaviour::MusicManagerBehaviour>();
    for (const MusicTrack& track : MusicCatalog::Tracks()) {
        const std::string path = std::string(GeneratedAssets::kAudioClipsFolder) + "/" + track.Name;
        if (auto* clip = Engine::Resources::Load<std::shared_ptr<const Engine::AudioClip>>(path)) {
            music->AudioClips.push_back(*clip);
        }
    }
    for (const MusicPlaylist& playlist : MusicCatalog::Playlists()) {
        music->MusicDefinitions.push_back(Game::Behaviour::MusicPlaylistDefinition{playlist.ClipNames});
    }
    // The tracks are made while the game runs; the player waits for each as it comes.
    if (auto* made = Engine::Resources::Load<std::shared_ptr<BackgroundMusic>>(BackgroundMusic::kResourcePath)) {
        music->ClipSource = [source = *made](const std::string& name, bool& coming) {
            return source->Find(name, coming);
        };
    }

    Engine::GameObject::Create("AudioOptions")->AddComponent<Game::Behaviour::SavedAudioOptionsBehaviour>();
    // Found by its tag; the options popup enables its canvas to show the developer tools' console.
    DebugConsoleCanvas::Create();
}

void BuildGameScene(const Game::GameServices& services) {
    Engine::GameObject::Create("Simulation")->AddComponent<Game::Behaviour::SimulationBehaviour>();
    AddSoundAndMusic();
    if (services.Presentation != nullptr) {
        Engine::GameObject::Create("Ads")->AddComponent<Game::Behaviour::AdManagerBehaviour>();
        services.Presentation->CreateSceneObjects();
    }
    const WorldScene::Objects world = WorldScene::Build();
    if (world.camera != nullptr && world.train != nullptr) {
        WorldCamera::Attach(*world.camera, *world.train, GameStore());
    }
    GameInterface::Build(world.root);
}

// The offer calls the rewarded video and the store: their screens and the component that moves them
// come with the scene, as in the game scene.
void BuildOfferSampleScene(const Game::GameServices& services) {
    if (services.Presentation != nullptr) {
        services.Presentation->CreateSceneObjects();
    }
    OfferSampleLayout::Build();
}

void BuildGameRestarter(Engine::Scene&) {
    Engine::GameObject::Create("GameRestarter")->AddComponent<ApplicationNamespace::RestartGameBehaviour>();
}

}  // namespace

Engine::Template GameScenes::ApplicationContextTemplate(const Game::GameServices& services) {
    return Engine::Template(std::string(kApplicationContextName), [&services](Engine::Transform* parent) {
        Engine::GameObject* host = Engine::GameObject::Create(std::string(kApplicationContextName), parent);
        // Hooks wait until the template returns, so the host wakes with its services.
        host->AddComponent<ApplicationNamespace::ApplicationContextComponent>()->Services = &services;
        return host;
    });
}

void GameScenes::Register(const Game::GameServices& services) {
    Engine::SceneManager::RegisterScene(std::string(kAppScene),
                                        [&services](Engine::Scene&) { BuildAppScene(services); });
    Engine::SceneManager::RegisterScene(std::string(kStartScene), BuildStartScene);
    Engine::SceneManager::RegisterScene(std::string(kManagementScene), BuildManagementScene);
    Engine::SceneManager::RegisterScene(std::string(kGameScene),
                                        [&services](Engine::Scene&) { BuildGameScene(services); });
    Engine::SceneManager::RegisterScene(std::string(kGameRestarter), BuildGameRestarter);
    Engine::SceneManager::RegisterScene(std::string(kOfferSampleScene),
                                        [&services](Engine::Scene&) { BuildOfferSampleScene(services); });
}

}  // namespace Content
