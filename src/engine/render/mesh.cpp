/*
 * Keeps a mesh's vertex lists and what is derived from them. Each change ends in Touch, which
 * raises the version. Bounds are worked out at once in SetPositions, while clusters wait until
 * Clusters finds that its stored version is behind. Setters do not compare list lengths, so lists
 * can be replaced one by one and IsValid judges the result.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <glm/geometric.hpp>
#include <utility>

namespace Engine {

namespace {

uint64_t NextMeshId() {
    static std::atomic<uint64_t> next{1};
    // Returns the value before the addition, so ids start at 1 and threads making meshes at once
    // still get different ones.
    return next.fetch_add(1);
}

Bounds BoundsOf(const std::vector<glm::vec3>& positions) {
    if (positions.empty()) {
        return Bounds();
    }
    glm::vec3 low = positions.front();
    glm::vec3 high = positions.front();
    for (const glm::vec3& p : positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // Centre and half size: corners (0, 0, 0) and (4, 2, 0) give centre (2, 1, 0) and extents (2,
    // 1, 0).
    return Bounds((low + high) * 0.5f, (high - low) * 0.5f);
}

}  // namespace

Mesh::Mesh(std::string name) : _name(std::move(name)), _id(NextMeshId()) {}

// Version, lifetime token and clusters are not copied: they take their starting values, so the
// copy works out its own clusters on first use.
Mesh::Mesh(const Mesh& other)
    : _name(other._name),
      _id(NextMeshId()),
      _positions(other._positions),
      _normals(other._normals),
      _colors(other._colors),
      _uvs(other._uvs),
      _indices(other._indices),
      _bounds(other._bounds) {}

// Keeps this mesh's id and lifetime token, so a cache keyed on the id learns of the new contents
// through the version alone.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        _name = other._name;
        _positions = other._positions;
        _normals = other._normals;
        _colors = other._colors;
        _uvs = other._uvs;
        _indices = other._indices;
        _bounds = other._bounds;
        Touch();
    }
    return *this;
}

void Mesh::SetPositions(std::vector<glm::vec3> positions) {
    _positions = std::move(positions);
    _positions.shrink_to_fit();
    _bounds = BoundsOf(_positions);
    Touch();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    _normals = std::move(normals);
    _normals.shrink_to_fit();
    Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
    _colors = std::move(colors);
    _colors.shrink_to_fit();
    Touch();
}

void Mesh::SetUvs(std::vector<glm::vec2> uvs) {
    _uvs = std::move(uvs);
    _uvs.shrink_to_fit();
    Touch();
}

void Mesh::SetIndices(std::vector<uint32_t> indices) {
    _indices = std::move(indices);
    _indices.shrink_to_fit();
    Touch();
}

void Mesh::Clear() {
    _positions.clear();
    _normals.clear();
    _colors.clear();
    _uvs.clear();
    _indices.clear();
    _bounds = Bounds();
    Touch();
}

bool Mesh::IsValid() const {
    const std::size_t count = _positions.size();
    auto matches = [count](std::size_t size) { return size == 0 || size == count; };
    if (!matches(_normals.size()) || !matches(_colors.size()) || !matches(_uvs.size())) {
        return false;
    }
    if (_indices.size() % 3 != 0) {
        return false;
    }
    // The limit is the vertex count: with 4 positions, index 3 passes and 4 fails. An empty index
    // list passes.
    return std::all_of(_indices.begin(), _indices.end(), [count](uint32_t i) { return i < count; });
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> normals(_positions.size(), glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < _indices.size(); t += 3) {
        const uint32_t a = _indices[t], b = _indices[t + 1], c = _indices[t + 2];
        if (a >= normals.size() || b >= normals.size() || c >= normals.size()) {
            continue;
        }
        // Left unnormalised on purpose: its length is twice the triangle's area, which gives the
        // weighting. Corners (0, 0, 0), (0, 0, 2), (2, 0, 0) have area 2 and add (0, 4, 0).
        const glm::vec3 face = glm::cross(_positions[b] - _positions[a], _positions[c] - _positions[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (glm::vec3& n : normals) {
        const float length = glm::length(n);
        // Vertices in no triangle, or whose faces cancel out, would divide by about zero; they
        // point up instead.
        n = length > 1e-12f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    SetNormals(std::move(normals));
}

const std::vector<MeshCluster>& Mesh::Clusters() const {
    if (_clustersVersion != _version) {
        std::vector<uint32_t> ordered;
        BuildMeshClusters(_positions, _indices, _clusters, ordered);
        _clusters.shrink_to_fit();
        _clustersVersion = _version;
    }
    return _clusters;
}

std::vector<uint32_t> Mesh::DrawIndices() const {
    std::vector<uint32_t> ordered;
    std::vector<MeshCluster> clusters;
    // Runs on the same lists as Clusters, so the order matches its index ranges as long as the
    // mesh has not changed between the two calls.
    BuildMeshClusters(_positions, _indices, clusters, ordered);
    return ordered;
}

}  // namespace Engine
