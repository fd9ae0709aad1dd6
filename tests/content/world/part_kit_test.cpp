#include "content/world/part_kit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <string>
#include <vector>

namespace {

using Content::World::Axis;
using Content::World::Ends;
using Content::World::PartKit;

// A round part lying along each axis closes the ends asked for in the world's terms (positive = the
// end towards +axis), whichever way the part had to be turned onto that axis.
TEST(PartKit, RoundPartsCloseTheEndsAskedForAlongEveryAxis) {
    struct Case {
        Ends ends;
        bool positive, negative;
    };
    const Case cases[] = {{Ends::Both, true, true}, {Ends::Positive, true, false}, {Ends::Negative, false, true}, {Ends::None, false, false}};
    const glm::vec3 centre(3.0f, -2.0f, 5.0f);
    constexpr float kLength = 2.0f;
    for (Axis axis : {Axis::X, Axis::Y, Axis::Z}) {
        glm::vec3 along(0.0f);
        along[static_cast<int>(axis)] = 1.0f;
        for (const Case& c : cases) {
            const std::string what = "axis " + std::to_string(static_cast<int>(axis)) + " ends " + std::to_string(static_cast<int>(c.ends));
            Engine::MeshBuilder builder("Part");
            PartKit(builder).Cylinder(centre, 0.5f, kLength, axis, Engine::Color::White(), 8, c.ends);
            const auto mesh = builder.Build();
            const auto& p = mesh->Positions();
            const auto& idx = mesh->Indices();
            int positive = 0, negative = 0;
            for (std::size_t t = 0; t < idx.size(); t += 3) {
                const glm::vec3 a = p[idx[t]], b = p[idx[t + 1]], d = p[idx[t + 2]];
                const glm::vec3 facing = glm::normalize(glm::cross(b - a, d - a));
                // Positions along the axis, measured from the part's centre.
                const float ua = glm::dot(a - centre, along), ub = glm::dot(b - centre, along), ud = glm::dot(d - centre, along);
                const bool onPositiveEnd = std::abs(ua - 1.0f) < 1e-4f && std::abs(ub - 1.0f) < 1e-4f && std::abs(ud - 1.0f) < 1e-4f;
                const bool onNegativeEnd = std::abs(ua + 1.0f) < 1e-4f && std::abs(ub + 1.0f) < 1e-4f && std::abs(ud + 1.0f) < 1e-4f;
                if (onPositiveEnd) {
                    ++positive;
                    EXPECT_NEAR(glm::dot(facing, along), 1.0f, 1e-4f) << what << ": the positive end faces out";
                } else if (onNegativeEnd) {
                    ++negative;
                    EXPECT_NEAR(glm::dot(facing, along), -1.0f, 1e-4f) << what << ": the negative end faces out";
                }
            }
            EXPECT_EQ(positive, c.positive ? 6 : 0) << what;
            EXPECT_EQ(negative, c.negative ? 6 : 0) << what;
        }
    }
}

// Parts lying wholly beyond the line go to the other mesh; anything reaching back over it, even by
// one corner of a turned part, stays, so that mesh's bounds never come nearer than the line.
TEST(PartKit, OnlyPartsWhollyBeyondTheLineGoToTheOtherMesh) {
    struct Case {
        const char* name;
        glm::vec3 centre;
        float turnDegrees;
        bool beyond;
    };
    constexpr float kLine = 28.0f;
    // A 2 x 2 x 2 box: its near face at centre.x - 1 (turned 45 degrees, at centre.x - 1.414).
    const Case cases[] = {
        {"well beyond", {40.0f, 0.0f, 0.0f}, 0.0f, true},
        {"touching the line", {kLine + 1.0f, 0.0f, 0.0f}, 0.0f, true},
        {"straddling", {kLine + 0.5f, 0.0f, 0.0f}, 0.0f, false},
        {"short of it", {0.0f, 0.0f, 0.0f}, 0.0f, false},
        {"turned, a corner back over it", {kLine + 1.2f, 0.0f, 0.0f}, 45.0f, false},
        {"turned, clear of it", {kLine + 1.5f, 0.0f, 0.0f}, 45.0f, true},
    };
    for (const Case& c : cases) {
        Engine::MeshBuilder main("Main"), beyond("Beyond");
        PartKit kit(main);
        kit.SendBeyond(beyond, kLine);
        kit.Box(c.centre, glm::vec3(2.0f), Engine::Color::White(), glm::angleAxis(glm::radians(c.turnDegrees), glm::vec3(0, 1, 0)));
        EXPECT_EQ(main.Empty(), c.beyond) << c.name;
        EXPECT_EQ(beyond.Empty(), !c.beyond) << c.name;
    }
    // Without a line everything stays.
    Engine::MeshBuilder only("Only");
    PartKit(only).Box({40.0f, 0.0f, 0.0f}, glm::vec3(2.0f), Engine::Color::White());
    EXPECT_FALSE(only.Empty());
}

// Each triangle's outward direction (its face normal) and the centre of its corners.
struct Face {
    glm::vec3 facing, centre;
};
std::vector<Face> FacesOf(const Engine::Mesh& mesh) {
    std::vector<Face> faces;
    const auto& p = mesh.Positions();
    const auto& idx = mesh.Indices();
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const glm::vec3 a = p[idx[t]], b = p[idx[t + 1]], c = p[idx[t + 2]];
        faces.push_back({glm::normalize(glm::cross(b - a, c - a)), (a + b + c) / 3.0f});
    }
    return faces;
}

// A box keeps exactly the faces asked for, named by where they look before the box is turned, and
// every face it keeps still looks outwards.
TEST(PartKit, ABoxKeepsTheFacesAskedForWhicheverWayItIsTurned) {
    using namespace Content::World;
    struct Case {
        unsigned faces;
        glm::vec3 left;  // the direction of a face that must be gone, before turning (zero: none)
    };
    const Case cases[] = {{kAllFaces, {0, 0, 0}},
                          {kAllFaces & ~kMinusX, {-1, 0, 0}},
                          {kAllFaces & ~kPlusX, {1, 0, 0}},
                          {kAllFaces & ~kBottom, {0, -1, 0}},
                          {kAllFaces & ~kTop, {0, 1, 0}},
                          {kAllFaces & ~kMinusZ, {0, 0, -1}},
                          {kAllFaces & ~kPlusZ, {0, 0, 1}},
                          {kTop, {0, -1, 0}}};
    const glm::vec3 centre(2.0f, 1.0f, -3.0f);
    for (float turn : {0.0f, 90.0f, 30.0f}) {
        const glm::quat rotation = glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0));
        for (const Case& c : cases) {
            Engine::MeshBuilder builder("Box");
            PartKit(builder).Box(centre, {2.0f, 1.0f, 3.0f}, Engine::Color::White(), rotation, c.faces);
            const auto mesh = builder.Build();
            int expected = 0;
            for (unsigned bit = 1; bit <= kPlusZ; bit <<= 1) {
                expected += (c.faces & bit) != 0 ? 2 : 0;
            }
            const std::vector<Face> faces = FacesOf(*mesh);
            EXPECT_EQ(static_cast<int>(faces.size()), expected) << "faces " << c.faces << " turned " << turn;
            for (const Face& f : faces) {
                EXPECT_GT(glm::dot(f.facing, f.centre - centre), 0.0f) << "faces " << c.faces << " looks outwards";
                if (c.left != glm::vec3(0.0f)) {
                    EXPECT_LT(glm::dot(f.facing, rotation * c.left), 0.99f) << "faces " << c.faces << " turned " << turn;
                }
            }
        }
    }
    Engine::MeshBuilder none("None");
    PartKit(none).Box(centre, glm::vec3(1.0f), Engine::Color::White(), glm::quat(1, 0, 0, 0), 0u);
    EXPECT_TRUE(none.Empty());
}

// Under cameras that never come lower than the eye, a face looking straight down from no higher than
// the eye is left out; one above it, one sloping, one looking any other way, and everything on a
// kit that was not told, stays. A disc looks the way it is asked to.
TEST(PartKit, UndersidesAtOrBelowTheLowestEyeAreLeftOutAndNothingElse) {
    using namespace Content::World;
    struct Case {
        const char* name;
        glm::vec3 centre;
        glm::quat rotation;
        int triangles;
    };
    const glm::quat level(1, 0, 0, 0);
    const glm::quat tilted = glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0));
    const glm::quat upsideDown = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1));
    // A 1 x 1 x 1 box: its underside is 0.5 below its centre.
    const Case cases[] = {
        {"low", {0.0f, 0.3f, 0.0f}, level, 10},
        {"underside just at the eye", {0.0f, kLowestEye + 0.5f, 0.0f}, level, 10},
        {"underside above the eye", {0.0f, kLowestEye + 0.6f, 0.0f}, level, 12},
        {"tilted: nothing looks straight down", {0.0f, 0.3f, 0.0f}, tilted, 12},
        {"upside down: its top is the underside", {0.0f, 0.3f, 0.0f}, upsideDown, 10},
    };
    for (const Case& c : cases) {
        Engine::MeshBuilder builder("Box");
        PartKit kit(builder);
        kit.LeaveOutUndersidesBelow(kLowestEye);
        kit.Box(c.centre, glm::vec3(1.0f), Engine::Color::White(), c.rotation);
        const auto mesh = builder.Build();
        EXPECT_EQ(mesh->TriangleCount(), c.triangles) << c.name;
        for (const Face& f : FacesOf(*mesh)) {
            EXPECT_FALSE(f.facing.y < -0.999f && f.centre.y <= kLowestEye + 1e-4f) << c.name;
        }
    }
    Engine::MeshBuilder untold("Untold");
    PartKit(untold).Box({0.0f, 0.3f, 0.0f}, glm::vec3(1.0f), Engine::Color::White());
    EXPECT_EQ(untold.Build()->TriangleCount(), 12);

    for (Axis axis : {Axis::X, Axis::Y, Axis::Z}) {
        for (bool positive : {true, false}) {
            Engine::MeshBuilder builder("Disc");
            PartKit(builder).Disc({1.0f, 2.0f, 3.0f}, 0.5f, axis, positive, Engine::Color::White(), 8);
            const auto mesh = builder.Build();
            glm::vec3 along(0.0f);
            along[static_cast<int>(axis)] = positive ? 1.0f : -1.0f;
            ASSERT_EQ(mesh->TriangleCount(), 6);
            for (const Face& f : FacesOf(*mesh)) {
                EXPECT_NEAR(glm::dot(f.facing, along), 1.0f, 1e-4f) << "axis " << static_cast<int>(axis) << " positive " << positive;
            }
        }
    }
}

}  // namespace
