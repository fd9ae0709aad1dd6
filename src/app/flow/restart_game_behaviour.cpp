#include "app/flow/restart_game_behaviour.h"

#include "app/flow/dozeline.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_manager.h"

namespace ApplicationNamespace {

void RestartGameBehaviour::Awake() {
    Game::Presentation::PresentationContext* context = Context();
    Dozeline* application = context != nullptr ? dynamic_cast<Dozeline*>(context->CommonApplication()) : nullptr;
    if (application == nullptr || application->Root() == nullptr) {
        return;
    }
    // The whole host object goes, not only its component: each restart would otherwise leave an empty
    // object behind among those that survive scene loads.
    Engine::Object::Destroy(application->Root()->GetGameObject());
}

void RestartGameBehaviour::Start() {
    Engine::SceneManager::LoadScene(kAppSceneName, Engine::LoadSceneMode::Single);
}

}  // namespace ApplicationNamespace
