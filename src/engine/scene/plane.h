// An infinite plane: the points p with dot(normal, p) + distance == 0.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/ray.h"

namespace Engine {

struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    // The plane through point facing along normal (normalised).
    Plane(glm::vec3 planeNormal, glm::vec3 point);

    float GetDistanceToPoint(glm::vec3 point) const;

    // Where the ray meets the plane. A ray parallel to the plane misses with distance 0; a plane
    // behind the origin misses with the negative distance at which the line meets it.
    bool Raycast(const Ray& ray, float& hitDistance) const;
};

}  // namespace Engine
