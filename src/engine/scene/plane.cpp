// An infinite plane and the ray cast against it.
#include "engine/scene/plane.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/scene/math.h"

namespace Engine {

namespace {

// A ray whose direction is this close to lying in the plane never meets it.
constexpr float kParallelEpsilon = 1e-6f;

}  // namespace

Plane::Plane(glm::vec3 planeNormal, glm::vec3 point)
    : normal(Math::Normalize(planeNormal)), distance(-glm::dot(normal, point)) {}

float Plane::GetDistanceToPoint(glm::vec3 point) const {
    return glm::dot(normal, point) + distance;
}

bool Plane::Raycast(const Ray& ray, float& hitDistance) const {
    const float along = glm::dot(ray.direction, normal);
    if (std::abs(along) < kParallelEpsilon) {
        hitDistance = 0.0f;
        return false;
    }
    hitDistance = -GetDistanceToPoint(ray.origin) / along;
    return hitDistance > 0.0f;
}

}  // namespace Engine
