/*
 * Drives start-up as a chain in which a state either switches to the next one itself or requests a
 * scene load and leaves the switch to a scene-loaded handler. The constructor runs the chain up to
 * the first load; the rest happens in the two handlers. Each handler drops its own subscription
 * before moving on, and the tokens record what is still subscribed.
 */
#include "app/flow/app_state_manager.h"

#include <exception>
#include <string>

#include "app/flow/main_context.h"
#include "engine/core/logger.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace ApplicationNamespace {
namespace {

// The start-up lines go to the engine's log as they are, untagged.
void LogState(std::string_view message) {
    Engine::Logger::Write(Engine::LogType::Log, message);
}

}  // namespace

AppStateManager::AppStateManager(KR7Application::Networking::MainContext& mainContext,
                                 Game::Presentation::PresentationContext& presentationContext)
    : _mainContext(mainContext), _presentationContext(presentationContext) {
    // The states are mapped before the first switch, because that switch already runs on into
    // StateLoadScenes.
    _appState.MapState(this, &AppStateManager::StateWaitingForInit);
    _appState.MapState(this, &AppStateManager::StateLoadScenes);
    _appState.MapState(this, &AppStateManager::StateStartSceneLoaded);
    _appState.MapState(this, &AppStateManager::StateLoadInGame);
    _appState.MapState(this, &AppStateManager::StateGameSceneLoaded);
    _appState.MapState(this, &AppStateManager::StateFatalError);
    _appState.SwitchToState(this, &AppStateManager::StateWaitingForInit);
}

AppStateManager::~AppStateManager() {
    Unsubscribe(_startSceneToken);
    Unsubscribe(_gameSceneToken);
}

// Takes the token by reference and zeroes it, so a second call, such as the destructor's after a
// handler has finished, does nothing.
void AppStateManager::Unsubscribe(int& token) {
    // The engine may already be gone when the application outlives it (a test ending).
    if (token != 0 && Engine::Runtime::Exists()) {
        Engine::SceneManager::UnsubscribeSceneLoaded(token);
    }
    token = 0;
}

void AppStateManager::StateWaitingForInit() {
    LogState("StateWaitingForInit");
    _appState.SwitchToState(this, &AppStateManager::StateLoadScenes);
}

void AppStateManager::StateLoadScenes() {
    LogState("StateLoadScenes");
    Engine::SceneManager::LoadSceneAsync(kStartSceneName, Engine::LoadSceneMode::Additive);
    // Subscribed after the load is requested: this relies on the load reporting later, not inside
    // LoadSceneAsync.
    _startSceneToken = Engine::SceneManager::SubscribeSceneLoaded(
        [this](Engine::Scene& scene, Engine::LoadSceneMode mode) { OnStartSceneLoaded(scene, mode); });
}

void AppStateManager::OnStartSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode mode) {
    // The report comes for other scenes too; those are ignored and the subscription stays.
    if (scene.Name() != kStartSceneName) {
        return;
    }
    LogState("StartScene ready");
    Unsubscribe(_startSceneToken);
    Engine::SceneManager::SetActiveScene(&scene);
    _appState.SwitchToState(this, &AppStateManager::StateStartSceneLoaded);
}

void AppStateManager::StateStartSceneLoaded() {
    // Fire and forget: nothing here waits, and a failure ends up in the log, not in the caller.
    try {
        LogState("StateStartSceneLoaded");
        _mainContext.Finish();
        // Reached only if Finish() returns; when it throws, the game scenes are not requested and
        // the machine stays in this state.
        _appState.SwitchToState(this, &AppStateManager::StateLoadInGame);
    } catch (const std::exception& e) {
        Engine::Logger::Write(Engine::LogType::Exception,
                              std::string("StateStartSceneLoaded failed: ") + e.what());
    }
}

void AppStateManager::StateLoadInGame() {
    LogState("StateLoadInGame");
    for (std::string_view name : kGameSceneNames) {
        Engine::SceneManager::LoadSceneAsync(name, Engine::LoadSceneMode::Additive);
    }
    _gameSceneToken = Engine::SceneManager::SubscribeSceneLoaded(
        [this](Engine::Scene& scene, Engine::LoadSceneMode mode) { OnGameSceneLoaded(scene, mode); });
}

void AppStateManager::OnGameSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode mode) {
    for (std::string_view name : kGameSceneNames) {
        // With two names, the first matching report makes the count 1 and returns below; the
        // second makes it 2 and completes the group.
        if (scene.Name() == name) {
            ++_loadedGameScenes;
        }
    }
    if (_loadedGameScenes < static_cast<int>(kGameSceneNames.size())) {
        return;
    }
    LogState("GameScene group ready");
    Unsubscribe(_gameSceneToken);
    // This is the scene whose report completed the group. It becomes active before the start scene
    // is unloaded.
    Engine::SceneManager::SetActiveScene(&scene);
    _appState.SwitchToState(this, &AppStateManager::StateGameSceneLoaded);
    Engine::SceneManager::UnloadSceneAsync(kStartSceneName, [] {});
}

void AppStateManager::StateGameSceneLoaded() {
    LogState("StateGameSceneLoaded");
    // Runs inside the switch in OnGameSceneLoaded, so before the start scene's unloading is
    // requested.
    _mainContext.PostStartInitialization();
}

void AppStateManager::StateFatalError() {}

}  // namespace ApplicationNamespace
