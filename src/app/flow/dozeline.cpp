/*
 * Builds the whole application from the constructor. Init() goes from configuration to module
 * contexts, popup injection and state machine, each step using what earlier ones made. Restart()
 * only requests a scene load and leaves this object as it is.
 */
#include "app/flow/dozeline.h"

#include "app/flow/app_state_manager.h"
#include "app/flow/main_context.h"
#include "app/presentation/game_popup_behaviour.h"
#include "app/presentation/game_services.h"
#include "app/presentation/presentation_context.h"
#include "config/app_config.h"
#include "engine/scene/scene_manager.h"
#include "model/game_model_context.h"

namespace ApplicationNamespace {

Dozeline::Dozeline(const Game::GameServices& services) : _services(services) {
    Init();
}

// Defaulted here because unique_ptr needs the complete AppConfig and AppStateManager to delete
// them, and the header only declares both.
Dozeline::~Dozeline() = default;

void Dozeline::Init() {
    _appConfig = std::make_unique<ApplicationNamespace::AppConfig>();
    AddContext<Game::Model::GameModelContext>(_services.ModelServices());
    // MainContext::Init() reads AppConfig() and fetches the game model context, so both must exist
    // before it runs.
    auto& mainContext = AddContext<KR7Application::Networking::MainContext>();
    auto& presentationContext = AddContext<Game::Presentation::PresentationContext>(_services);
    InjectPopupContext(presentationContext);
    _appStateManager = std::make_unique<AppStateManager>(mainContext, presentationContext);
}

void Dozeline::InjectPopupContext(Game::Presentation::PresentationContext& presentationContext) {
    Game::Behaviour::UI::GamePopupBehaviour<Game::Presentation::PresentationContext>::Inject(presentationContext);
}

void Dozeline::Restart() {
    Engine::SceneManager::LoadScene(kRestartSceneName, Engine::LoadSceneMode::Single);
}

}  // namespace ApplicationNamespace
