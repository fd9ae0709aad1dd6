// A capsule in its object's space: a cylinder with round ends along one of the object's axes, such
// as a boiler or a tank. Its object should be scaled evenly (an uneven scale squashes the test
// like the shape).
#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"

namespace Engine {

class CapsuleCollider final : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    glm::vec3 Center() const { return _center; }
    void SetCenter(glm::vec3 center) { _center = center; }
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius < 0.0f ? 0.0f : radius; }
    // End to end, round ends included; never less than the diameter.
    float Height() const { return _height; }
    void SetHeight(float height) { _height = height; }
    Axis Direction() const { return _direction; }
    void SetDirection(Axis axis) { _direction = axis; }

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    Axis _direction = Axis::Y;
};

}  // namespace Engine
