// The first component of the game, in "AppScene": instantiates the application's host and removes the
// start screen's graphics a second later, once start-up has moved on.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object_handle.h"
#include "engine/scene/template.h"

namespace ApplicationNamespace {

class AppInitializer final : public Engine::Component {
public:
    // How long the start screen's graphics stay after the host was made.
    static constexpr double kGraphicsRootLifetime = 1.0;

    // Set by the scene: the host template (an object carrying an ApplicationContextComponent), the start
    // screen's graphics, and the canvas they are drawn on (which no code reads).
    Engine::Template ApplicationContextTemplate;
    Engine::ObjectHandle<Engine::GameObject> GraphicsRoot;
    Engine::Transform* Canvas = nullptr;  // not owned

protected:
    // The host's own creation hook runs inside the instantiation, so the application, its contexts and
    // the first start-up state exist once it returns.
    void Awake() override;
};

}  // namespace ApplicationNamespace
