// Draws camera-facing squares (particles) with one material. Its owner (a particle system) rewrites
// the list each frame; the renderer turns each entry into a quad facing the camera when it draws.
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace Engine {

struct Billboard {
    glm::vec3 position{0.0f};
    // Side length in world units.
    float size = 1.0f;
    // Turn about the view axis, degrees.
    float rotation = 0.0f;
    Color color = Color::White();
};

class BillboardRenderer final : public Component {
public:
    static const std::vector<BillboardRenderer*>& AllRenderers();

    const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    // World positions; the owner keeps the capacity from frame to frame so a steady frame does not
    // allocate.
    std::vector<Billboard>& Billboards() { return _billboards; }
    const std::vector<Billboard>& Billboards() const { return _billboards; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> _material;  // shared: every puff of one effect uses one material
    std::vector<Billboard> _billboards;
};

}  // namespace Engine
