/*
 * Keeps the list of enabled colliders that ray casts walk, reached through the current runtime; a
 * collider adds itself on enable and takes itself out on disable.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/scene/runtime.h"

namespace Engine {

namespace {

struct EnabledColliderList {
    std::vector<Collider*> colliders;
};

std::vector<Collider*>& EnabledColliders() {
    return Runtime::Current().Registry<EnabledColliderList>().colliders;
}

}  // namespace

const std::vector<Collider*>& Collider::AllColliders() {
    return EnabledColliders();
}

void Collider::OnEnable() {
    EnabledColliders().push_back(this);
}

void Collider::OnDisable() {
    auto& colliders = EnabledColliders();
    // std::remove keeps the others in their order.
    colliders.erase(std::remove(colliders.begin(), colliders.end(), this), colliders.end());
}

}  // namespace Engine
