#include "world/simple_rotator.h"

#include "engine/scene/math.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Game::Presentation::World {

void SimpleRotator::Update() {
    if (Target == nullptr) {
        return;
    }
    // About the target's own axes: the turn goes on the right of its rotation.
    const glm::vec3 step = Eulers * Engine::Time::DeltaTime();
    Target->SetLocalRotation(Target->LocalRotation() * Engine::Math::Euler(step));
}

}  // namespace Game::Presentation::World
