// What one camera draws in one frame, worked out without GL: the renderers it sees (culled against
// its view, filtered by its culling mask), in drawing order, and the camera-facing quads of every
// billboard renderer. Opaque work goes by queue, then material, then near to far; see-through work by
// queue, then far to near. The GL renderer draws the list; the null renderer only counts it. The
// buffers keep their capacity, so a steady frame does not allocate.
// A large mesh (one with clusters) is culled cluster by cluster as well: it becomes one item per run
// of neighbouring clusters in view (and, for a material that culls back faces, not turned wholly
// away from the camera), each drawing that run's range of the mesh's indices, in the order of the
// mesh's index list.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/color.h"

namespace Engine {

class Camera;
class Material;
class Mesh;

struct DrawItem {
    // Null for a billboard batch.
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    // From the camera to the bounds' centre.
    float distance = 0.0f;
    int queue = 0;
    // For a mesh: the indices to draw, [firstIndex, firstIndex + indexCount) of the mesh's
    // DrawIndices() (which is what its GPU copy holds); the whole list unless only part is in view.
    int firstIndex = 0;
    int indexCount = 0;
    // For a billboard batch: its quads in the list's vertices, 4 vertices a quad.
    int firstQuad = 0;
    int quadCount = 0;
};

struct BillboardVertex {
    glm::vec3 position{0.0f};
    Color color;
    glm::vec2 uv{0.0f};
};

class DrawList {
public:
    void Build(const Camera& camera);

    // On by default. Off, a mesh in view is drawn whole however little of it is seen: for comparing
    // pictures, which must not change.
    void SetClusterCulling(bool on) { _clusterCulling = on; }
    bool ClusterCulling() const { return _clusterCulling; }

    const std::vector<DrawItem>& Opaque() const { return _opaque; }
    const std::vector<DrawItem>& Transparent() const { return _transparent; }
    // Four a quad, bottom-left, bottom-right, top-right, top-left as the camera sees them.
    const std::vector<BillboardVertex>& BillboardVertices() const { return _billboardVertices; }

    const glm::mat4& View() const { return _view; }
    const glm::mat4& Projection() const { return _projection; }
    const glm::mat4& ViewProjection() const { return _viewProjection; }
    glm::vec3 CameraPosition() const { return _cameraPosition; }

    // Renderers left out because they were outside the view.
    int CulledCount() const { return _culled; }
    int TriangleCount() const { return _triangles; }

private:
    struct Frustum {
        glm::vec4 planes[6];
        bool SeesSphere(glm::vec3 center, float radius) const;
        // The box is wholly outside no plane (its corner furthest along a plane's normal is behind none).
        bool SeesBox(glm::vec3 center, glm::vec3 extents) const;
        // The same planes in the space a model matrix maps from (boxes in a mesh's own space are then
        // tested as the turned and scaled shapes they become, not the larger boxes around those).
        Frustum InSpaceOf(const glm::mat4& model) const;
    };
    struct Depth {
        float distance;
        int index;
    };

    void AddMeshes(const Camera& camera, const Frustum& frustum);
    // The runs of the mesh's clusters in view, one item each; false when none is.
    bool AddClusterRuns(const DrawItem& whole, const Frustum& frustum);
    void Add(const DrawItem& item);
    void AddBillboards(const Camera& camera);

    std::vector<DrawItem> _opaque;
    std::vector<DrawItem> _transparent;
    std::vector<BillboardVertex> _billboardVertices;
    std::vector<Depth> _order;
    glm::mat4 _view{1.0f};
    glm::mat4 _projection{1.0f};
    glm::mat4 _viewProjection{1.0f};
    glm::vec3 _cameraPosition{0.0f};
    int _culled = 0;
    int _triangles = 0;
    bool _clusterCulling = true;
};

}  // namespace Engine
