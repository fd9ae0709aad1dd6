// Ray casts against every active and enabled collider of the scene (not the terrain).
#pragma once

#include <limits>
#include <vector>

#include "engine/physics/raycast_hit.h"
#include "engine/scene/ray.h"

namespace Engine {

class Physics {
public:
    Physics() = delete;

    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Every layer.
    static constexpr int kAllLayers = ~0;

    // The nearest hit within maxDistance on a collider whose object's layer is in layerMask.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kAllLayers);
    // Every collider hit, nearest first, into out (cleared first; its capacity is reused).
    static void RaycastAll(const Ray& ray, std::vector<RaycastHit>& out, float maxDistance = kInfinity,
                           int layerMask = kAllLayers);
};

}  // namespace Engine
