/*
 * Casts a ray by asking each enabled collider whose layer is in the mask, either keeping the
 * nearest hit or collecting one hit per collider and sorting them by distance.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"

namespace Engine {

namespace {

bool InMask(const Collider& collider, int layerMask) {
    const int layer = collider.GetGameObject()->Layer();
    // The range test comes first because shifting by a negative count, or by 32 or more, is
    // undefined.
    return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    bool found = false;
    RaycastHit candidate;
    for (const Collider* collider : Collider::AllColliders()) {
        if (InMask(*collider, layerMask) && collider->Raycast(ray, candidate, maxDistance)) {
            // Shrinking the reach makes later colliders answer only if they are at least as near.
            maxDistance = candidate.distance;
            hit = candidate;
            found = true;
        }
    }
    return found;
}

void Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& out, float maxDistance, int layerMask) {
    out.clear();
    RaycastHit candidate;
    for (const Collider* collider : Collider::AllColliders()) {
        if (InMask(*collider, layerMask) && collider->Raycast(ray, candidate, maxDistance)) {
            out.push_back(candidate);
        }
    }
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

}  // namespace Engine
