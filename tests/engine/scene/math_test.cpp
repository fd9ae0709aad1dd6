/*
 * Checks the engine's rotation, interpolation and raycast helpers against values worked out by
 * hand or from a formula. Most tests run a table of cases through one helper and compare the
 * results within a small tolerance, passing the case as text so that a failure names its input.
 * Between them, the expected values pin down the conventions other code depends on: angles in
 * degrees, x to the right, y up, z forward, and positive pitch looking down.
 */
#include "engine/scene/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/scene/plane.h"

namespace Math = Engine::Math;

namespace {

// An absolute bound, meant for values of about unit size. Signed angles and raycast distances are
// checked with 1e-3 instead.
constexpr float kTolerance = 1e-4f;

// The standard sine and cosine take radians while the engine helpers take degrees, so only the
// expected values pass through here: 90 becomes about 1.5708.
float Rad(float degrees) {
    return degrees * 3.14159265358979f / 180.0f;
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// The same rotation: q and -q both count.
void ExpectSameRotation(glm::quat actual, glm::quat expected, const std::string& what) {
    // For unit quaternions the dot product is the cosine of half the angle between the two
    // rotations, so 1 and -1 both mean no difference. The cosine is flat near 1, so a tolerance of
    // 1e-4 still admits about 1.6 degrees.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, kTolerance) << what;
}

std::string Text(glm::vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

TEST(Math, EulerPitchYawLooksAlongTheCameraForward) {
    const struct {
        float pitch, yaw;
    } cases[] = {{30, 45}, {0, 0}, {0, 90}, {-20, 200}, {89, 10}, {45, -135}};
    for (const auto& c : cases) {
        // Yaw swings the vector around y, and pitch shortens its level part by cos(pitch). The y
        // part is negated because a positive pitch looks down.
        const glm::vec3 expected(std::sin(Rad(c.yaw)) * std::cos(Rad(c.pitch)), -std::sin(Rad(c.pitch)),
                                 std::cos(Rad(c.yaw)) * std::cos(Rad(c.pitch)));
        ExpectNear(Math::Forward(Math::Euler(c.pitch, c.yaw, 0)), expected,
                   "pitch " + std::to_string(c.pitch) + " yaw " + std::to_string(c.yaw));
    }
    // Literal numbers check the result apart from the formula above: sin 45 * cos 30 = 0.7071 *
    // 0.8660 = 0.6124, and -sin 30 = -0.5.
    ExpectNear(Math::Forward(Math::Euler(30, 45, 0)), {0.612372f, -0.5f, 0.612372f}, "Euler(30, 45, 0)");
}

TEST(Math, EulerTurnsAboutZThenXThenY) {
    ExpectNear(Math::Euler(0, 90, 0) * Math::kForward, {1, 0, 0}, "yaw turns forward to the right");
    ExpectNear(Math::Euler(0, 0, 90) * Math::kRight, {0, 1, 0}, "roll turns right to up");
    ExpectNear(Math::Euler(90, 0, 0) * Math::kForward, {0, -1, 0}, "pitch turns forward down");
    // In a quaternion product the rightmost factor acts first, so this spells out roll about z,
    // then pitch about x, then yaw about y. All three angles are non-zero, so a different order
    // would give another rotation.
    ExpectSameRotation(Math::Euler(30, 45, 10),
                       Math::AngleAxis(45, Math::kUp) * Math::AngleAxis(30, Math::kRight) *
                           Math::AngleAxis(10, Math::kForward),
                       "order");
}

TEST(Math, EulerAnglesGivesBackTheAnglesInZeroTo360) {
    // Angles outside the range come back wrapped: -45 as 315, 370 as 10. At a pitch of 90 or -90,
    // yaw and roll turn about the same line and many triples give one rotation; the last two cases
    // expect the whole turn in yaw and 0 in roll.
    const struct {
        glm::vec3 in;
        glm::vec3 out;
    } cases[] = {
        {{30, 45, 10}, {30, 45, 10}},    {{0, 0, 0}, {0, 0, 0}},           {{-30, -45, 0}, {330, 315, 0}},
        {{10, 370, -10}, {10, 10, 350}}, {{80, 200, 300}, {80, 200, 300}}, {{90, 30, 0}, {90, 30, 0}},
        {{-90, 120, 0}, {270, 120, 0}},
    };
    for (const auto& c : cases) {
        const glm::quat rotation = Math::Euler(c.in);
        const glm::vec3 angles = Math::EulerAngles(rotation);
        ExpectNear(angles, c.out, "EulerAngles of Euler" + Text(c.in) + " = " + Text(angles));
        ExpectSameRotation(Math::Euler(angles), rotation, "round trip of " + Text(c.in));
    }
}

TEST(Math, LookRotationPointsForwardWithUpAsCloseAsItCan) {
    // Neither vector has to be of unit length, and up need not be perpendicular to forward. The
    // fourth case has up parallel to forward.
    const struct {
        glm::vec3 forward;
        glm::vec3 up;
    } cases[] = {{{1, 0, 0}, {0, 1, 0}},
                 {{0, -1, 1}, {0, 1, 0}},
                 {{3, 4, -5}, {0, 1, 0}},
                 {{0, 1, 0}, {0, 1, 0}},
                 {{0, 0, -1}, {1, 1, 0}}};
    for (const auto& c : cases) {
        const glm::quat rotation = Math::LookRotation(c.forward, c.up);
        ExpectNear(Math::Forward(rotation), glm::normalize(c.forward), "forward " + Text(c.forward));
        // This cross product vanishes when up is parallel to forward. No sideways direction is
        // then preferred, so only the forward direction is checked for that case.
        const glm::vec3 side = glm::cross(c.up, c.forward);
        if (glm::length(side) > 1e-3f) {
            EXPECT_NEAR(glm::dot(Math::Right(rotation), c.up), 0.0f, kTolerance) << "right stays level";
            EXPECT_GT(glm::dot(Math::Up(rotation), c.up), 0.0f) << "up leans towards up";
        }
    }
    ExpectSameRotation(Math::LookRotation({1, 0, 0}), Math::Euler(0, 90, 0), "look right");
    // A zero forward gives no direction to look in, and the identity is expected. The glm
    // constructor takes w first, so (1, 0, 0, 0) is the identity.
    ExpectSameRotation(Math::LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0), "zero forward");
}

TEST(Math, SignedAngleIsNegativeWhenTheCrossOpposesTheAxis) {
    // The sign comes from comparing cross(from, to) with the axis: z cross x is +y, giving 90
    // about +y, and swapping the two gives -90. Opposite vectors have a zero cross product and
    // count as +180; a zero vector gives 0.
    const struct {
        glm::vec3 from, to, axis;
        float angle;
    } cases[] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 90},  {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, -90},
        {{1, 0, 0}, {1, 0, 1}, {0, -1, 0}, 45}, {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, 180},
        {{1, 0, 0}, {2, 0, 0}, {0, 1, 0}, 0},   {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Math::SignedAngle(c.from, c.to, c.axis), c.angle, 1e-3f)
            << Text(c.from) << " to " << Text(c.to);
    }
}

TEST(Math, InterpolationClampsItsFactor) {
    // Unclamped, a factor of 1.5 would give 15 and -0.5 would give -5.
    EXPECT_FLOAT_EQ(Math::Lerp(0.0f, 10.0f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Math::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(Math::Lerp(0.0f, 10.0f, -0.5f), 0.0f);
    ExpectNear(Math::Lerp(glm::vec3(0), glm::vec3(2, 4, 6), 2.0f), {2, 4, 6}, "vector");

    const glm::quat from = Math::Euler(0, 10, 0);
    const glm::quat to = Math::Euler(0, 50, 0);
    // Without the clamp, a factor of 3 would turn on to yaw 10 + 3 * 40 = 130.
    ExpectSameRotation(Math::Slerp(from, to, 3.0f), to, "slerp past the end");
    ExpectSameRotation(Math::Slerp(from, to, 0.5f), Math::Euler(0, 30, 0), "slerp half way");
    ExpectSameRotation(Math::Lerp(from, to, -1.0f), from, "lerp before the start");
}

TEST(Math, QuaternionLerpTakesTheShorterArcAndStaysUnit) {
    const glm::quat from = Math::Euler(0, 10, 0);
    const glm::quat to = Math::Euler(0, 50, 0);
    // Negating the target leaves its rotation unchanged but puts it on the far side of the
    // quaternion sphere. A blend that did not flip the sign back would come out only about 0.17
    // long and, once normalized, face yaw 210 instead of 30.
    const glm::quat viaNegated = Math::Lerp(from, -to, 0.5f);
    EXPECT_NEAR(glm::length(viaNegated), 1.0f, kTolerance);
    ExpectSameRotation(viaNegated, Math::Lerp(from, to, 0.5f), "sign of the target does not matter");
    ExpectNear(Math::Forward(viaNegated), Math::Forward(Math::Euler(0, 30, 0)), "half way");
}

TEST(Math, NormalizingANearZeroVectorGivesZero) {
    ExpectNear(Math::Normalize({3, 4, 0}), {0.6f, 0.8f, 0}, "unit");
    // The cut-off lies between 1e-6 and 2e-5. Below it the result is zero rather than a direction
    // made of rounding noise.
    ExpectNear(Math::Normalize({1e-6f, 0, 0}), {0, 0, 0}, "below the epsilon");
    ExpectNear(Math::Normalize({2e-5f, 0, 0}), {1, 0, 0}, "above the epsilon");
}

TEST(Math, PlaneRaycastReportsHitAndDistance) {
    // The normal comes first, then a point on the plane, so this is the surface y = 2.
    const Engine::Plane ground({0, 1, 0}, glm::vec3(0, 2, 0));
    const struct {
        glm::vec3 origin, direction;
        bool hit;
        float distance;
    } cases[] = {
        {{0, 12, 0}, {0, -1, 0}, true, 10},      // straight down
        {{0, 5, 0}, {0, -1, 1}, true, 4.2426f},  // 45 degrees: 3 down, 3 along
        {{0, 5, 0}, {1, 0, 0}, false, 0},        // parallel
        {{0, 5, 0}, {0, 1, 0}, false, -3},       // the plane is behind the origin
        {{0, 2, 0}, {0, -1, 0}, false, 0},       // starting on it
    };
    for (const auto& c : cases) {
        // A value that no case expects, so a raycast that missed without writing the distance
        // would fail the check below.
        float distance = 99.0f;
        EXPECT_EQ(ground.Raycast(Engine::Ray(c.origin, c.direction), distance), c.hit) << Text(c.origin);
        EXPECT_NEAR(distance, c.distance, 1e-3f) << Text(c.origin) << " towards " << Text(c.direction);
    }
}

}  // namespace
