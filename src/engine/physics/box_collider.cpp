/*
 * Tests a ray against a box that may be turned and scaled, by taking the ray into the object's
 * space, where the box lines up with the axes. LocalRay then turns the parameter and face normal
 * found there back into a world hit.
 */
#include "engine/physics/box_collider.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "engine/physics/local_ray.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Engine {

void BoxCollider::FitTo(const Bounds& localBounds) {
    _center = localBounds.center;
    _size = localBounds.extents * 2.0f;
}

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!IsActiveAndEnabled()) {
        return false;
    }
    const LocalRay local(*GetTransform(), ray);
    const glm::vec3 half = glm::abs(_size) * 0.5f;
    const glm::vec3 low = _center - half, high = _center + half;
    // The slab method: the part of the line inside every pair of faces.
    float enter = 0.0f;
    float leave = maxDistance;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = local.origin[axis], direction = local.direction[axis];
        // Parallel to this pair of faces: there is no crossing to compute, so the origin must
        // already lie between them.
        if (std::abs(direction) < 1e-12f) {
            if (origin < low[axis] || origin > high[axis]) {
                return false;
            }
            continue;
        }
        float near = (low[axis] - origin) / direction, far = (high[axis] - origin) / direction;
        if (near > far) {
            std::swap(near, far);
        }
        // The axis is set only by a face crossed after the start. With centre 0 and size 2, a ray
        // from x = -5 along +x gets near 4, far 6 and a normal along -x.
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        leave = std::min(leave, far);
        if (enter > leave) {
            return false;
        }
    }
    glm::vec3 normal(0.0f);
    if (enterAxis >= 0) {
        normal[enterAxis] = local.direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
    } else {
        normal = -local.direction;  // started inside: face the ray
    }
    local.Fill(enter, normal, hit);
    hit.collider = this;
    return true;
}

}  // namespace Engine
