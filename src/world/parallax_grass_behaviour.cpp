/*
 * Each frame it sends the anchor's position and two ground directions to the grass material, then
 * moves its own transform backwards. The three steps are independent: without an anchor or a
 * camera the scrolling still runs.
 */
#include "world/parallax_grass_behaviour.h"

#include <glm/geometric.hpp>

#include "engine/render/camera.h"
#include "engine/scene/math.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "world/material_utils.h"

namespace Game::Presentation::Rendering {

namespace Math = Engine::Math;

void ParallaxGrassBehaviour::Update() {
    Engine::Material* grass = GrassMaterial.get();
    if (GrassAnchor != nullptr) {
        Utils::MaterialUtils::SetMaterialValue(grass, _GrassWorldOrigin, GrassAnchor->Position());
    }
    if (MainCamera != nullptr) {
        // Flattened before normalising, so the camera's pitch does not shorten the direction: (0,
        // -0.6, 0.8) becomes (0, 0, 0.8), then (0, 0, 1).
        glm::vec3 flat = MainCamera->GetTransform()->Forward();
        flat.y = 0.0f;
        // Through the whole matrix, scale included, and not normalised again: a stretched grass layer
        // stretches its pattern the same way.
        const glm::vec3 forward = GetTransform()->TransformVector(Math::Normalize(flat));
        // Unlike forward, this is brought back to unit length, so the layer's scale does not reach
        // it.
        const glm::vec3 right = Math::Normalize(glm::cross(forward, Math::kUp));
        Utils::MaterialUtils::SetMaterialValue(grass, _GrassForwardDirection, forward);
        Utils::MaterialUtils::SetMaterialValue(grass, _GrassRightDirection, right);
    }
    Engine::Transform* self = GetTransform();
    self->SetLocalPosition(self->LocalPosition() - self->Forward() * _speed * Engine::Time::DeltaTime());
}

}  // namespace Game::Presentation::Rendering
