/*
 * Casts rays at a terrain collider whose height field is a plain ramp, so each expected hit can be
 * worked out by hand from y = x / 2. The fixture makes a new collider for each test and gives it
 * the ramp, and the tests call the collider's own Raycast instead of going through the physics
 * world. They cover steep and slanted rays, rays that start outside the field, misses, and a moved
 * object. The last test needs no collider: it checks which dimensions the height field refuses.
 */
#include "engine/physics/terrain_collider.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <stdexcept>

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace {

using Engine::HeightField;
using Engine::Ray;
using Engine::RaycastHit;
using Engine::TerrainCollider;

// 11 x 11 samples, 2 units apart, from (-10, 0, -10): a ramp rising 0.5 per unit along x.
HeightField Ramp() {
    std::vector<float> heights;
    for (int row = 0; row < 11; ++row) {
        // Heights are listed row by row with the column running along x, so every row is the same:
        // from 0.5 * -10 = -5 in column 0 up to 5 in column 10.
        for (int column = 0; column < 11; ++column) {
            heights.push_back(0.5f * (-10.0f + 2.0f * column));
        }
    }
    return HeightField(11, 11, 2.0f, glm::vec3(-10.0f, 0.0f, -10.0f), heights);
}

class TerrainColliderTest : public ::testing::Test {
protected:
    TerrainColliderTest() {
        collider = Engine::GameObject::Create("Terrain")->AddComponent<TerrainCollider>();
        collider->SetField(Ramp());
    }

    Engine::Runtime runtime;
    TerrainCollider* collider = nullptr;
};

TEST_F(TerrainColliderTest, DownwardRaysHitTheSlopeUnderThem) {
    // The second component of each point is the world z. Points such as (3.3, -7.1) lie between
    // samples, so their height, here 1.65, must be interpolated.
    const glm::vec2 points[] = {{0, 0}, {3.3f, -7.1f}, {-9.5f, 9.5f}, {7.0f, 2.0f}, {1.0f, 1.0f}};
    for (const glm::vec2 p : points) {
        RaycastHit hit;
        ASSERT_TRUE(collider->Raycast(Ray({p.x, 1000.0f, p.y}, {0, -1, 0}), hit, 2000.0f))
            << p.x << "," << p.y;
        EXPECT_NEAR(hit.point.x, p.x, 1e-3f);
        EXPECT_NEAR(hit.point.z, p.y, 1e-3f);
        EXPECT_NEAR(hit.point.y, 0.5f * p.x, 1e-3f);
        // The limit is looser than for the point, as a float close to 1000 moves in steps of about
        // 6e-5.
        EXPECT_NEAR(hit.distance, 1000.0f - 0.5f * p.x, 1e-2f);
        // The ramp's normal, leaning against the slope.
        const glm::vec3 expected = glm::normalize(glm::vec3(-0.5f, 1.0f, 0.0f));
        // Both vectors have unit length, so their dot product is 1 only if they point the same
        // way.
        EXPECT_NEAR(glm::dot(hit.normal, expected), 1.0f, 1e-4f);
    }
}

TEST_F(TerrainColliderTest, SlantedRaysFindTheFirstCrossing) {
    // From high on the left, heading right and down at 45 degrees.
    const glm::vec3 origin(-10.0f, 10.0f, 0.5f);
    // The direction is not of unit length, yet the distance below is expected in world units: 10 *
    // sqrt(2), about 14.14, and not 10.
    const Ray ray(origin, glm::vec3(1.0f, -1.0f, 0.0f));
    RaycastHit hit;
    ASSERT_TRUE(collider->Raycast(ray, hit, 100.0f));
    // Along the ray x = -10 + s, y = 10 - s; on the ramp y = x / 2: s = 10.
    const float s = 10.0f;
    EXPECT_NEAR(hit.point.x, -10.0f + s, 1e-3f);
    EXPECT_NEAR(hit.point.y, 10.0f - s, 1e-3f);
    EXPECT_NEAR(hit.distance, s * std::sqrt(2.0f), 1e-3f);
}

TEST_F(TerrainColliderTest, MissesBeyondTheMaximumLengthOutsideTheFieldAndWhenDisabled) {
    RaycastHit hit;
    // No real hit can have this distance, so finding it unchanged after four misses shows that a
    // miss leaves the caller's hit alone.
    hit.distance = -7.0f;
    EXPECT_FALSE(collider->Raycast(Ray({0, 1000, 0}, {0, -1, 0}), hit, 999.0f));
    // At x = -9.5 the ramp lies at -4.75, which is 1004.75 below the start and just out of reach.
    EXPECT_FALSE(collider->Raycast(Ray({-9.5f, 1000, 9.5f}, {0, -1, 0}), hit, 1000.0f));
    EXPECT_FALSE(collider->Raycast(Ray({30, 1000, 0}, {0, -1, 0}), hit, 2000.0f));
    EXPECT_FALSE(collider->Raycast(Ray({0, 1000, 0}, {0, 1, 0}), hit, 2000.0f));
    EXPECT_EQ(hit.distance, -7.0f);
    collider->SetEnabled(false);
    EXPECT_FALSE(collider->Raycast(Ray({0, 1000, 0}, {0, -1, 0}), hit, 2000.0f));
}

TEST_F(TerrainColliderTest, RaysFromOutsideTheFieldStillReachIt) {
    RaycastHit hit;
    ASSERT_TRUE(collider->Raycast(Ray({-30, 2, 0}, {1, 0, 0}), hit, 100.0f));
    // y = 2 on the ramp is at x = 4.
    EXPECT_NEAR(hit.point.x, 4.0f, 1e-3f);
    // The ray enters the field at x = -10, well above the ramp there, and runs on to x = 4: 4 + 30
    // = 34.
    EXPECT_NEAR(hit.distance, 34.0f, 1e-3f);
}

TEST_F(TerrainColliderTest, TheObjectsPositionMovesTheField) {
    collider->GetTransform()->SetPosition(glm::vec3(0.0f, 3.0f, 0.0f));
    RaycastHit hit;
    ASSERT_TRUE(collider->Raycast(Ray({2, 1000, 2}, {0, -1, 0}), hit, 1000.0f));
    // The ramp is at 1 where x = 2, and the object lifts it by 3.
    EXPECT_NEAR(hit.point.y, 4.0f, 1e-3f);
}

TEST(HeightField, RejectsFieldsThatDoNotAddUp) {
    // Each line breaks one rule and keeps the others: a side with a single sample, a spacing of
    // zero, and 5 heights where 2 * 3 = 6 are needed.
    EXPECT_THROW(HeightField(1, 5, 1.0f, {}, std::vector<float>(5)), std::invalid_argument);
    EXPECT_THROW(HeightField(2, 2, 0.0f, {}, std::vector<float>(4)), std::invalid_argument);
    EXPECT_THROW(HeightField(2, 3, 1.0f, {}, std::vector<float>(5)), std::invalid_argument);
}

}  // namespace
