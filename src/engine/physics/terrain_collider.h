// A collider made from a height field: the ground the camera and the train stand on. Its object's
// position moves the field (rotation and scale are not applied). Ray casts test this collider alone.
#pragma once

#include "engine/physics/height_field.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/component.h"
#include "engine/scene/ray.h"

namespace Engine {

class TerrainCollider final : public Component {
public:
    const HeightField& Field() const { return _field; }
    void SetField(HeightField field) { _field = std::move(field); }

    // The first point of the field within maxDistance along the ray (either side of the surface).
    // False, with hit untouched, for a miss, an empty field or a collider that is not active and
    // enabled.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

private:
    // The nearest hit on the two triangles of one cell, if any is within maxDistance.
    bool HitCell(const Ray& ray, glm::vec3 offset, int column, int row, float maxDistance,
                 RaycastHit& hit) const;

    HeightField _field;
};

}  // namespace Engine
