// The main module context: sets the log's stack-trace policy from the environment, keeps the screen
// awake, and takes the per-frame tick of the application (which has nothing to do in this game).
#pragma once

#include "framework/i_frame_update_context.h"
#include "framework/module_context.h"

namespace ApplicationNamespace {
class Dozeline;
}

namespace Game::Model {
class GameModelContext;
}

namespace KR7Application::Networking {

class MainContext final : public Corvane::Common::ModuleContext<ApplicationNamespace::Dozeline>,
                          public Corvane::Common::IFrameUpdateContext {
public:
    // Plain messages carry script frames only while the environment logs warnings or more; the screen
    // never sleeps; the game model context (added before this one) is fetched.
    void Init() override;
    void Dispose() override {}
    void TickUpdate() override {}

    // Logs "Finished!"; the start-up machine calls it once the start scene is in.
    void Finish();
    // Called once the game scenes are in; nothing to do yet.
    void PostStartInitialization() {}
    // Nothing calls it; complete at once.
    void StartGame() {}

    Game::Model::GameModelContext* GameModelContext() const { return _gameModelContext; }

private:
    Game::Model::GameModelContext* _gameModelContext = nullptr;  // not owned
};

}  // namespace KR7Application::Networking
