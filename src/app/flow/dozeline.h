// The game's application: creates the environment configuration and the three module contexts in
// their fixed order, then starts the start-up state machine, all before the first frame.
#pragma once

#include <memory>

#include "framework/common_application.h"

namespace Game {
struct GameServices;
}

namespace Game::Presentation {
class PresentationContext;
}

namespace ApplicationNamespace {

class AppConfig;
class AppStateManager;

class Dozeline final : public Corvane::Common::CommonApplication {
public:
    static constexpr const char* kRestartSceneName = "GameRestarter";

    // Runs Init(). The services are kept by reference: they must outlive the application.
    explicit Dozeline(const Game::GameServices& services);
    ~Dozeline() override;

    // Created first in Init(); lives as long as the application.
    const ApplicationNamespace::AppConfig& AppConfig() const { return *_appConfig; }

    // What the game model was built from and the presentation's components reach.
    const Game::GameServices& Services() const { return _services; }

    // The start-up state machine, for tools and tests to read.
    const AppStateManager& StateManager() const { return *_appStateManager; }

    // Loads "GameRestarter" in place of every loaded scene; its component builds a new application.
    void Restart();

private:
    void Init();
    // The game popup base reads the presentation context from a static slot of its own; the popup
    // library injects it here, right after the presentation context exists and before start-up runs.
    void InjectPopupContext(Game::Presentation::PresentationContext& presentationContext);

    const Game::GameServices& _services;
    std::unique_ptr<ApplicationNamespace::AppConfig> _appConfig;
    // Nothing refers to it once made, but it must live as long as the application; destroyed first,
    // it stops listening for scene loads before the contexts it points to go.
    std::unique_ptr<AppStateManager> _appStateManager;
};

}  // namespace ApplicationNamespace
