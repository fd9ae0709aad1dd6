// The host of the game's application; an object carrying it is the host template of "AppScene". Its
// builder hands it the services the application is made with.
#pragma once

#include "app/flow/application_component.h"
#include "app/flow/dozeline.h"

namespace Game {
struct GameServices;
}

namespace ApplicationNamespace {

class ApplicationContextComponent final : public Corvane::Common::ApplicationComponent<Dozeline> {
public:
    // Set before the host wakes (the template does it); not owned. Waking without them is a
    // programming error (std::logic_error).
    const Game::GameServices* Services = nullptr;

protected:
    std::unique_ptr<Dozeline> CreateApplication() override;
};

}  // namespace ApplicationNamespace
