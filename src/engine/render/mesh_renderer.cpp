#include "engine/render/mesh_renderer.h"

#include <cmath>
#include <glm/mat4x4.hpp>

#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

// Every drawing renderer: renderers walk it between frames, never while it changes.
struct DrawingMeshRenderers {
    std::vector<MeshRenderer*> renderers;
};

std::vector<MeshRenderer*>& Registered() {
    return Runtime::Current().Registry<DrawingMeshRenderers>().renderers;
}

}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::AllRenderers() {
    return Registered();
}

void MeshRenderer::OnEnable() {
    Registered().push_back(this);
}

void MeshRenderer::OnDisable() {
    std::erase(Registered(), this);
}

Bounds MeshRenderer::WorldBounds() const {
    return WorldBounds(GetTransform()->LocalToWorldMatrix());
}

Bounds MeshRenderer::WorldBounds(const glm::mat4& m) const {
    if (_mesh == nullptr) {
        return Bounds(glm::vec3(m[3]), glm::vec3(0.0f));
    }
    const Bounds& local = _mesh->GetBounds();
    const glm::vec3 center = glm::vec3(m * glm::vec4(local.center, 1.0f));
    // The extents of a turned box: each world axis gathers |m| times the local extents.
    glm::vec3 extents(0.0f);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            extents[row] += std::abs(m[col][row]) * local.extents[col];
        }
    }
    return Bounds(center, extents);
}

}  // namespace Engine
