// Turns its target at a constant rate about the target's own axes: wheels, windmill sails, signs.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace Engine {
class Transform;
}

namespace Game::Presentation::World {

class SimpleRotator final : public Engine::Component {
public:
    Engine::Transform* Target = nullptr;
    // Degrees a second about x, y and z.
    glm::vec3 Eulers{0.0f};

protected:
    void Update() override;
};

}  // namespace Game::Presentation::World
