#include "engine/render/mesh_clusters.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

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

std::ptrdiff_t PartsFor(std::ptrdiff_t triangles, std::ptrdiff_t per) {
    return (triangles + per - 1) / per;
}

// Halves the range along the longest side of its centres until each part is small enough; the low
// half comes first, so the leaves follow that side from one end to the other.
void SplitInto(Triangles begin, Triangles end, std::vector<std::pair<Triangles, Triangles>>& leaves) {
    const std::ptrdiff_t count = end - begin;
    const std::ptrdiff_t parts = PartsFor(count, MeshClusterLayout::kTrianglesPerCluster);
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

glm::vec3 FaceNormal(const std::vector<glm::vec3>& positions, const std::vector<uint32_t>& indices, uint32_t triangle) {
    const glm::vec3 a = positions[indices[triangle * 3]], b = positions[indices[triangle * 3 + 1]],
                    c = positions[indices[triangle * 3 + 2]];
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    // A triangle without area shows from nowhere: any direction will do.
    return length > 0.0f ? n / length : glm::vec3(0.0f);
}

// Which of the six directions, in the order +z, +x, +y, -z, -x, -y, a face points most along.
int Direction(glm::vec3 n) {
    const glm::vec3 a = glm::abs(n);
    if (a.z >= a.x && a.z >= a.y) {
        return n.z >= 0.0f ? 0 : 3;
    }
    if (a.x >= a.y) {
        return n.x >= 0.0f ? 1 : 4;
    }
    return n.y >= 0.0f ? 2 : 5;
}

void AddCluster(const std::vector<uint32_t>& triangles, const std::vector<glm::vec3>& normals,
                const std::vector<glm::vec3>& positions, const std::vector<uint32_t>& indices,
                std::vector<MeshCluster>& clusters, std::vector<uint32_t>& ordered) {
    MeshCluster cluster;
    cluster.firstIndex = static_cast<int>(ordered.size());
    glm::vec3 low = positions[indices[triangles.front() * 3]];
    glm::vec3 high = low;
    glm::vec3 sum(0.0f);
    for (uint32_t t : triangles) {
        for (int corner = 0; corner < 3; ++corner) {
            const uint32_t index = indices[t * 3 + corner];
            ordered.push_back(index);
            low = glm::min(low, positions[index]);
            high = glm::max(high, positions[index]);
        }
        sum += normals[t];
    }
    cluster.indexCount = static_cast<int>(ordered.size()) - cluster.firstIndex;
    cluster.bounds = Bounds((low + high) * 0.5f, (high - low) * 0.5f);
    const float length = glm::length(sum);
    if (length > 1e-6f) {
        cluster.coneAxis = sum / length;
        float narrowest = 1.0f;
        for (uint32_t t : triangles) {
            if (normals[t] != glm::vec3(0.0f)) {
                narrowest = std::min(narrowest, glm::dot(normals[t], cluster.coneAxis));
            }
        }
        // A little wider than measured, for the rounding of the normals themselves.
        cluster.coneCos = narrowest - 1e-5f;
    }
    clusters.push_back(cluster);
}

// One spatial chunk: its triangles by the way they face, each direction a cluster.
void AddChunk(Triangles begin, Triangles end, const std::vector<glm::vec3>& positions,
              const std::vector<uint32_t>& indices, std::vector<glm::vec3>& normals,
              std::vector<MeshCluster>& clusters, std::vector<uint32_t>& ordered) {
    // Inside a cluster the triangles keep the order they were made in.
    std::sort(begin, end, [](const Triangle& a, const Triangle& b) { return a.id < b.id; });
    std::vector<uint32_t> byDirection[6];
    for (Triangles t = begin; t != end; ++t) {
        normals[t->id] = FaceNormal(positions, indices, t->id);
        byDirection[Direction(normals[t->id])].push_back(t->id);
    }
    for (const std::vector<uint32_t>& triangles : byDirection) {
        if (!triangles.empty()) {
            AddCluster(triangles, normals, positions, indices, clusters, ordered);
        }
    }
}

}  // namespace

bool FacesAwayFrom(const MeshCluster& cluster, glm::vec3 eye) {
    if (cluster.coneCos <= 0.0f) {
        return false;
    }
    // A face n through a point p of the box shows when dot(n, eye - p) > 0. With v = eye - centre,
    // dot(n, eye - p) <= dot(n, v) + dot(|n|, extents), and over the cone the largest dot(n, v) is
    // s cos + t sin (s and t being v along the axis and across it), while |n - axis| stays under
    // sqrt(2 - 2 cos).
    const glm::vec3 v = eye - cluster.bounds.center;
    const glm::vec3 e = cluster.bounds.extents;
    const float s = glm::dot(v, cluster.coneAxis);
    const float t = std::sqrt(std::max(0.0f, glm::dot(v, v) - s * s));
    const float sine = std::sqrt(std::max(0.0f, 1.0f - cluster.coneCos * cluster.coneCos));
    const float spread = std::sqrt(std::max(0.0f, 2.0f - 2.0f * cluster.coneCos));
    const float reach = glm::dot(glm::abs(cluster.coneAxis), e) + spread * glm::length(e);
    // Faces turned away by less than about a tenth of a degree stay: the rasteriser's rounding of
    // corners to its pixel grid can still turn such a sliver to the front.
    const float margin = 2e-3f * std::sqrt(s * s + t * t) + 1e-5f;
    return s * cluster.coneCos + t * sine + reach + margin < 0.0f;
}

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
        const std::ptrdiff_t sectors = PartsFor(count, MeshClusterLayout::kTrianglesPerSector);
        for (std::ptrdiff_t s = 0; s < sectors; ++s) {
            leaves.emplace_back(triangles.begin() + count * s / sectors, triangles.begin() + count * (s + 1) / sectors);
        }
    } else {
        SplitInto(triangles.begin(), triangles.end(), leaves);
    }

    ordered.clear();
    ordered.reserve(indices.size());
    std::vector<glm::vec3> normals(triangleCount);
    for (const auto& [begin, end] : leaves) {
        AddChunk(begin, end, positions, indices, normals, clusters, ordered);
    }
}

}  // namespace Engine
