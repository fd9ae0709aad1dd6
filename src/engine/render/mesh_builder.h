// Puts one mesh together from many parts (a vehicle's boiler, cab, domes and rails; a field with its
// hedges), each moved into place and optionally painted, so that the whole is one draw call. Parts
// are copied in as they are added; nothing is copied again until the mesh is built.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/mesh.h"

namespace Engine {

class MeshBuilder {
public:
    explicit MeshBuilder(std::string name = "Mesh") : _name(std::move(name)) {}

    // The part moved by transform, normals turned with it; a mirroring transform keeps its faces
    // facing out. Missing normals point up, missing colours are white. With paint, every vertex of
    // the part takes that colour.
    MeshBuilder& Add(const Mesh& part, const glm::mat4& transform = glm::mat4(1.0f),
                     std::optional<Color> paint = std::nullopt);

    bool Empty() const { return _positions.empty(); }
    int VertexCount() const { return static_cast<int>(_positions.size()); }

    // The mesh of everything added so far; the builder is empty afterwards.
    std::shared_ptr<Mesh> Build();
    void BuildInto(Mesh& mesh);

private:
    std::string _name;
    std::vector<glm::vec3> _positions;
    std::vector<glm::vec3> _normals;
    std::vector<Color> _colors;
    std::vector<glm::vec2> _uvs;
    std::vector<uint32_t> _indices;
};

}  // namespace Engine
