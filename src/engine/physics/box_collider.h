// A box in its object's space: a centre and a size, turned and scaled with the object. A vehicle's
// tap target, or a box fitted around a mesh's bounds.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/bounds.h"
#include "engine/physics/collider.h"

namespace Engine {

class BoxCollider final : public Collider {
public:
    glm::vec3 Center() const { return _center; }
    void SetCenter(glm::vec3 center) { _center = center; }
    // Full edge lengths; negative ones count as their size.
    glm::vec3 Size() const { return _size; }
    void SetSize(glm::vec3 size) { _size = size; }
    // The box around a mesh drawn on the same object (its bounds are in the object's space).
    void FitTo(const Bounds& localBounds);

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;

private:
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
};

}  // namespace Engine
