#include "content/world/part_kit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <string>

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

}  // namespace
