#include "content/world/ground_pieces.h"

#include <cmath>
#include <limits>
#include <glm/gtc/constants.hpp>
#include <string>
#include <tuple>

#include "content/world/part_kit.h"
#include "content/world/vehicle_parts.h"
#include "content/world/world_materials.h"
#include "engine/core/random.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/math.h"
#include "engine/scene/resources.h"
#include "world/world_segment_behaviour.h"

namespace Content::World {

namespace {

using Engine::Color;

constexpr float kL = GroundPieces::kPieceLength;
constexpr float kW = GroundPieces::kHalfWidth;
constexpr float kGround = GroundPieces::kGroundHeight;
// Nothing grows or stands this close to the track's middle.
constexpr float kClearance = 4.5f;

const Color kMeadow(0.34f, 0.48f, 0.22f, 1.0f);
const Color kBallast(0.45f, 0.42f, 0.38f, 1.0f);
const Color kSleeper(0.3f, 0.22f, 0.16f, 1.0f);
const Color kRail(0.55f, 0.55f, 0.58f, 1.0f);
const Color kTrunk(0.35f, 0.24f, 0.15f, 1.0f);

// The camera stands on the +x side of the line, about 24 out: nothing tall grows closer than this on
// that side, so no tree or house ever stands between it and the train.
constexpr float kCameraSideClearance = 36.0f;

// A place beside the track: x at least `near` from its middle (either side), z anywhere in the piece.
glm::vec3 Beside(Engine::Random& random, float nearest, float farthest) {
    const float side = random.Value() < 0.5f ? -1.0f : 1.0f;
    return {side * random.Range(nearest, farthest), kGround, random.Range(0.5f, kL - 0.5f)};
}

// The same for things taller than grass: on the camera's side they keep clear of its view.
glm::vec3 BesideTall(Engine::Random& random, float nearest, float farthest) {
    glm::vec3 at = Beside(random, nearest, farthest);
    if (at.x > 0.0f && at.x < kCameraSideClearance) {
        at.x = kCameraSideClearance + (at.x - nearest) * 0.5f;
    }
    return at;
}

void Track(PartKit& kit, float bedBottom, bool near) {
    kit.Extrude({0.0f, 0.0f, kL / 2.0f}, {{-2.6f, bedBottom}, {2.6f, bedBottom}, {1.7f, -0.2f}, {-1.7f, -0.2f}}, kL, kBallast);
    if (near) {
        for (float z = 0.35f; z < kL; z += 0.8f) {
            kit.StandingBox({0.0f, -0.17f, z}, {2.6f, 0.12f, 0.26f}, kSleeper);
        }
    } else {
        // From afar the sleepers blend with the ballast between them: one bed of their mixed colour.
        const Color bed((kSleeper.r + 2.0f * kBallast.r) / 3.0f, (kSleeper.g + 2.0f * kBallast.g) / 3.0f,
                        (kSleeper.b + 2.0f * kBallast.b) / 3.0f, 1.0f);
        kit.StandingBox({0.0f, -0.17f, kL / 2.0f}, {2.6f, 0.12f, kL}, bed);
    }
    for (float side : {-1.0f, 1.0f}) {
        // A rail's ends meet the next piece's rails.
        kit.Box({side * kGauge / 2.0f, -0.06f, kL / 2.0f}, {0.1f, 0.14f, kL}, kRail, glm::quat(1, 0, 0, 0),
                kAllFaces & ~(kBottom | kMinusZ | kPlusZ));
    }
}

// The ground's top from z0 to z1 across the whole piece. An end at the piece's own end meets the next
// piece's ground and is left open; one inside the piece (a river bank) is closed.
void GroundSlab(PartKit& kit, float z0, float z1, Color color) {
    const unsigned ends = (z0 <= 0.0f ? kMinusZ : 0u) | (z1 >= kL ? kPlusZ : 0u);
    kit.Box({0.0f, kGround - 0.05f, (z0 + z1) / 2.0f}, {2.0f * kW, 0.1f, z1 - z0}, color, glm::quat(1, 0, 0, 0), kAllFaces & ~ends);
}

// Grass tufts and a few flowers: the grass layer along the line, only on a piece seen near (far away a
// tuft is a pixel or two). The far piece draws the same numbers, so everything after stands where
// the near one has it.
void Grass(PartKit& kit, Engine::Random& random, int tufts, float farthest, bool near) {
    const Color flowers[] = {{0.95f, 0.85f, 0.2f, 1.0f}, {0.95f, 0.95f, 0.95f, 1.0f}, {0.65f, 0.35f, 0.75f, 1.0f}};
    for (int i = 0; i < tufts; ++i) {
        const glm::vec3 at = Beside(random, 2.8f, farthest);
        const float h = random.Range(0.35f, 0.8f);
        const float radius = random.Range(0.2f, 0.45f);
        const Color shade = Shade(kMeadow, random.Range(0.75f, 1.15f));
        if (!near) {
            continue;
        }
        kit.Cone(at + glm::vec3(0.0f, h / 2.0f, 0.0f), radius, h, shade, 4, false);
        if (i % 4 == 0) {
            kit.StandingBox(at + glm::vec3(0.3f, 0.25f, 0.2f), glm::vec3(0.15f), flowers[static_cast<std::size_t>(i / 4) % 3]);
        }
    }
}

// A fir or a leafy tree, size times its usual height. Left out (draw false) it still takes its
// numbers from random, so everything after it stands where it would.
void Tree(PartKit& kit, Engine::Random& random, glm::vec3 at, float size = 1.0f, bool draw = true) {
    const float scale = random.Range(0.8f, 1.6f) * size;
    if (random.Value() < 0.55f) {
        const Color needles = Shade(Color(0.16f, 0.36f, 0.2f, 1.0f), random.Range(0.8f, 1.2f));
        if (!draw) {
            return;
        }
        // A trunk stands on the ground and ends inside its crown: both its ends stay open.
        kit.Cylinder(at + glm::vec3(0.0f, 1.0f * scale, 0.0f), 0.25f * scale, 2.0f * scale, Axis::Y, kTrunk, 5, Ends::None);
        kit.Cone(at + glm::vec3(0.0f, 3.5f * scale, 0.0f), 1.9f * scale, 4.0f * scale, needles, 6);
        kit.Cone(at + glm::vec3(0.0f, 5.3f * scale, 0.0f), 1.3f * scale, 3.0f * scale, Shade(needles, 1.1f), 6);
    } else {
        const Color leaves = Shade(Color(0.3f, 0.52f, 0.22f, 1.0f), random.Range(0.8f, 1.2f));
        const float turn = random.Range(0.0f, 360.0f);
        if (!draw) {
            return;
        }
        kit.Cylinder(at + glm::vec3(0.0f, 1.2f * scale, 0.0f), 0.3f * scale, 2.4f * scale, Axis::Y, kTrunk, 5, Ends::None);
        kit.Rock(at + glm::vec3(0.0f, 3.6f * scale, 0.0f), glm::vec3(3.4f, 3.0f, 3.4f) * scale, leaves, turn);
    }
}

void House(PartKit& kit, Engine::Random& random, glm::vec3 at, float turn, bool near) {
    const Color walls[] = {{0.92f, 0.88f, 0.78f, 1.0f}, {0.85f, 0.7f, 0.55f, 1.0f}, {0.75f, 0.75f, 0.72f, 1.0f}, {0.9f, 0.8f, 0.6f, 1.0f}};
    const Color roofs[] = {{0.65f, 0.22f, 0.15f, 1.0f}, {0.3f, 0.3f, 0.35f, 1.0f}, {0.5f, 0.3f, 0.2f, 1.0f}};
    const glm::quat rotation = Engine::Math::Euler(0.0f, turn, 0.0f);
    const float w = random.Range(5.0f, 8.0f), d = random.Range(4.5f, 6.5f), h = random.Range(3.0f, 5.5f);
    const Color roof = roofs[static_cast<std::size_t>(random.Range(0, 3))];
    // Its top lies under the roof.
    kit.Box(at + rotation * glm::vec3(0.0f, h / 2.0f, 0.0f), {w, h, d}, walls[static_cast<std::size_t>(random.Range(0, 4))], rotation,
            kAllFaces & ~kTop);
    // Two wedges back to back make the gable roof.
    const float roofHeight = d * 0.45f;
    kit.Wedge(at + rotation * glm::vec3(0.0f, h + roofHeight / 2.0f, d / 4.0f), {w + 0.4f, roofHeight, d / 2.0f + 0.3f}, roof, rotation);
    kit.Wedge(at + rotation * glm::vec3(0.0f, h + roofHeight / 2.0f, -d / 4.0f), {w + 0.4f, roofHeight, d / 2.0f + 0.3f}, roof,
              rotation * Engine::Math::Euler(0.0f, 180.0f, 0.0f));
    // Windows and the door stand out of the front wall; their backs lie inside it. From afar only
    // their fronts: they stand out five hundredths, well under a pixel there.
    const unsigned panes = near ? kAllFaces & ~kMinusZ : kPlusZ;
    const Color window(0.25f, 0.3f, 0.4f, 1.0f);
    for (float x : {-w / 4.0f, w / 4.0f}) {
        kit.Box(at + rotation * glm::vec3(x, h * 0.6f, d / 2.0f + 0.02f), {0.9f, 0.9f, 0.06f}, window, rotation, panes);
    }
    kit.Box(at + rotation * glm::vec3(0.0f, 1.0f, d / 2.0f + 0.02f), {1.0f, 2.0f, 0.06f}, Color(0.4f, 0.25f, 0.15f, 1.0f), rotation,
            panes);
    // The chimney's foot lies inside the roof.
    kit.Box(at + rotation * glm::vec3(w / 3.0f, h + roofHeight * 0.7f, 0.0f), {0.6f, 1.6f, 0.6f}, Color(0.55f, 0.3f, 0.25f, 1.0f), rotation,
            kAllFaces & ~kBottom);
}

void Meadow(PartKit& kit, Engine::Random& random, bool near) {
    GroundSlab(kit, 0.0f, kL, kMeadow);
    Grass(kit, random, 220, 70.0f, near);
    for (int i = 0; i < 6; ++i) {
        const glm::vec3 at = BesideTall(random, 12.0f, kW - 10.0f);
        kit.Rock(at + glm::vec3(0.0f, 0.6f, 0.0f), {2.5f, 1.6f, 2.5f}, Shade(kMeadow, 0.7f), random.Range(0.0f, 360.0f));
    }
    for (int i = 0; i < 4; ++i) {
        Tree(kit, random, BesideTall(random, 25.0f, kW - 10.0f));
    }
}

void Fields(PartKit& kit, Engine::Random& random, bool near) {
    GroundSlab(kit, 0.0f, kL, kMeadow);
    const Color crops[] = {{0.85f, 0.72f, 0.3f, 1.0f}, {0.45f, 0.32f, 0.2f, 1.0f}, {0.45f, 0.62f, 0.2f, 1.0f},
                           {0.7f, 0.75f, 0.25f, 1.0f}};
    for (float side : {-1.0f, 1.0f}) {
        float x = 8.0f;
        while (x < kW - 10.0f) {
            const float width = random.Range(18.0f, 34.0f);
            const Color crop = crops[static_cast<std::size_t>(random.Range(0, 4))];
            // From afar a field is its top and its furrows are stripes on it: a few hundredths of height
            // are far below a pixel there.
            if (near) {
                kit.StandingBox({side * (x + width / 2.0f), kGround + 0.02f, kL / 2.0f}, {width, 0.06f, kL - 1.0f}, crop);
            } else {
                kit.Flat({side * (x + width / 2.0f), kGround + 0.05f, kL / 2.0f}, {width, kL - 1.0f}, crop);
            }
            // Furrows along the field. From afar only their long sides and tops: their ends are far
            // below a pixel there.
            for (float fx = x + 1.0f; fx < x + width - 0.5f; fx += 2.0f) {
                kit.Box({side * fx, kGround + 0.1f, kL / 2.0f}, {0.5f, 0.12f, kL - 1.5f}, Shade(crop, 0.85f), glm::quat(1, 0, 0, 0),
                        near ? kAllFaces & ~kBottom : kMinusX | kPlusX | kTop);
            }
            // A hedge along its far edge.
            kit.StandingBox({side * (x + width), kGround + 0.7f, kL / 2.0f}, {1.2f, 1.4f, kL}, Color(0.2f, 0.38f, 0.18f, 1.0f));
            x += width + 1.5f;
        }
        for (int bale = 0; bale < 3; ++bale) {
            const glm::vec3 at = {side * random.Range(12.0f, 40.0f), kGround + 0.7f, random.Range(3.0f, kL - 3.0f)};
            kit.Cylinder(at, 0.7f, 1.2f, Axis::X, Color(0.85f, 0.75f, 0.4f, 1.0f), 8);
        }
    }
    Grass(kit, random, 60, 7.0f, near);
}

void Forest(PartKit& kit, Engine::Random& random, bool near) {
    GroundSlab(kit, 0.0f, kL, Shade(kMeadow, 0.85f));
    Grass(kit, random, 80, 12.0f, near);
    // Deep in the wood, far from the line, every other tree is left out and the rest grow larger: from
    // the track the same cover, with fewer trees to draw.
    constexpr float kDeep = 80.0f;
    for (int i = 0; i < 70; ++i) {
        const glm::vec3 at = BesideTall(random, 9.0f, kW - 5.0f);
        const bool deep = std::abs(at.x) > kDeep;
        Tree(kit, random, at, deep ? 1.3f : 1.0f, !deep || i % 2 == 0);
    }
}

void Rocks(PartKit& kit, Engine::Random& random, bool near) {
    const Color ground(0.45f, 0.5f, 0.32f, 1.0f);
    GroundSlab(kit, 0.0f, kL, ground);
    const Color stone(0.52f, 0.5f, 0.48f, 1.0f);
    for (int i = 0; i < 45; ++i) {
        const float size = random.Range(1.0f, 9.0f);
        const glm::vec3 at = size > 2.5f ? BesideTall(random, 6.0f, kW - 5.0f) : Beside(random, 6.0f, kW - 5.0f);
        const glm::vec3 shape = {size, size * random.Range(0.5f, 1.1f), size * random.Range(0.8f, 1.3f)};
        const Color shade = Shade(stone, random.Range(0.75f, 1.15f));
        const float turn = random.Range(0.0f, 360.0f);
        // Small stones far away are specks: left out there.
        if (near || size > 2.5f) {
            kit.Rock(at + glm::vec3(0.0f, size * 0.3f, 0.0f), shape, shade, turn);
        }
    }
    for (int i = 0; i < 5; ++i) {
        Tree(kit, random, BesideTall(random, 15.0f, kW - 5.0f));
    }
    Grass(kit, random, 60, 20.0f, near);
}

void Village(PartKit& kit, Engine::Random& random, bool near) {
    GroundSlab(kit, 0.0f, kL, kMeadow);
    // A lane beside the line and the houses along it on the far side, with a church; the near side
    // keeps its houses out of the camera's way.
    const float side = -1.0f;
    kit.Box({side * 12.0f, kGround + 0.03f, kL / 2.0f}, {4.0f, 0.06f, kL}, Color(0.55f, 0.48f, 0.38f, 1.0f));
    for (float z = 4.0f; z < kL - 3.0f; z += random.Range(9.0f, 13.0f)) {
        House(kit, random, {side * random.Range(19.0f, 23.0f), kGround, z}, side > 0.0f ? -90.0f : 90.0f, near);
        House(kit, random, {-side * random.Range(kCameraSideClearance + 4.0f, 60.0f), kGround, z + 4.0f}, random.Range(0.0f, 360.0f), near);
    }
    const glm::vec3 church = {side * 38.0f, kGround, kL / 2.0f};
    kit.Box(church + glm::vec3(0.0f, 4.0f, 0.0f), {8.0f, 8.0f, 14.0f}, Color(0.85f, 0.82f, 0.75f, 1.0f));
    kit.Box(church + glm::vec3(0.0f, 8.0f, 5.0f), {3.5f, 16.0f, 3.5f}, Color(0.82f, 0.78f, 0.7f, 1.0f));
    kit.Cone(church + glm::vec3(0.0f, 19.0f, 5.0f), 2.6f, 6.0f, Color(0.3f, 0.35f, 0.4f, 1.0f), 4);
    kit.Wedge(church + glm::vec3(0.0f, 9.5f, -3.5f), {8.6f, 3.0f, 7.2f}, Color(0.55f, 0.25f, 0.18f, 1.0f),
              Engine::Math::Euler(0.0f, 180.0f, 0.0f));
    kit.Wedge(church + glm::vec3(0.0f, 9.5f, 0.0f), {8.6f, 3.0f, 7.2f}, Color(0.55f, 0.25f, 0.18f, 1.0f));
    for (int i = 0; i < 8; ++i) {
        Tree(kit, random, BesideTall(random, 45.0f, kW - 5.0f));
    }
    Grass(kit, random, 70, 9.0f, near);
}

void Bridge(PartKit& kit, Engine::Random& random, bool near) {
    constexpr float bank = 7.0f;
    constexpr float water = -3.2f;
    GroundSlab(kit, 0.0f, bank, kMeadow);
    GroundSlab(kit, kL - bank, kL, kMeadow);
    // The river's banks slope down to the water; the riverbed lies under it.
    kit.Wedge({0.0f, (kGround + water) / 2.0f, bank + 1.5f}, {2.0f * kW, kGround - water, 3.0f}, Color(0.45f, 0.38f, 0.25f, 1.0f));
    kit.Wedge({0.0f, (kGround + water) / 2.0f, kL - bank - 1.5f}, {2.0f * kW, kGround - water, 3.0f}, Color(0.45f, 0.38f, 0.25f, 1.0f),
              Engine::Math::Euler(0.0f, 180.0f, 0.0f));
    kit.Box({0.0f, water - 0.5f, kL / 2.0f}, {2.0f * kW, 0.2f, kL - 2.0f * bank}, Color(0.3f, 0.28f, 0.2f, 1.0f));
    kit.Box({0.0f, water, kL / 2.0f}, {2.0f * kW, 0.05f, kL - 2.0f * bank}, Color(0.22f, 0.42f, 0.6f, 1.0f));
    // Ripples.
    for (int i = 0; i < 60; ++i) {
        const glm::vec3 at = {random.Range(-kW, kW), water + 0.04f, random.Range(bank + 3.0f, kL - bank - 3.0f)};
        const float length = random.Range(2.0f, 6.0f);
        // Two hundredths high: only the top shows.
        if (near) {
            kit.Flat(at + glm::vec3(0.0f, 0.01f, 0.0f), {length, 0.25f}, Color(0.45f, 0.62f, 0.78f, 1.0f));
        }
    }
    // Deck girders, piers and railings carry the track over the water.
    const Color girder(0.35f, 0.3f, 0.3f, 1.0f);
    kit.Box({0.0f, -0.7f, kL / 2.0f}, {4.2f, 0.4f, kL - 2.0f * bank + 4.0f}, girder);
    for (float side : {-1.0f, 1.0f}) {
        kit.Box({side * 2.2f, -0.8f, kL / 2.0f}, {0.3f, 1.2f, kL - 2.0f * bank + 4.0f}, Shade(girder, 0.8f));
        kit.Box({side * 2.3f, 0.6f, kL / 2.0f}, {0.12f, 0.12f, kL - 2.0f * bank + 4.0f}, girder);
        // The railing's posts are a tenth wide: less than a pixel on a piece seen from afar.
        // Their tops lie inside the rail.
        for (float z = bank; near && z <= kL - bank; z += 2.0f) {
            kit.Box({side * 2.3f, 0.1f, z}, {0.1f, 1.0f, 0.1f}, girder, glm::quat(1, 0, 0, 0), kAllFaces & ~kTop);
        }
    }
    for (float z = bank + 6.5f; z < kL - bank - 3.0f; z += 6.5f) {
        kit.Box({0.0f, (water - 0.5f + -0.9f) / 2.0f, z}, {3.2f, -0.9f - water + 0.5f, 1.6f}, Color(0.55f, 0.52f, 0.48f, 1.0f));
    }
    for (int i = 0; i < 40; ++i) {
        const float z = random.Value() < 0.5f ? random.Range(bank, bank + 2.5f) : random.Range(kL - bank - 2.5f, kL - bank);
        const glm::vec3 at = {random.Range(-kW, kW), water + 0.6f, z};
        if (near) {
            kit.Cone(at, 0.2f, 1.4f, Color(0.35f, 0.5f, 0.22f, 1.0f), 4, false);
        }
    }
    for (int i = 0; i < 6; ++i) {
        glm::vec3 at = BesideTall(random, 10.0f, kW - 10.0f);
        at.z = random.Value() < 0.5f ? random.Range(1.0f, bank - 2.0f) : random.Range(kL - bank + 2.0f, kL - 1.0f);
        Tree(kit, random, at);
    }
}

struct PieceHalves {
    std::shared_ptr<Engine::Mesh> inView, beyond;
};

PieceHalves PieceMesh(GroundKind kind, int variant, bool near) {
    Engine::Random random(static_cast<uint64_t>(kind) * 7919u + static_cast<uint64_t>(variant) * 104729u + 17u);
    const std::string name = std::string(GroundPieces::Name(kind)) + (near ? "" : "Far");
    Engine::MeshBuilder builder(name);
    Engine::MeshBuilder beyond(name + std::string(GroundPieces::kBeyondName));
    PartKit kit(builder);
    kit.SendBeyond(beyond, GroundPieces::kBeyondX);
    kit.LeaveOutUndersidesBelow(kLowestEye);
    switch (kind) {
        case GroundKind::Meadow:
            Meadow(kit, random, near);
            break;
        case GroundKind::Fields:
            Fields(kit, random, near);
            break;
        case GroundKind::Forest:
            Forest(kit, random, near);
            break;
        case GroundKind::Rocks:
            Rocks(kit, random, near);
            break;
        case GroundKind::Village:
            Village(kit, random, near);
            break;
        case GroundKind::Bridge:
            Bridge(kit, random, near);
            break;
    }
    Track(kit, kind == GroundKind::Bridge ? -0.5f : kGround - 0.05f, near);
    return {builder.Build(), beyond.Build()};
}

}  // namespace

std::string_view GroundPieces::Name(GroundKind kind) {
    switch (kind) {
        case GroundKind::Meadow:
            return "Meadow";
        case GroundKind::Fields:
            return "Fields";
        case GroundKind::Forest:
            return "Forest";
        case GroundKind::Rocks:
            return "Rocks";
        case GroundKind::Village:
            return "Village";
        case GroundKind::Bridge:
            return "Bridge";
    }
    return "Ground";
}

Engine::Template GroundPieces::Make(GroundKind kind, int variant) {
    const std::string name = std::string(Name(kind)) + "_" + std::to_string(variant);
    // Built on the first piece of this layout, then shared by all of them.
    struct Meshes {
        PieceHalves near, far;
    };
    auto meshes = std::make_shared<Meshes>();
    return Engine::Template(name, [kind, variant, name, meshes](Engine::Transform* parent) {
        if (meshes->near.inView == nullptr) {
            meshes->near = PieceMesh(kind, variant, true);
            meshes->far = PieceMesh(kind, variant, false);
        }
        Engine::GameObject* root = Engine::GameObject::Create(name, parent);
        root->AddComponent<Game::Presentation::World::Segments::WorldSegmentBehaviour>()->Length = kPieceLength;
        auto* renderer = root->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMesh(meshes->near.inView);
        renderer->SetSharedMaterial(WorldMaterials::Shared().World);
        renderer->SetDrawDistance(0.0f, kDetailDistance);
        Engine::GameObject* farObject = Engine::GameObject::Create(std::string(kFarName), root->GetTransform());
        auto* far = farObject->AddComponent<Engine::MeshRenderer>();
        far->SetSharedMesh(meshes->far.inView);
        far->SetSharedMaterial(WorldMaterials::Shared().World);
        far->SetDrawDistance(kDetailDistance, std::numeric_limits<float>::infinity());
        // Each detail's part beyond the camera's side, under the renderer it goes with.
        for (auto [owner, mesh, min, max] :
             {std::tuple(root, meshes->near.beyond, 0.0f, kDetailDistance),
              std::tuple(farObject, meshes->far.beyond, kDetailDistance, std::numeric_limits<float>::infinity())}) {
            if (mesh->TriangleCount() == 0) {
                continue;
            }
            auto* beyond = Engine::GameObject::Create(std::string(kBeyondName), owner->GetTransform())->AddComponent<Engine::MeshRenderer>();
            beyond->SetSharedMesh(mesh);
            beyond->SetSharedMaterial(WorldMaterials::Shared().World);
            beyond->SetDrawDistance(min, max);
        }
        return root;
    });
}

std::vector<Engine::Template> GroundPieces::StripTemplates() {
    std::vector<Engine::Template> templates;
    for (GroundKind kind : kKinds) {
        for (int variant = 0; variant < 2; ++variant) {
            const std::string path = std::string(kFolder) + std::string(Name(kind)) + "_" + std::to_string(variant);
            if (!Engine::Resources::Contains(path)) {
                Engine::Resources::Register(path, Make(kind, variant));
            }
            templates.push_back(*Engine::Resources::Load<Engine::Template>(path));
            if (kind == GroundKind::Meadow) {
                templates.push_back(templates.back());
            }
        }
    }
    return templates;
}

std::shared_ptr<Engine::Mesh> GroundPieces::Plain(float radius) {
    Engine::MeshBuilder builder("Plain");
    PartKit kit(builder);
    // Under the pieces' ground and under the river's bed, so it neither fights with the ground nor
    // covers the water. The camera never goes below it, and its rim, a fifth of a unit at the foot of
    // the mountains, is far less than a pixel: only its top.
    kit.Disc({0.0f, -3.8f, 0.0f}, radius, Axis::Y, true, kMeadow, 48);
    return builder.Build();
}

std::shared_ptr<Engine::Mesh> GroundPieces::Mountains(float innerRadius, float outerRadius) {
    Engine::Random random(2718);
    Engine::MeshBuilder builder("Mountains");
    PartKit kit(builder);
    const Color rock(0.42f, 0.45f, 0.5f, 1.0f);
    const Color snow(0.94f, 0.95f, 0.97f, 1.0f);
    constexpr int kPeaks = 90;
    for (int i = 0; i < kPeaks; ++i) {
        const float angle = 2.0f * glm::pi<float>() * (static_cast<float>(i) + random.Range(0.0f, 0.8f)) / kPeaks;
        const float distance = random.Range(innerRadius, outerRadius);
        const float height = random.Range(90.0f, 380.0f);
        const float radius = height * random.Range(0.9f, 1.6f);
        const glm::vec3 at = {std::cos(angle) * distance, -3.9f, std::sin(angle) * distance};
        const Color colour = Shade(rock, random.Range(0.8f, 1.15f));
            const int segments = random.Range(5, 8);
        // Their bases stand under the plain.
        kit.Cone(at + glm::vec3(0.0f, height / 2.0f, 0.0f), radius, height, colour, segments, false);
        if (height > 230.0f) {
            const float cap = height * 0.28f;
            // Its base lies inside the mountain.
            kit.Cone(at + glm::vec3(0.0f, height - cap / 2.0f + 1.0f, 0.0f), radius * 0.3f, cap, snow, 6, false);
        }
    }
    return builder.Build();
}

}  // namespace Content::World
