#include "engine/render/mesh_clusters.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace Engine {

namespace {

struct Triangle {
    glm::vec3 centroid;
    uint32_t id;
};

using Triangles = std::vector<Triangle>::iterator;

struct Box {
    glm::vec3 low{0.0f};
    glm::vec3 high{0.0f};
    glm::vec3 Extents() const { return (high - low) * 0.5f; }
    glm::vec3 Center() const { return (high + low) * 0.5f; }
};

Box CentroidBox(Triangles begin, Triangles end) {
    Box box{begin->centroid, begin->centroid};
    for (Triangles t = begin; t != end; ++t) {
        box.low = glm::min(box.low, t->centroid);
        box.high = glm::max(box.high, t->centroid);
    }
    return box;
}

bool IndicesNamePositions(const std::vector<glm::vec3>& positions, const std::vector<uint32_t>& indices) {
    return indices.size() % 3 == 0 &&
           std::all_of(indices.begin(), indices.end(), [&](uint32_t i) { return i < positions.size(); });
}

float Radius(const Triangle& t, glm::vec3 center) {
    return std::hypot(t.centroid.x - center.x, t.centroid.z - center.z);
}

// A flat round band of triangles with nothing near its middle (mountains round a plain, the rim and
// fan of a disc): a camera inside sees an arc of it, so it is cut into sectors round the circle.
bool IsRing(const std::vector<Triangle>& triangles, const Box& box) {
    const glm::vec3 e = box.Extents();
    const float wide = std::max(e.x, e.z), narrow = std::min(e.x, e.z);
    if (narrow <= 0.0f || narrow < 0.5f * wide || e.y > 0.5f * narrow) {
        return false;
    }
    const glm::vec3 center = box.Center();
    float inner = wide, outer = 0.0f;
    for (const Triangle& t : triangles) {
        const float r = Radius(t, center);
        inner = std::min(inner, r);
        outer = std::max(outer, r);
    }
    return inner >= 0.35f * outer;
}

// Every comparison falls back on the triangle's place in the list, so the order is the same on every
// run and every standard library.
void SortAlong(Triangles begin, Triangles end, int axis) {
    std::sort(begin, end, [axis](const Triangle& a, const Triangle& b) {
        if (a.centroid[axis] != b.centroid[axis]) {
            return a.centroid[axis] < b.centroid[axis];
        }
        return a.id < b.id;
    });
}

void SortByAngle(std::vector<Triangle>& triangles, glm::vec3 center) {
    auto angle = [center](const Triangle& t) { return std::atan2(t.centroid.z - center.z, t.centroid.x - center.x); };
    std::sort(triangles.begin(), triangles.end(), [&](const Triangle& a, const Triangle& b) {
        const float aa = angle(a), ab = angle(b);
        if (aa != ab) {
            return aa < ab;
        }
        return a.id < b.id;
    });
}

std::ptrdiff_t ClustersFor(std::ptrdiff_t triangles) {
    const std::ptrdiff_t per = MeshClusterLayout::kTrianglesPerCluster;
    return (triangles + per - 1) / per;
}

// Halves the range along the longest side of its centres until each part is small enough; the low
// half comes first, so the leaves follow that side from one end to the other.
void SplitInto(Triangles begin, Triangles end, std::vector<std::pair<Triangles, Triangles>>& leaves) {
    const std::ptrdiff_t count = end - begin;
    const std::ptrdiff_t parts = ClustersFor(count);
    if (parts <= 1) {
        leaves.emplace_back(begin, end);
        return;
    }
    const glm::vec3 e = CentroidBox(begin, end).Extents();
    const int axis = e.x >= e.y && e.x >= e.z ? 0 : (e.y >= e.z ? 1 : 2);
    SortAlong(begin, end, axis);
    // Cut where the parts on either side come out about as full as each other.
    const Triangles middle = begin + count * (parts / 2) / parts;
    SplitInto(begin, middle, leaves);
    SplitInto(middle, end, leaves);
}

void AddCluster(Triangles begin, Triangles end, const std::vector<glm::vec3>& positions,
                const std::vector<uint32_t>& indices, std::vector<MeshCluster>& clusters,
                std::vector<uint32_t>& ordered) {
    // Inside a cluster the triangles keep the order they were made in.
    std::sort(begin, end, [](const Triangle& a, const Triangle& b) { return a.id < b.id; });
    MeshCluster cluster;
    cluster.firstIndex = static_cast<int>(ordered.size());
    glm::vec3 low = positions[indices[begin->id * 3]];
    glm::vec3 high = low;
    for (Triangles t = begin; t != end; ++t) {
        for (int corner = 0; corner < 3; ++corner) {
            const uint32_t index = indices[t->id * 3 + corner];
            ordered.push_back(index);
            low = glm::min(low, positions[index]);
            high = glm::max(high, positions[index]);
        }
    }
    cluster.indexCount = static_cast<int>(ordered.size()) - cluster.firstIndex;
    cluster.bounds = Bounds((low + high) * 0.5f, (high - low) * 0.5f);
    clusters.push_back(cluster);
}

}  // namespace

void BuildMeshClusters(const std::vector<glm::vec3>& positions, const std::vector<uint32_t>& indices,
                       std::vector<MeshCluster>& clusters, std::vector<uint32_t>& ordered) {
    clusters.clear();
    const std::size_t triangleCount = indices.size() / 3;
    if (triangleCount < static_cast<std::size_t>(MeshClusterLayout::kSplitFromTriangles) ||
        !IndicesNamePositions(positions, indices)) {
        ordered = indices;
        return;
    }
    std::vector<Triangle> triangles(triangleCount);
    for (std::size_t t = 0; t < triangleCount; ++t) {
        const glm::vec3 a = positions[indices[t * 3]], b = positions[indices[t * 3 + 1]],
                        c = positions[indices[t * 3 + 2]];
        triangles[t] = Triangle{(a + b + c) / 3.0f, static_cast<uint32_t>(t)};
    }

    std::vector<std::pair<Triangles, Triangles>> leaves;
    const Box box = CentroidBox(triangles.begin(), triangles.end());
    if (IsRing(triangles, box)) {
        SortByAngle(triangles, box.Center());
        const auto count = static_cast<std::ptrdiff_t>(triangles.size());
        const std::ptrdiff_t sectors = ClustersFor(count);
        for (std::ptrdiff_t s = 0; s < sectors; ++s) {
            leaves.emplace_back(triangles.begin() + count * s / sectors, triangles.begin() + count * (s + 1) / sectors);
        }
    } else {
        SplitInto(triangles.begin(), triangles.end(), leaves);
    }

    ordered.clear();
    ordered.reserve(indices.size());
    clusters.reserve(leaves.size());
    for (const auto& [begin, end] : leaves) {
        AddCluster(begin, end, positions, indices, clusters, ordered);
    }
}

}  // namespace Engine
