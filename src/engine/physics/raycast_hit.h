// Where a ray met a collider.
#pragma once

#include <glm/vec3.hpp>

namespace Engine {

class Collider;

struct RaycastHit {
    glm::vec3 point{0.0f};
    // Unit length, on the side the ray came from.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    // From the ray's origin to the point.
    float distance = 0.0f;
    // The collider hit; null for the terrain, which is cast against on its own.
    const Collider* collider = nullptr;
};

}  // namespace Engine
