/*
 * Takes a world ray into an object's space and turns a hit found there back into world terms.
 */
#include "engine/physics/local_ray.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Engine {

LocalRay::LocalRay(const Transform& transform, const Ray& worldRay) : _world(worldRay) {
    _toWorld = transform.LocalToWorldMatrix();
    const glm::mat4 toLocal = glm::inverse(_toWorld);
    origin = glm::vec3(toLocal * glm::vec4(worldRay.origin, 1.0f));
    // w = 0 leaves out the translation, and skipping normalization keeps the parameter the same as
    // on the world ray.
    direction = glm::vec3(toLocal * glm::vec4(worldRay.direction, 0.0f));
}

void LocalRay::Fill(float t, glm::vec3 localNormal, RaycastHit& hit) const {
    hit.point = _world.GetPoint(t);
    hit.distance = t;
    // The inverse transpose keeps the normal square to the surface under an uneven scale.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(_toWorld)));
    glm::vec3 normal = normalMatrix * localNormal;
    const float length = glm::length(normal);
    normal = length > 1e-12f ? normal / length : -_world.direction;
    hit.normal = glm::dot(normal, _world.direction) > 0.0f ? -normal : normal;
}

}  // namespace Engine
