/*
 * Checks the line intersection, pivot rotation, plane test and screen centre helpers on values
 * small enough to work out by hand. The screen size is global, so the last test resets it after
 * use.
 */
#include "input/gestures/math_utils.h"

#include <gtest/gtest.h>

#include "engine/input/screen.h"

using Corvane::MathUtils;

TEST(MathUtils, LinesMeetWhereBothPass) {
    glm::vec2 at{-1.0f};
    float t0 = 0.0f;
    float t1 = 0.0f;
    const MathUtils::Line2D horizontal({0, 0}, {2, 0});
    const MathUtils::Line2D vertical({3, -4}, {0, 5});
    ASSERT_TRUE(MathUtils::LineLineIntersection2D(horizontal, vertical, at, t0, t1));
    EXPECT_NEAR(at.x, 3.0f, 1e-5f);
    EXPECT_NEAR(at.y, 0.0f, 1e-5f);
    // The outputs are distances along each line, not multiples of the given direction: {0, 0} to
    // {3, 0} is 3, while a multiple of {2, 0} would be 1.5.
    EXPECT_NEAR(t0, 3.0f, 1e-5f);
    // From {3, -4} to {3, 0} is 4 units; the sign is left open.
    EXPECT_NEAR(std::abs(t1), 4.0f, 1e-5f);
}

TEST(MathUtils, ParallelLinesLeaveTheOutputAlone) {
    glm::vec2 at{7.0f, 8.0f};
    EXPECT_FALSE(MathUtils::LineLineIntersection2D({{0, 0}, {1, 1}}, {{0, 5}, {2, 2}}, at));
    EXPECT_EQ(at, glm::vec2(7.0f, 8.0f));
}

TEST(MathUtils, RotatesAboutAPivotAndTestsPlanes) {
    const glm::vec3 turned = MathUtils::RotatePointAround({2, 0, 1}, {1, 0, 1}, {0, 1, 0}, 90.0f);
    // A quarter turn about up takes +x to -z.
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
    // The offset from the pivot, {1, 0, 0}, turns into {0, 0, -1}; added back to {1, 0, 1} it
    // gives {1, 0, 0}.
    EXPECT_NEAR(turned.z, 0.0f, 1e-5f);

    const Engine::Plane planes[] = {Engine::Plane({1, 0, 0}, {0, 0, 0}), Engine::Plane({0, 1, 0}, {0, 0, 0})};
    EXPECT_TRUE(MathUtils::TestPlanesPoint(planes, {1, 1, 0}));
    EXPECT_FALSE(MathUtils::TestPlanesPoint(planes, {1, -1, 0}));
    EXPECT_FALSE(MathUtils::TestPlanesPoint(planes, {0, 1, 0}));  // on a plane is not inside

    Engine::Screen::Set(1920, 1080, 96.0f);
    EXPECT_EQ(MathUtils::ScreenCenter(), glm::vec3(960, 0, 540));
    EXPECT_EQ(MathUtils::ScreenCenter2D(), glm::vec2(960, 540));
    Engine::Screen::Reset();
}
