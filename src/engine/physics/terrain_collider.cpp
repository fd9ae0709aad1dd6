/*
 * Finds where a ray first meets a height field without testing the whole grid. The ray is put into
 * grid coordinates, clipped to the field's rectangle and to maxDistance, then followed from cell
 * to cell; HitCell tests the two triangles of each cell on the way. Because cells come in order
 * along the ray, the first one with a hit ends the search. Parameters throughout belong to the
 * world ray, so they compare directly with maxDistance.
 */
#include "engine/physics/terrain_collider.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/scene/transform.h"

namespace Engine {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Ray against triangle (Moller and Trumbore), both sides; the distance along the ray, or a negative.
float HitTriangle(const Ray& ray, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 e1 = b - a, e2 = c - a;
    const glm::vec3 p = glm::cross(ray.direction, e2);
    const float det = glm::dot(e1, p);
    // The ray runs along the triangle's plane, or the triangle has no area; dividing by det would
    // blow up.
    if (std::abs(det) < 1e-12f) {
        return -1.0f;
    }
    const float inv = 1.0f / det;
    const glm::vec3 s = ray.origin - a;
    const float u = glm::dot(s, p) * inv;
    // A hair of slack so a ray down a shared edge hits one of the two triangles.
    constexpr float kEdge = 1e-5f;
    // u and v are the weights of b and c: inside the triangle both are at least 0 and their sum is
    // at most 1.
    if (u < -kEdge || u > 1.0f + kEdge) {
        return -1.0f;
    }
    const glm::vec3 q = glm::cross(s, e1);
    const float v = glm::dot(ray.direction, q) * inv;
    if (v < -kEdge || u + v > 1.0f + kEdge) {
        return -1.0f;
    }
    return glm::dot(e2, q) * inv;
}

// The part [enter, leave] of the ray's length inside the slab low..high on one axis.
bool ClipSlab(float origin, float direction, float low, float high, float& enter, float& leave) {
    // No crossing to compute: the ray stays in the slab for its whole length or never enters it.
    if (std::abs(direction) < 1e-12f) {
        return origin >= low && origin <= high;
    }
    float t0 = (low - origin) / direction, t1 = (high - origin) / direction;
    if (t0 > t1) {
        std::swap(t0, t1);
    }
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    return enter <= leave;
}

}  // namespace

bool TerrainCollider::HitCell(const Ray& ray, glm::vec3 offset, int column, int row, float maxDistance,
                              RaycastHit& hit) const {
    const glm::vec3 p00 = _field.PointAt(column, row) + offset;
    const glm::vec3 p10 = _field.PointAt(column + 1, row) + offset;
    const glm::vec3 p01 = _field.PointAt(column, row + 1) + offset;
    const glm::vec3 p11 = _field.PointAt(column + 1, row + 1) + offset;
    float best = kInfinity;
    glm::vec3 normal(0.0f, 1.0f, 0.0f);
    // Both triangles are wound so that their cross product points up; it is flipped below for a
    // ray from underneath.
    const glm::vec3 triangles[2][3] = {{p00, p11, p10}, {p00, p01, p11}};
    for (const auto& t : triangles) {
        const float d = HitTriangle(ray, t[0], t[1], t[2]);
        if (d >= 0.0f && d <= maxDistance && d < best) {
            best = d;
            normal = glm::normalize(glm::cross(t[1] - t[0], t[2] - t[0]));
        }
    }
    if (best == kInfinity) {
        return false;
    }
    if (glm::dot(normal, ray.direction) > 0.0f) {
        normal = -normal;
    }
    hit.point = ray.GetPoint(best);
    hit.normal = normal;
    hit.distance = best;
    return true;
}

bool TerrainCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // The negated comparison also refuses a NaN distance.
    if (_field.Empty() || !IsActiveAndEnabled() || !(maxDistance >= 0.0f) ||
        ray.direction == glm::vec3(0.0f)) {
        return false;
    }
    const glm::vec3 offset = GetTransform()->Position();
    const glm::vec3 origin = _field.Origin() + offset;
    const float cell = _field.CellSize();
    // Grid coordinates: one unit a cell, sample (0, 0) at 0.
    const float u0 = (ray.origin.x - origin.x) / cell, v0 = (ray.origin.z - origin.z) / cell;
    const float du = ray.direction.x / cell, dv = ray.direction.z / cell;
    // 5 columns of samples make 4 cells, so the last cell index is 3.
    const int lastColumn = _field.Columns() - 2, lastRow = _field.Rows() - 2;

    float enter = 0.0f, leave = maxDistance;
    if (!ClipSlab(u0, du, 0.0f, static_cast<float>(lastColumn + 1), enter, leave) ||
        !ClipSlab(v0, dv, 0.0f, static_cast<float>(lastRow + 1), enter, leave)) {
        return false;
    }

    // Walk the cells the ray's shadow on the ground crosses, nearest first (Amanatides and Woo).
    const float uStart = u0 + du * enter, vStart = v0 + dv * enter;
    // Entering at the far border gives a floor one past the last cell, which the clamp pulls back.
    int column = std::clamp(static_cast<int>(std::floor(uStart)), 0, lastColumn);
    int row = std::clamp(static_cast<int>(std::floor(vStart)), 0, lastRow);
    const int stepColumn = du > 0.0f ? 1 : -1, stepRow = dv > 0.0f ? 1 : -1;
    const float deltaU = du != 0.0f ? std::abs(1.0f / du) : kInfinity;
    const float deltaV = dv != 0.0f ? std::abs(1.0f / dv) : kInfinity;
    // nextU and nextV are the ray parameters of the next crossing in each direction. With enter 0,
    // uStart 2.25 and du 0.5, deltaU is 2 and nextU is (3 - 2.25) * 2 = 1.5.
    float nextU = du > 0.0f   ? enter + (column + 1 - uStart) * deltaU
                  : du < 0.0f ? enter + (uStart - column) * deltaU
                              : kInfinity;
    float nextV = dv > 0.0f   ? enter + (row + 1 - vStart) * deltaV
                  : dv < 0.0f ? enter + (vStart - row) * deltaV
                              : kInfinity;
    while (true) {
        if (HitCell(ray, offset, column, row, maxDistance, hit)) {
            return true;
        }
        if (std::min(nextU, nextV) > leave) {
            return false;
        }
        if (nextU < nextV) {
            column += stepColumn;
            nextU += deltaU;
        } else {
            row += stepRow;
            nextV += deltaV;
        }
        // Also ends the walk for a vertical ray without a distance limit: both crossings and leave
        // are then infinite, so the test against leave does not fire.
        if (column < 0 || column > lastColumn || row < 0 || row > lastRow) {
            return false;
        }
    }
}

}  // namespace Engine
