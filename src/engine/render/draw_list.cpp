#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "engine/render/billboard_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

// The view planes of a GL-style clip matrix (Gribb and Hartmann), normals pointing inwards.
void ExtractPlanes(const glm::mat4& m, glm::vec4 (&planes)[6]) {
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes[0] = row3 + row0;
    planes[1] = row3 - row0;
    planes[2] = row3 + row1;
    planes[3] = row3 - row1;
    planes[4] = row3 + row2;
    planes[5] = row3 - row2;
    for (glm::vec4& plane : planes) {
        const float length = glm::length(glm::vec3(plane));
        if (length > 0.0f) {
            plane /= length;
        }
    }
}

bool InMask(const Camera& camera, const GameObject& object) {
    const int layer = object.Layer();
    return layer < 0 || layer > 31 || ((camera.CullingMask() >> layer) & 1) != 0;
}

}  // namespace

bool DrawList::Frustum::SeesSphere(glm::vec3 center, float radius) const {
    for (const glm::vec4& plane : planes) {
        if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) {
            return false;
        }
    }
    return true;
}

bool DrawList::Frustum::SeesBox(glm::vec3 center, glm::vec3 extents) const {
    for (const glm::vec4& plane : planes) {
        const glm::vec3 normal(plane);
        const float reach = glm::dot(glm::abs(normal), extents);
        if (glm::dot(normal, center) + plane.w < -reach) {
            return false;
        }
    }
    return true;
}

DrawList::Frustum DrawList::Frustum::InSpaceOf(const glm::mat4& model) const {
    // A plane p sees the world point M x as (p M) sees x; the planes need not be of unit length for
    // SeesBox.
    Frustum local;
    for (int i = 0; i < 6; ++i) {
        local.planes[i] = planes[i] * model;
    }
    return local;
}

void DrawList::Build(const Camera& camera) {
    _opaque.clear();
    _transparent.clear();
    _billboardVertices.clear();
    _culled = 0;
    _triangles = 0;

    _view = camera.WorldToCameraMatrix();
    _projection = camera.ProjectionMatrix();
    _viewProjection = _projection * _view;
    _cameraPosition = camera.GetTransform()->Position();

    Frustum frustum;
    ExtractPlanes(_viewProjection, frustum.planes);
    AddMeshes(camera, frustum);
    AddBillboards(camera);

    std::sort(_opaque.begin(), _opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) {
            return a.queue < b.queue;
        }
        if (a.material != b.material) {
            return a.material < b.material;
        }
        if (a.distance != b.distance) {
            return a.distance < b.distance;
        }
        // A mesh's runs share its distance: they keep the order of its index list.
        return a.firstIndex < b.firstIndex;
    });
    std::sort(_transparent.begin(), _transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) {
            return a.queue < b.queue;
        }
        if (a.distance != b.distance) {
            return a.distance > b.distance;
        }
        return a.firstIndex < b.firstIndex;
    });
}

void DrawList::AddMeshes(const Camera& camera, const Frustum& frustum) {
    for (const MeshRenderer* renderer : MeshRenderer::AllRenderers()) {
        const Mesh* mesh = renderer->SharedMesh().get();
        const Material* material = renderer->SharedMaterial().get();
        if (mesh == nullptr || material == nullptr || mesh->TriangleCount() == 0 ||
            !InMask(camera, *renderer->GetGameObject())) {
            continue;
        }
        // Worked out once: each step up the parents costs a matrix product.
        const glm::mat4 model = renderer->GetTransform()->LocalToWorldMatrix();
        const Bounds bounds = renderer->WorldBounds(model);
        // The box, not a sphere around it: long flat things (ground pieces) are culled as they are.
        if (!frustum.SeesBox(bounds.center, bounds.extents)) {
            ++_culled;
            continue;
        }
        if (renderer->HasDrawDistance()) {
            const float away = glm::distance(glm::vec3(model[3]), _cameraPosition);
            if (away < renderer->DrawDistanceMin() || away >= renderer->DrawDistanceMax()) {
                continue;
            }
        }
        const float distance = glm::distance(bounds.center, _cameraPosition);
        DrawItem item;
        item.mesh = mesh;
        item.material = material;
        item.model = model;
        item.distance = distance;
        item.queue = material->GetShader().State().queue;
        item.indexCount = static_cast<int>(mesh->Indices().size());
        if (!_clusterCulling || mesh->Clusters().empty()) {
            Add(item);
        } else if (!AddClusterRuns(item, frustum)) {
            ++_culled;
        }
    }
}

bool DrawList::AddClusterRuns(const DrawItem& whole, const Frustum& frustum) {
    const Frustum local = frustum.InSpaceOf(whole.model);
    // Faces turned away are left out only where the GPU would drop them too: a material that culls
    // back faces, and a model matrix that does not mirror (which turns fronts into backs).
    const bool backsCulled = whole.material->GetShader().State().cull == CullMode::Back &&
                             glm::determinant(glm::mat3(whole.model)) > 0.0f;
    const glm::vec3 eye = backsCulled ? glm::vec3(glm::inverse(whole.model) * glm::vec4(_cameraPosition, 1.0f))
                                      : glm::vec3(0.0f);
    DrawItem run = whole;
    run.indexCount = 0;
    // Left-out clusters since the run's last seen one: drawn after all when few enough that an extra
    // draw would cost more than they do.
    int gap = 0;
    for (const MeshCluster& cluster : whole.mesh->Clusters()) {
        const bool seen = local.SeesBox(cluster.bounds.center, cluster.bounds.extents) &&
                          !(backsCulled && FacesAwayFrom(cluster, eye));
        if (!seen) {
            gap += cluster.indexCount;
            continue;
        }
        if (run.indexCount > 0 && gap / 3 > MeshClusterLayout::kTrianglesWorthADraw) {
            Add(run);
            run.indexCount = 0;
        }
        // The clusters lie end to end in the index list: a run goes from its first seen cluster on.
        if (run.indexCount == 0) {
            run.firstIndex = cluster.firstIndex;
        }
        run.indexCount = cluster.firstIndex + cluster.indexCount - run.firstIndex;
        gap = 0;
    }
    if (run.indexCount > 0) {
        Add(run);
    }
    return run.indexCount > 0;
}

void DrawList::Add(const DrawItem& item) {
    _triangles += item.mesh != nullptr ? item.indexCount / 3 : item.quadCount * 2;
    (item.queue >= Shader::kTransparentQueue ? _transparent : _opaque).push_back(item);
}

void DrawList::AddBillboards(const Camera& camera) {
    const glm::quat rotation = camera.GetTransform()->Rotation();
    const glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);

    for (const BillboardRenderer* renderer : BillboardRenderer::AllRenderers()) {
        const Material* material = renderer->SharedMaterial().get();
        const std::vector<Billboard>& billboards = renderer->Billboards();
        if (material == nullptr || billboards.empty() || !InMask(camera, *renderer->GetGameObject())) {
            continue;
        }
        // Far puffs first, so the near ones blend over them.
        _order.clear();
        glm::vec3 center(0.0f);
        for (int i = 0; i < static_cast<int>(billboards.size()); ++i) {
            _order.push_back(Depth{glm::dot(billboards[i].position - _cameraPosition, forward), i});
            center += billboards[i].position;
        }
        std::sort(_order.begin(), _order.end(),
                  [](const Depth& a, const Depth& b) { return a.distance > b.distance; });

        DrawItem item;
        item.material = material;
        item.queue = material->GetShader().State().queue;
        item.firstQuad = static_cast<int>(_billboardVertices.size() / 4);
        item.quadCount = static_cast<int>(billboards.size());
        item.distance = glm::distance(center / static_cast<float>(billboards.size()), _cameraPosition);
        for (const Depth& depth : _order) {
            const Billboard& b = billboards[depth.index];
            const float half = b.size * 0.5f;
            const float turn = glm::radians(b.rotation);
            const glm::vec3 r = (right * std::cos(turn) + up * std::sin(turn)) * half;
            const glm::vec3 u = (up * std::cos(turn) - right * std::sin(turn)) * half;
            _billboardVertices.push_back({b.position - r - u, b.color, {0.0f, 0.0f}});
            _billboardVertices.push_back({b.position + r - u, b.color, {1.0f, 0.0f}});
            _billboardVertices.push_back({b.position + r + u, b.color, {1.0f, 1.0f}});
            _billboardVertices.push_back({b.position - r + u, b.color, {0.0f, 1.0f}});
        }
        Add(item);
    }
}

}  // namespace Engine
