/*
 * Appends transformed parts to shared vertex and index lists, then moves those lists into a mesh.
 * Each vertex gets all four attributes, so the lists stay equally long whatever a part lacks.
 */
#include "engine/render/mesh_builder.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace Engine {

MeshBuilder& MeshBuilder::Add(const Mesh& part, const glm::mat4& transform, std::optional<Color> paint) {
    // Keeps normals square to their surfaces under uneven scaling, where the plain matrix would
    // tilt them. The transform needs an inverse, so no axis may be scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const auto base = static_cast<uint32_t>(_positions.size());
    const std::size_t count = part.Positions().size();
    for (std::size_t i = 0; i < count; ++i) {
        _positions.push_back(glm::vec3(transform * glm::vec4(part.Positions()[i], 1.0f)));
        _normals.push_back(part.Normals().empty() ? glm::vec3(0.0f, 1.0f, 0.0f)
                                                  : glm::normalize(normalMatrix * part.Normals()[i]));
        _colors.push_back(paint ? *paint : part.Colors().empty() ? Color::White() : part.Colors()[i]);
        _uvs.push_back(part.Uvs().empty() ? glm::vec2(0.0f) : part.Uvs()[i]);
    }
    // A mirroring transform turns the winding inside out; swapping two corners turns it back.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    const auto& indices = part.Indices();
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        // Part indices count from the part's own first vertex: after 24 vertices, index 2 becomes
        // 26.
        const uint32_t a = indices[t] + base, b = indices[t + 1] + base, c = indices[t + 2] + base;
        _indices.push_back(a);
        _indices.push_back(mirrored ? c : b);
        _indices.push_back(mirrored ? b : c);
    }
    return *this;
}

std::shared_ptr<Mesh> MeshBuilder::Build() {
    auto mesh = std::make_shared<Mesh>(_name);
    BuildInto(*mesh);
    return mesh;
}

// The target keeps its name and id, and its old contents are replaced.
void MeshBuilder::BuildInto(Mesh& mesh) {
    mesh.Clear();
    mesh.SetPositions(std::move(_positions));
    mesh.SetNormals(std::move(_normals));
    mesh.SetColors(std::move(_colors));
    mesh.SetUvs(std::move(_uvs));
    mesh.SetIndices(std::move(_indices));
    // A moved-from vector has no promised contents; clearing makes the next Add start from vertex
    // 0.
    _positions.clear();
    _normals.clear();
    _colors.clear();
    _uvs.clear();
    _indices.clear();
}

}  // namespace Engine
