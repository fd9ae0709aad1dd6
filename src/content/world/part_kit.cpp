/*
 * Builds models out of simple shapes by appending them to mesh builders the caller owns, which
 * must outlive the kit. Each shape method gets a mesh centred on its own origin, from the factory
 * or the box cache, makes a matrix with Place and hands both to Add. Add is the one way into a
 * builder: it first drops hidden undersides, then picks the main or the beyond builder. Both
 * choices use transformed corners, so the limits are in the builder's space, not the part's.
 */
#include "content/world/part_kit.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <memory>
#include <vector>

#include "engine/render/mesh_factory.h"
#include "engine/scene/math.h"

namespace Content::World {

namespace {

glm::mat4 Place(glm::vec3 center, glm::quat rotation, glm::vec3 scale = glm::vec3(1.0f)) {
    // Read right to left: scale, then turn, then move. Size is therefore measured along the part's
    // own axes, before the rotation.
    return glm::translate(glm::mat4(1.0f), center) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

// The factory's round parts stand along y; this turns y onto the axis asked for.
glm::quat AlongAxis(Axis axis) {
    switch (axis) {
        case Axis::X:
            return Engine::Math::Euler(0.0f, 0.0f, 90.0f);
        case Axis::Z:
            return Engine::Math::Euler(90.0f, 0.0f, 0.0f);
        case Axis::Y:
            break;
    }
    return glm::quat(1, 0, 0, 0);
}

// Only the triangles keep says so, with the corners they use.
template <typename Keep>
std::shared_ptr<Engine::Mesh> Kept(const Engine::Mesh& mesh, Keep keep) {
    // keep is given the position of a triangle's first corner in the index list (0, 3, 6...), not
    // the triangle's number.
    auto kept = std::make_shared<Engine::Mesh>(mesh.Name());
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<Engine::Color> colors;
    std::vector<uint32_t> indices;
    // Old corner number to new one, -1 while not yet copied, so a corner shared by kept triangles
    // is copied once. If only corners 4, 5 and 6 are used, they become 0, 1 and 2.
    std::vector<int> moved(mesh.Positions().size(), -1);
    const std::vector<uint32_t>& all = mesh.Indices();
    for (std::size_t t = 0; t + 2 < all.size(); t += 3) {
        if (!keep(t)) {
            continue;
        }
        for (std::size_t k = 0; k < 3; ++k) {
            const uint32_t i = all[t + k];
            if (moved[i] < 0) {
                moved[i] = static_cast<int>(positions.size());
                positions.push_back(mesh.Positions()[i]);
                // Attributes the mesh lacks get a default, so every list stays as long as the
                // positions.
                normals.push_back(mesh.Normals().empty() ? glm::vec3(0.0f, 1.0f, 0.0f) : mesh.Normals()[i]);
                uvs.push_back(mesh.Uvs().empty() ? glm::vec2(0.0f) : mesh.Uvs()[i]);
                colors.push_back(mesh.Colors().empty() ? Engine::Color::White() : mesh.Colors()[i]);
            }
            indices.push_back(static_cast<uint32_t>(moved[i]));
        }
    }
    kept->SetPositions(std::move(positions));
    kept->SetNormals(std::move(normals));
    kept->SetUvs(std::move(uvs));
    kept->SetColors(std::move(colors));
    kept->SetIndices(std::move(indices));
    return kept;
}

// The unit box with only the faces asked for, made once per set.
const Engine::Mesh& UnitBox(unsigned faces) {
    static std::shared_ptr<Engine::Mesh> made[kAllFaces + 1];
    // Stray bits are cleared because the set is the index into the 64 slots: all faces but the
    // bottom is 63 - 4 = 59.
    faces &= kAllFaces;
    if (made[faces] == nullptr) {
        const std::shared_ptr<Engine::Mesh> box = Engine::MeshFactory::Box(glm::vec3(1.0f));
        made[faces] = Kept(*box, [&](std::size_t t) {
            // The first corner's normal stands for the whole triangle, which relies on the box's
            // faces not sharing corners.
            const glm::vec3 n = box->Normals()[box->Indices()[t]];
            const unsigned face = n.x < -0.5f   ? kMinusX
                                  : n.x > 0.5f  ? kPlusX
                                  : n.y < -0.5f ? kBottom
                                  : n.y > 0.5f  ? kTop
                                  : n.z < -0.5f ? kMinusZ
                                                : kPlusZ;
            return (faces & face) != 0;
        });
    }
    return *made[faces];
}

}  // namespace

void PartKit::Add(const Engine::Mesh& part, const glm::mat4& transform, Engine::Color color) {
    // Minus infinity means that no limit was set, and the scan is skipped.
    if (_undersidesBelow > -std::numeric_limits<float>::infinity()) {
        // Faces looking straight down, all of whose corners are no higher than the lowest eye.
        const std::vector<glm::vec3>& p = part.Positions();
        const std::vector<uint32_t>& idx = part.Indices();
        const auto hidden = [&](std::size_t t) {
            const glm::vec3 a(transform * glm::vec4(p[idx[t]], 1.0f));
            const glm::vec3 b(transform * glm::vec4(p[idx[t + 1]], 1.0f));
            const glm::vec3 c(transform * glm::vec4(p[idx[t + 2]], 1.0f));
            // One corner above the limit keeps the triangle: with a limit of 0.75, heights 0, 0
            // and 0.8 stay.
            if (std::max({a.y, b.y, c.y}) > _undersidesBelow) {
                return false;
            }
            glm::vec3 facing = glm::cross(b - a, c - a);
            const float length = glm::length(facing);
            // A triangle without area has no direction, and dividing by its length would give no
            // usable number; it is kept.
            if (length < 1e-12f) {
                return false;
            }
            // A mirroring transform turns the winding (the builder turns it back).
            if (glm::determinant(glm::mat3(transform)) < 0.0f) {
                facing = -facing;
            }
            // Allows a tilt of about 2.5 degrees from straight down, so rounding in the transform
            // does not save a face.
            return facing.y / length < -0.999f;
        };
        bool any = false;
        // Stops at the first hidden triangle; a part with none goes on without being copied.
        for (std::size_t t = 0; t + 2 < idx.size() && !any; t += 3) {
            any = hidden(t);
        }
        if (any) {
            const std::shared_ptr<Engine::Mesh> seen = Kept(part, [&](std::size_t t) { return !hidden(t); });
            const float below = _undersidesBelow;
            // Switched off for the nested call, which then goes straight to choosing a builder,
            // and restored afterwards even when nothing was left to add.
            _undersidesBelow = -std::numeric_limits<float>::infinity();
            if (!seen->Positions().empty()) {
                Add(*seen, transform, color);
            }
            _undersidesBelow = below;
            return;
        }
    }
    Engine::MeshBuilder* into = &_builder;
    if (_beyond != nullptr) {
        // A part is never split: with a limit of 5, one reaching from x = 4.9 to 8 goes whole into
        // the main builder. After the underside step only the corners still in use count.
        bool allBeyond = true;
        for (const glm::vec3& p : part.Positions()) {
            if ((transform * glm::vec4(p, 1.0f)).x < _beyondX) {
                allBeyond = false;
                break;
            }
        }
        if (allBeyond) {
            into = _beyond;
        }
    }
    into->Add(part, transform, color);
}

void PartKit::StandingBox(glm::vec3 center, glm::vec3 size, Engine::Color color, glm::quat rotation) {
    // The bottom is left out before the turn, so a box rotated onto its side is open at that side
    // instead.
    Add(UnitBox(kAllFaces & ~kBottom), Place(center, rotation, size), color);
}

void PartKit::Box(glm::vec3 center, glm::vec3 size, Engine::Color color, glm::quat rotation, unsigned faces) {
    if ((faces & kAllFaces) == 0) {
        return;
    }
    Add(UnitBox(faces), Place(center, rotation, size), color);
}

void PartKit::Cylinder(glm::vec3 center, float radius, float length, Axis axis, Engine::Color color, int segments,
                       Ends ends) {
    using Caps = Engine::MeshFactory::Caps;
    const glm::quat turn = AlongAxis(axis);
    // The factory's top is its +y end: after the turn it may point down the axis.
    const glm::vec3 top = turn * glm::vec3(0.0f, 1.0f, 0.0f);
    // The turned vector lies along one axis, so the sum of its components has the sign of that
    // one.
    const bool topIsPositive = top.x + top.y + top.z > 0.0f;
    Caps caps = Caps::Both;
    if (ends == Ends::None) {
        caps = Caps::None;
    } else if (ends != Ends::Both) {
        // If the factory's top points to -x, Positive gives true == false and so Bottom, the end
        // at +x; Negative gives Top.
        caps = (ends == Ends::Positive) == topIsPositive ? Caps::Top : Caps::Bottom;
    }
    // Radius and length are already in the mesh, so Place gets no scale.
    Add(*Engine::MeshFactory::Cylinder(radius, length, segments, Engine::Color::White(), caps), Place(center, turn), color);
}

void PartKit::Flat(glm::vec3 center, glm::vec2 size, Engine::Color color, glm::quat rotation) {
    Add(*Engine::MeshFactory::Plane(size), Place(center, rotation), color);
}

void PartKit::Disc(glm::vec3 center, float radius, Axis axis, bool positive, Engine::Color color, int segments) {
    glm::quat turn = AlongAxis(axis);
    // The disc looks along the factory's +y; turned onto the axis that may be either way.
    const glm::vec3 facing = turn * glm::vec3(0.0f, 1.0f, 0.0f);
    if ((facing.x + facing.y + facing.z > 0.0f) != positive) {
        // Multiplied on the right, the half turn happens first, about the disc's own x, and swaps
        // +y for -y before the disc is laid onto the axis.
        turn = turn * Engine::Math::Euler(180.0f, 0.0f, 0.0f);
    }
    Add(*Engine::MeshFactory::Disc(radius, segments), Place(center, turn), color);
}

void PartKit::Cone(glm::vec3 center, float radius, float height, Engine::Color color, int segments, bool capped) {
    Add(*Engine::MeshFactory::Cone(radius, height, segments, Engine::Color::White(), capped),
                 Place(center, glm::quat(1, 0, 0, 0)), color);
}

void PartKit::Wedge(glm::vec3 center, glm::vec3 size, Engine::Color color, glm::quat rotation) {
    Add(*Engine::MeshFactory::Wedge(size), Place(center, rotation), color);
}

void PartKit::Extrude(glm::vec3 center, const std::vector<glm::vec2>& outline, float depth, Engine::Color color) {
    Add(*Engine::MeshFactory::Extrude(outline, depth), Place(center, glm::quat(1, 0, 0, 0)), color);
}

void PartKit::Rock(glm::vec3 center, glm::vec3 size, Engine::Color color, float turnDegrees) {
    // A radius of 0.5 makes the sphere one unit across, so size is the stone's full extent, not
    // its half. The squashing comes before the turn about y.
    Add(*Engine::MeshFactory::Sphere(0.5f, 3, 5, Engine::Color::White(), true),
                 Place(center, Engine::Math::Euler(0.0f, turnDegrees, 0.0f), size), color);
}

}  // namespace Content::World
