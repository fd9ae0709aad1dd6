// Draws a mesh with a material at its object's place. Mesh and material are shared (one cube, one
// material for many objects), so a change to either shows on every renderer that holds it. Drawn
// while active and enabled, when its object's layer is in the camera's culling mask and the camera
// is within its draw distances of the centre of its bounds.
#pragma once

#include <glm/mat4x4.hpp>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace Engine {

class MeshRenderer final : public Component {
public:
    // Active and enabled renderers, in the order they became so.
    static const std::vector<MeshRenderer*>& AllRenderers();

    const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }
    const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    // The world box around the transformed mesh bounds.
    Bounds WorldBounds() const;
    // The same for a local-to-world matrix the caller already has (its transform's).
    Bounds WorldBounds(const glm::mat4& localToWorld) const;

    // Drawn only for a camera at least `min` and less than `max` from its object's position: two
    // renderers on one object with adjoining ranges show its detailed mesh near and a plain one far,
    // never both and never neither. Every distance by default.
    void SetDrawDistance(float min, float max) {
        _drawMin = min;
        _drawMax = max;
    }
    float DrawDistanceMin() const { return _drawMin; }
    float DrawDistanceMax() const { return _drawMax; }
    bool HasDrawDistance() const { return _drawMin > 0.0f || _drawMax < std::numeric_limits<float>::infinity(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Mesh> _mesh;          // shared: many objects draw one mesh
    std::shared_ptr<Material> _material;  // shared: a material change shows on every user
    float _drawMin = 0.0f;
    float _drawMax = std::numeric_limits<float>::infinity();
};

}  // namespace Engine
