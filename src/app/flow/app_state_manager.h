// The start-up state machine: loads the start scene, then the two game scenes together, makes the game
// scene active and unloads the start scene. It only moves forward and rests in StateGameSceneLoaded.
#pragma once

#include <array>
#include <string_view>

#include "app/utils/state_machine_simple.h"
#include "engine/scene/load_scene_mode.h"

namespace Engine {
class Scene;
}

namespace Game::Presentation {
class PresentationContext;
}

namespace KR7Application::Networking {
class MainContext;
}

namespace ApplicationNamespace {

class AppStateManager {
public:
    static constexpr std::string_view kStartSceneName = "StartScene";
    static constexpr std::array<std::string_view, 2> kGameSceneNames{"ManagementScene", "GameScene"};

    // Maps the six states (ids 0 to 5 in declaration order) and enters StateWaitingForInit, which
    // starts loading the start scene before this returns. Both contexts must outlive the machine.
    AppStateManager(KR7Application::Networking::MainContext& mainContext,
                    Game::Presentation::PresentationContext& presentationContext);
    // Unsubscribes whichever scene-loaded handler is still waiting.
    ~AppStateManager();
    AppStateManager(const AppStateManager&) = delete;
    AppStateManager& operator=(const AppStateManager&) = delete;

    // The id of the current state: 0 StateWaitingForInit ... 5 StateFatalError.
    int CurrentStateId() const { return _appState.CurrentStateId(); }
    const Utils::StateMachineSimple& StateMachine() const { return _appState; }

    void StateWaitingForInit();
    void StateLoadScenes();
    void StateStartSceneLoaded();
    void StateLoadInGame();
    void StateGameSceneLoaded();
    void StateFatalError();

private:
    void OnStartSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode mode);
    void OnGameSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode mode);
    void Unsubscribe(int& token);

    KR7Application::Networking::MainContext& _mainContext;
    Game::Presentation::PresentationContext& _presentationContext;
    Utils::StateMachineSimple _appState;
    // Game-scene load reports so far, never reset: two reports complete the group.
    int _loadedGameScenes = 0;
    // Tokens of the scene-loaded subscriptions; 0 while not subscribed.
    int _startSceneToken = 0;
    int _gameSceneToken = 0;
};

}  // namespace ApplicationNamespace
