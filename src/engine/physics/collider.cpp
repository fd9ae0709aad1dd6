#include "engine/physics/collider.h"

#include <algorithm>

namespace Engine {

namespace {

std::vector<Collider*>& EnabledColliders() {
    static std::vector<Collider*> colliders;
    return colliders;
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
    colliders.erase(std::remove(colliders.begin(), colliders.end(), this), colliders.end());
}

}  // namespace Engine
