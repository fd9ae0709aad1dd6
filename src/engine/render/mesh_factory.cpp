/*
 * Builds meshes in two ways. The flat shapes hand triangles with a rough outward direction to a
 * FlatBuilder, which settles the winding and, in Finish, turns the collected vertices into a Mesh.
 * Sphere makes a shared grid of vertices with smooth normals instead, and passes it through
 * FlatShaded when flat faces are wanted. The round flat shapes take sides and caps from the same
 * OnCircle, so they meet at the rim. Counts are checked before geometry is made, and one too small
 * throws std::invalid_argument.
 */
#include "engine/render/mesh_factory.h"

#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <stdexcept>

namespace Engine {

namespace {

// Collects flat triangles, each wound so that its face normal agrees with the outward hint.
class FlatBuilder {
public:
    explicit FlatBuilder(Color color) : _color(color) {}

    // Just the sign of the dot product with the hint counts, so outward needs neither unit length
    // nor the exact direction. A hint at right angles to the face leaves the winding as given.
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward, glm::vec2 ua = {0, 0},
                  glm::vec2 ub = {1, 0}, glm::vec2 uc = {1, 1}) {
        glm::vec3 normal = glm::cross(b - a, c - a);
        const float length = glm::length(normal);
        // Corners that coincide or lie on one line give no normal to divide out, so the triangle
        // is dropped. A box of zero height loses its four sides here and keeps top and bottom.
        if (length < 1e-12f) {
            return;
        }
        normal /= length;
        // Each uv must move with its corner. With a = (0,0,0), b = (1,0,0), c = (0,0,1) the normal
        // is (0,-1,0), so an upward hint gives the order a, c, b.
        if (glm::dot(normal, outward) < 0.0f) {
            std::swap(b, c);
            std::swap(ub, uc);
            normal = -normal;
        }
        Push(a, normal, ua);
        Push(b, normal, ub);
        Push(c, normal, uc);
    }

    // a, b, c, d around the quad in either direction.
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward) {
        // Cut along the a-c diagonal, so corners not in order round the quad would give
        // overlapping halves. Each half is wound by itself from the same hint.
        Triangle(a, b, c, outward, {0, 0}, {1, 0}, {1, 1});
        Triangle(a, c, d, outward, {0, 0}, {1, 1}, {0, 1});
    }

    // Moves the collected vertices out, so a builder makes one mesh. Positions are set first
    // because the colour and index counts are read back from the mesh.
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetPositions(std::move(_positions));
        mesh->SetNormals(std::move(_normals));
        mesh->SetUvs(std::move(_uvs));
        mesh->SetColors(std::vector<Color>(mesh->Positions().size(), _color));
        std::vector<uint32_t> indices(mesh->Positions().size());
        for (std::size_t i = 0; i < indices.size(); ++i) {
            indices[i] = static_cast<uint32_t>(i);
        }
        mesh->SetIndices(std::move(indices));
        return mesh;
    }

private:
    void Push(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        _positions.push_back(p);
        _normals.push_back(n);
        _uvs.push_back(uv);
    }

    Color _color;
    std::vector<glm::vec3> _positions;
    std::vector<glm::vec3> _normals;
    std::vector<glm::vec2> _uvs;
};

glm::vec3 OnCircle(float radius, float y, int index, int segments) {
    // Index 0 lies on +x and the angle grows towards +z: with 4 segments, index 1 is (0, y,
    // radius). An index equal to segments comes round to the first corner, but for rounding, so
    // side loops can ask for i + 1 without wrapping.
    const float angle = glm::two_pi<float>() * static_cast<float>(index) / static_cast<float>(segments);
    return glm::vec3(std::cos(angle) * radius, y, std::sin(angle) * radius);
}

// A round's flat end at height y facing `facing`, fanned from its first rim corner.
void Cap(FlatBuilder& b, float radius, float y, int segments, glm::vec3 facing) {
    const glm::vec3 first = OnCircle(radius, y, 0, segments);
    // Each step uses corners i and i + 1, so 6 segments give i = 1 to 4.
    for (int i = 1; i + 1 < segments; ++i) {
        b.Triangle(first, OnCircle(radius, y, i, segments), OnCircle(radius, y, i + 1, segments), facing);
    }
}

void RequireAtLeast(int value, int minimum, const char* what) {
    if (value < minimum) {
        throw std::invalid_argument(std::string("MeshFactory: too few ") + what);
    }
}

}  // namespace

std::shared_ptr<Mesh> MeshFactory::Box(glm::vec3 size, Color color) {
    const glm::vec3 h = size * 0.5f;
    FlatBuilder b(color);
    for (int axis = 0; axis < 3; ++axis) {
        // The two axes across the face: for axis 1 (y) they are z and x. The sign tables below
        // walk round the face in the order Quad needs, and one walk serves both sides because the
        // hint settles the winding.
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 outward(0.0f);
            outward[axis] = side;
            glm::vec3 corner[4];
            const float us[4] = {-1, 1, 1, -1}, vs[4] = {-1, -1, 1, 1};
            for (int i = 0; i < 4; ++i) {
                corner[i][axis] = side * h[axis];
                corner[i][u] = us[i] * h[u];
                corner[i][v] = vs[i] * h[v];
            }
            b.Quad(corner[0], corner[1], corner[2], corner[3], outward);
        }
    }
    return b.Finish("Box");
}

std::shared_ptr<Mesh> MeshFactory::Plane(glm::vec2 size, Color color, int cells) {
    RequireAtLeast(cells, 1, "cells");
    FlatBuilder b(color);
    // size.y runs along z. A side of 10 in 4 cells gives a step of 2.5, starting at -5. Quad gives
    // every cell the full 0 to 1 uv range, so a texture repeats once per cell.
    const glm::vec2 step = size / static_cast<float>(cells);
    const glm::vec2 origin = -size * 0.5f;
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            const float x0 = origin.x + step.x * i, z0 = origin.y + step.y * j;
            const float x1 = x0 + step.x, z1 = z0 + step.y;
            b.Quad({x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}, {0, 1, 0});
        }
    }
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments, Color color, Caps caps) {
    RequireAtLeast(segments, 3, "segments");
    FlatBuilder b(color);
    const float top = height * 0.5f, bottom = -height * 0.5f;
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 a0 = OnCircle(radius, bottom, i, segments),
                        a1 = OnCircle(radius, bottom, i + 1, segments);
        const glm::vec3 b0 = OnCircle(radius, top, i, segments), b1 = OnCircle(radius, top, i + 1, segments);
        // Points level through the middle of the side. With 3 or more segments the sum cannot
        // vanish for a non-zero radius; with 2 the corners would be opposite and cancel.
        const glm::vec3 outward = glm::vec3(a0.x + a1.x, 0.0f, a0.z + a1.z);
        b.Quad(a0, a1, b1, b0, outward);
    }
    if (caps == Caps::Both || caps == Caps::Top) {
        Cap(b, radius, top, segments, {0, 1, 0});
    }
    if (caps == Caps::Both || caps == Caps::Bottom) {
        Cap(b, radius, bottom, segments, {0, -1, 0});
    }
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> MeshFactory::Disc(float radius, int segments, Color color) {
    RequireAtLeast(segments, 3, "segments");
    FlatBuilder b(color);
    Cap(b, radius, 0.0f, segments, {0, 1, 0});
    return b.Finish("Disc");
}

std::shared_ptr<Mesh> MeshFactory::Cone(float radius, float height, int segments, Color color, bool capped) {
    RequireAtLeast(segments, 3, "segments");
    FlatBuilder b(color);
    const glm::vec3 tip(0.0f, height * 0.5f, 0.0f);
    const float bottom = -height * 0.5f;
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 a0 = OnCircle(radius, bottom, i, segments),
                        a1 = OnCircle(radius, bottom, i + 1, segments);
        // The face leans up towards the tip, but its normal keeps a level part pointing this way,
        // so a level hint is enough.
        const glm::vec3 outward = glm::vec3(a0.x + a1.x, 0.0f, a0.z + a1.z);
        b.Triangle(a0, a1, tip, outward);
    }
    if (capped) {
        Cap(b, radius, bottom, segments, {0, -1, 0});
    }
    return b.Finish("Cone");
}

std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int rings, int segments, Color color, bool flat) {
    RequireAtLeast(rings, 2, "rings");
    RequireAtLeast(segments, 3, "segments");
    auto mesh = std::make_shared<Mesh>("Sphere");
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    for (int r = 0; r <= rings; ++r) {
        const float polar = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        // Runs one past the last segment: the seam is stored twice, with u = 0 and u = 1, so the
        // texture does not run backwards across the last strip. This makes segments + 1 the stride
        // of the index lookup below.
        for (int s = 0; s <= segments; ++s) {
            const float around = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 n(std::sin(polar) * std::cos(around), std::cos(polar),
                              std::sin(polar) * std::sin(around));
            positions.push_back(n * radius);
            normals.push_back(n);
            uvs.emplace_back(static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings);
        }
    }
    std::vector<uint32_t> indices;
    const auto at = [segments](int r, int s) { return static_cast<uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // Seen from outside, going along a ring then down to the next turns clockwise.
            const uint32_t a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
            // On the first ring a and b both sit on the pole, and on the last c and d do, so those
            // halves would have no area. With 2 rings and 3 segments, 6 triangles remain of 12.
            if (r != 0) {
                indices.insert(indices.end(), {a, b, d});
            }
            if (r != rings - 1) {
                indices.insert(indices.end(), {b, c, d});
            }
        }
    }
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUvs(std::move(uvs));
    mesh->SetColors(std::vector<Color>(mesh->Positions().size(), color));
    mesh->SetIndices(std::move(indices));
    return flat ? FlatShaded(*mesh) : mesh;
}

std::shared_ptr<Mesh> MeshFactory::Wedge(glm::vec3 size, Color color) {
    const glm::vec3 h = size * 0.5f;
    FlatBuilder b(color);
    // The cross-section in y-z: back bottom, back top, front bottom; pulled along x.
    const glm::vec3 backBottom[2] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}};
    const glm::vec3 backTop[2] = {{-h.x, h.y, -h.z}, {h.x, h.y, -h.z}};
    const glm::vec3 front[2] = {{-h.x, -h.y, h.z}, {h.x, -h.y, h.z}};
    b.Quad(backBottom[0], backBottom[1], front[1], front[0], {0, -1, 0});
    b.Quad(backBottom[0], backBottom[1], backTop[1], backTop[0], {0, 0, -1});
    // The slope runs along (0, -size.y, size.z), and this hint is at right angles to it, pointing
    // up and forward.
    b.Quad(backTop[0], backTop[1], front[1], front[0], {0, size.z, size.y});
    for (int side = 0; side < 2; ++side) {
        b.Triangle(backBottom[side], backTop[side], front[side], {side == 0 ? -1.0f : 1.0f, 0, 0});
    }
    return b.Finish("Wedge");
}

std::shared_ptr<Mesh> MeshFactory::Extrude(const std::vector<glm::vec2>& outline, float depth, Color color) {
    RequireAtLeast(static_cast<int>(outline.size()), 3, "outline points");
    FlatBuilder b(color);
    const float front = -depth * 0.5f, back = depth * 0.5f;
    glm::vec2 centre(0.0f);
    for (glm::vec2 p : outline) {
        centre += p;
    }
    centre /= static_cast<float>(outline.size());
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 p0 = outline[i], p1 = outline[(i + 1) % n];
        // In a convex outline the mean of the corners lies inside, so this points out across the
        // edge whichever way the outline is wound.
        const glm::vec2 mid = (p0 + p1) * 0.5f - centre;
        b.Quad({p0, front}, {p1, front}, {p1, back}, {p0, back}, glm::vec3(mid, 0.0f));
        // Both caps are fanned from outline[0], leaving out the two edges that touch it: 4 points
        // give triangles 0 1 2 and 0 2 3 at each end.
        if (i > 0 && i + 1 < n) {
            b.Triangle({outline[0], front}, {p0, front}, {p1, front}, {0, 0, -1});
            b.Triangle({outline[0], back}, {p0, back}, {p1, back}, {0, 0, 1});
        }
    }
    return b.Finish("Extrusion");
}

// Normals come from the winding in the index list, and the source's own are not read. The vertex
// count becomes the index count: 8 shared corners with 36 indices end as 36 vertices.
std::shared_ptr<Mesh> MeshFactory::FlatShaded(const Mesh& mesh) {
    auto flat = std::make_shared<Mesh>(mesh.Name());
    std::vector<glm::vec3> positions, normals;
    std::vector<Color> colors;
    std::vector<glm::vec2> uvs;
    const auto& idx = mesh.Indices();
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const glm::vec3 a = mesh.Positions()[idx[t]], b = mesh.Positions()[idx[t + 1]],
                        c = mesh.Positions()[idx[t + 2]];
        const glm::vec3 cross = glm::cross(b - a, c - a);
        const float length = glm::length(cross);
        // A triangle without area is kept here, unlike in FlatBuilder, so it gets an upward normal
        // instead of a division by zero.
        const glm::vec3 normal = length > 1e-12f ? cross / length : glm::vec3(0.0f, 1.0f, 0.0f);
        for (int k = 0; k < 3; ++k) {
            const uint32_t i = idx[t + k];
            positions.push_back(mesh.Positions()[i]);
            normals.push_back(normal);
            colors.push_back(mesh.Colors().empty() ? Color::White() : mesh.Colors()[i]);
            uvs.push_back(mesh.Uvs().empty() ? glm::vec2(0.0f) : mesh.Uvs()[i]);
        }
    }
    std::vector<uint32_t> indices(positions.size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        indices[i] = static_cast<uint32_t>(i);
    }
    flat->SetPositions(std::move(positions));
    flat->SetNormals(std::move(normals));
    flat->SetColors(std::move(colors));
    flat->SetUvs(std::move(uvs));
    flat->SetIndices(std::move(indices));
    return flat;
}

void MeshFactory::Append(Mesh& into, const Mesh& part, const glm::mat4& transform) {
    // The whole of into goes through the builder on each call, so appending many parts one by one
    // handles the earlier ones again every time.
    MeshBuilder builder(into.Name());
    builder.Add(into);
    builder.Add(part, transform);
    builder.BuildInto(into);
}

void MeshFactory::Paint(Mesh& mesh, Color color) {
    // Replaces the colour of every vertex, so parts that are to differ must be painted before they
    // are appended.
    mesh.SetColors(std::vector<Color>(mesh.Positions().size(), color));
}

}  // namespace Engine
