// A world ray seen from an object's space, for colliders that test their shape there: the line
// keeps its parameter, so a parameter found in local space names the same point in the world.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/raycast_hit.h"
#include "engine/scene/ray.h"

namespace Engine {

class Transform;

struct LocalRay {
    LocalRay(const Transform& transform, const Ray& worldRay);

    // The world point, distance and unit normal of the local parameter t and local normal.
    void Fill(float t, glm::vec3 localNormal, RaycastHit& hit) const;

    glm::vec3 origin{0.0f};
    // Not unit length under a scale, but one unit of the parameter is still one world unit along the
    // (unit) world ray, so distances compare directly.
    glm::vec3 direction{0.0f};

private:
    glm::mat4 _toWorld{1.0f};
    Ray _world;
};

}  // namespace Engine
