// Triangles to draw: positions with optional normals, vertex colours and texture coordinates, and the
// index list (three per triangle, clockwise seen from the front: in our left-handed axes the face
// normal is then cross(b - a, c - a)).
// Setters bump the version so a GPU copy knows when to upload again.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/color.h"
#include "engine/render/mesh_clusters.h"

namespace Engine {

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh");
    // A copy is a new mesh (its own id) with the same contents.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    const std::string& Name() const { return _name; }
    // Unique for the process: GPU caches key on it, never on the address.
    uint64_t Id() const { return _id; }
    // Goes up with every change.
    uint64_t Version() const { return _version; }
    // Expires when this mesh is destroyed: a GPU copy kept for it can then go at once instead of
    // waiting to be unused for a while (a copy gets its own).
    std::weak_ptr<const void> Lifetime() const { return _life; }

    const std::vector<glm::vec3>& Positions() const { return _positions; }
    const std::vector<glm::vec3>& Normals() const { return _normals; }
    const std::vector<Color>& Colors() const { return _colors; }
    const std::vector<glm::vec2>& Uvs() const { return _uvs; }
    const std::vector<uint32_t>& Indices() const { return _indices; }

    // Normals, colours and UVs are each either empty or one per position. A mesh lives as long as
    // its template, so what a list was grown to hold beyond its size is handed back.
    void SetPositions(std::vector<glm::vec3> positions);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetColors(std::vector<Color> colors);
    void SetUvs(std::vector<glm::vec2> uvs);
    void SetIndices(std::vector<uint32_t> indices);
    void Clear();

    int VertexCount() const { return static_cast<int>(_positions.size()); }
    int TriangleCount() const { return static_cast<int>(_indices.size() / 3); }

    // Every attribute list matches the positions and every index names a vertex; a mesh that fails
    // this is not drawn.
    bool IsValid() const;
    // The box around the positions (worked out when they change).
    const Bounds& GetBounds() const { return _bounds; }

    // Smooth normals from the triangles, each vertex the area-weighted mean of its faces.
    void RecalculateNormals();

    // A large mesh's clusters of nearby triangles (see mesh_clusters.h), worked out on first use after
    // a change and kept; empty for a mesh drawn whole (small, or not valid). Their index ranges are
    // into DrawIndices(), not Indices().
    const std::vector<MeshCluster>& Clusters() const;
    // The index list in the clusters' order, which is what a GPU copy holds: the same triangles with
    // the same corners, so only the order in which a mesh's own triangles are drawn changes.
    std::vector<uint32_t> DrawIndices() const;

private:
    void Touch() { ++_version; }

    std::string _name;
    uint64_t _id = 0;
    uint64_t _version = 1;
    std::shared_ptr<const void> _life = std::make_shared<char>(0);
    std::vector<glm::vec3> _positions;
    std::vector<glm::vec3> _normals;
    std::vector<Color> _colors;
    std::vector<glm::vec2> _uvs;
    std::vector<uint32_t> _indices;
    Bounds _bounds;
    // Worked out from the lists of version _clustersVersion (0: not yet).
    mutable std::vector<MeshCluster> _clusters;
    mutable uint64_t _clustersVersion = 0;
};

}  // namespace Engine
