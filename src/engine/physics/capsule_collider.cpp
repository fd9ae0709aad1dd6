/*
 * Tests a ray against a capsule as the union of three simpler shapes in the object's space: the
 * side of a cylinder and a sphere at each end of its middle segment. The smallest parameter found
 * is the entry point, and the normal is rebuilt from that point rather than from the shape that
 * was hit.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/physics/local_ray.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

// The first parameter t >= 0 at which origin + t * direction is within radius of the point; -1 if never.
float HitSphere(glm::vec3 origin, glm::vec3 direction, glm::vec3 centre, float radius) {
    const glm::vec3 m = origin - centre;
    const float a = glm::dot(direction, direction);
    const float b = glm::dot(m, direction);
    const float c = glm::dot(m, m) - radius * radius;
    if (c <= 0.0f) {
        return 0.0f;
    }
    // The direction is not unit length under a scale, so a stays in the quadratic. With the origin
    // outside, b > 0 means the sphere lies behind.
    const float disc = b * b - a * c;
    if (b > 0.0f || disc < 0.0f) {
        return -1.0f;
    }
    return (-b - std::sqrt(disc)) / a;
}

// The same for the endless cylinder around the axis through p along unit axis, limited to the
// stretch 0..length of the axis.
float HitSide(glm::vec3 origin, glm::vec3 direction, glm::vec3 p, glm::vec3 axis, float length, float radius) {
    const glm::vec3 m = origin - p;
    // Dropping the parts along the axis leaves a circle test in the plane across it.
    const glm::vec3 d = direction - axis * glm::dot(direction, axis);
    const glm::vec3 q = m - axis * glm::dot(m, axis);
    const float a = glm::dot(d, d);
    const float b = glm::dot(q, d);
    const float c = glm::dot(q, q) - radius * radius;
    float t;
    if (c <= 0.0f) {
        t = 0.0f;
    } else {
        const float disc = b * b - a * c;
        if (a < 1e-12f || disc < 0.0f || b > 0.0f) {
            return -1.0f;
        }
        t = (-b - std::sqrt(disc)) / a;
    }
    // An entry beyond either end is refused here; a ray that gets in through an end meets the
    // sphere there first.
    const float along = glm::dot(m + direction * t, axis);
    return along >= 0.0f && along <= length ? t : -1.0f;
}

}  // namespace

bool CapsuleCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!IsActiveAndEnabled()) {
        return false;
    }
    const LocalRay local(*GetTransform(), ray);
    glm::vec3 axis(0.0f);
    axis[static_cast<int>(_direction)] = 1.0f;
    // Height 2 and radius 0.5 leave a segment of 1; a height below the diameter leaves 0, a plain
    // sphere.
    const float segment = std::max(_height - 2.0f * _radius, 0.0f);
    const glm::vec3 bottom = _center - axis * (segment * 0.5f);
    const glm::vec3 top = bottom + axis * segment;

    float best = -1.0f;
    const auto keep = [&best](float t) {
        if (t >= 0.0f && (best < 0.0f || t < best)) {
            best = t;
        }
    };
    keep(HitSide(local.origin, local.direction, bottom, axis, segment, _radius));
    keep(HitSphere(local.origin, local.direction, bottom, _radius));
    keep(HitSphere(local.origin, local.direction, top, _radius));
    if (best < 0.0f || best > maxDistance) {
        return false;
    }
    const glm::vec3 point = local.origin + local.direction * best;
    const float along = std::clamp(glm::dot(point - bottom, axis), 0.0f, segment);
    glm::vec3 normal = point - (bottom + axis * along);
    // On the axis itself there is no outward direction, so face the ray.
    if (glm::dot(normal, normal) < 1e-12f) {
        normal = -local.direction;
    }
    local.Fill(best, normal, hit);
    hit.collider = this;
    return true;
}

}  // namespace Engine
