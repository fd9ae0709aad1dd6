// The shapes a ray can hit: what a tap on a 3D object (a vehicle, a sign) is tested against. Each
// collider sits on an object and moves, turns and scales with it. Only active and enabled colliders
// are hit. The terrain collider is not one of them: the camera casts against the ground alone.
#pragma once

#include <vector>

#include "engine/physics/raycast_hit.h"
#include "engine/scene/component.h"
#include "engine/scene/ray.h"

namespace Engine {

class Collider : public Component {
public:
    // Active and enabled colliders, in the order they became so.
    static const std::vector<Collider*>& AllColliders();

    // The nearest point of this collider within maxDistance along the ray, entering from outside (a
    // ray that starts inside hits where it starts). False, with hit untouched, for a miss.
    virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
