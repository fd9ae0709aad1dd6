// The presentation's module context: the hub every game component reaches through
// ContextBehavior<PresentationContext>. It points to the game model and owns the presentation's
// managers.
#pragma once

#include "framework/module_context.h"

namespace ApplicationNamespace {
class Dozeline;
}

namespace Game::Model {
class IGameModelContext;
}

namespace Game::Presentation {

class PresentationContext final : public Corvane::Common::ModuleContext<ApplicationNamespace::Dozeline> {
public:
    // Creates the managers, each with this context, in this fixed order: ad manager, asset manager,
    // popup manager, sound manager, music manager, payment manager (whose Init() runs at once, before
    // the next is made), input manager. Each manager joins this order as it is written.
    PresentationContext();
    ~PresentationContext() override;

    // The game model context of the owning application.
    void Init() override;
    // Closes every popup, then disposes the ad manager. Failures are dropped: closing the application
    // must always complete.
    void Dispose() override;

    // Null until Init().
    Game::Model::IGameModelContext* GameModel() const { return _gameModel; }
    void SetGameModel(Game::Model::IGameModelContext* gameModel) { _gameModel = gameModel; }

private:
    void DisposeManagers();

    Game::Model::IGameModelContext* _gameModel = nullptr;  // not owned
};

}  // namespace Game::Presentation
