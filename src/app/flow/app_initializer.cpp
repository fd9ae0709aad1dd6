/*
 * Checks the template before using it, creates the host, and only then sets the timed removal of
 * the start screen's graphics.
 */
#include "app/flow/app_initializer.h"

#include <stdexcept>

#include "engine/scene/object.h"

namespace ApplicationNamespace {

void AppInitializer::Awake() {
    if (!ApplicationContextTemplate) {
        throw std::logic_error("AppInitializer: no host template is set");
    }
    Engine::Object::Instantiate(ApplicationContextTemplate);
    Engine::Object::Destroy(GraphicsRoot.Get(), kGraphicsRootLifetime);
}

}  // namespace ApplicationNamespace
