// What the outside services do for the presentation: make its ad and payment managers when the
// context starts, and put their own screens and frame work into the game scene as it is built.
#pragma once

namespace Game::Presentation {
class PresentationContext;
}

namespace Game {

class IPresentationServices {
public:
    virtual ~IPresentationServices() = default;
    // Installs the context's ad and payment managers.
    virtual void InstallManagers(Game::Presentation::PresentationContext& context) = 0;
    // In the scene being built.
    virtual void CreateSceneObjects() = 0;
};

}  // namespace Game
