// Splits a large mesh into clusters of nearby triangles, each with its own box, so a camera that sees
// one end of a long ground piece (or one arc of a ring of mountains) draws only the clusters in its
// view instead of the whole mesh. A software rasteriser shades and clips every triangle it is handed,
// on screen or not.
//
// The clusters' triangles lie one cluster after another in a reordered copy of the index list (every
// triangle keeps its corners and so its winding), and clusters that are usually seen together lie
// next to each other: along the longest side of a strip, round the circle of a ring. A run of
// neighbouring clusters in view is then one draw, and a mesh wholly in view is still one draw (unless
// faces turned away are left out, below).
//
// Each spatial chunk is cut once more by the way its faces point (six directions), and each of those
// clusters keeps a cone round its faces' normals: from where a camera stands, a cluster of faces that
// all point away from it can be left out for a material that culls back faces. The six come in the
// order +z, +x, +y, -z, -x, -y, so the three a camera sees of a chunk are, for most places it can
// stand, one run that goes on into the next chunk.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/bounds.h"

namespace Engine {

struct MeshCluster {
    // Around the corners of its triangles, in the mesh's own space.
    Bounds bounds;
    // Its triangles in the clustered index order: indices [firstIndex, firstIndex + indexCount).
    int firstIndex = 0;
    int indexCount = 0;
    // Every face normal n of its triangles has dot(n, coneAxis) >= coneCos; coneCos <= 0 means the
    // faces point too many ways for a camera to be behind all of them.
    glm::vec3 coneAxis{0.0f, 1.0f, 0.0f};
    float coneCos = 0.0f;
};

// Whether every face of the cluster points away from a camera at eye (in the mesh's own space), so
// none can show where back faces are culled. False whenever in doubt.
bool FacesAwayFrom(const MeshCluster& cluster, glm::vec3 eye);

struct MeshClusterLayout {
    // Meshes with fewer triangles are drawn whole: a draw costs more than the few triangles saved.
    static constexpr int kSplitFromTriangles = 256;
    // About this many triangles a spatial chunk (before it is cut by the way its faces point): small
    // enough to follow the view's edge closely, large enough that the checks and the extra draws of a
    // partly seen mesh stay cheap.
    static constexpr int kTrianglesPerCluster = 192;
    // A ring is cut into sectors of about this many: a camera inside sees an arc of a fraction of it.
    static constexpr int kTrianglesPerSector = 64;
    // A draw costs the software rasteriser about as much as this many triangles: a run of seen
    // clusters goes on over a few left-out triangles rather than becoming two draws.
    static constexpr int kTrianglesWorthADraw = 24;
};

// Clusters for the triangles of `indices` (three per triangle) over `positions`, and the index list
// reordered to match them (`ordered`, resized to indices.size()). A mesh below
// MeshClusterLayout::kSplitFromTriangles, or one with an index outside `positions` or a count not a
// multiple of three, gets no clusters and `ordered` equal to `indices`. The same input always gives
// the same clusters and order. Within a cluster the triangles keep their order in `indices`.
void BuildMeshClusters(const std::vector<glm::vec3>& positions, const std::vector<uint32_t>& indices,
                       std::vector<MeshCluster>& clusters, std::vector<uint32_t>& ordered);

}  // namespace Engine
