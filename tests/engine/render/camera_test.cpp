/*
 * Checks the camera's conversions between world points, screen pixels and rays, mostly by going
 * one way and comparing with the way back or with the camera's own axes. The tests share one
 * tilted camera on a 1280 x 720 screen, so the centre is pixel (640, 360) and the near plane lies
 * 0.5 ahead. Screen size is global state: it has to be set before the conversions run and is reset
 * after each test. The last test covers how the main camera is looked up.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/input/screen.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/math.h"
#include "engine/scene/runtime.h"

namespace {

using Engine::Camera;

// Compares each component on its own, so a failure names the axis that is off.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    // The camera stands away from the origin and is turned about all three axes, so a swapped axis
    // or a dropped translation can't cancel out as it might with an unrotated camera.
    CameraTest() {
        Engine::Screen::Set(1280, 720, 96.0f);
        Engine::GameObject* object = Engine::GameObject::Create("Camera");
        object->GetTransform()->SetPosition(glm::vec3(3.0f, 5.0f, -10.0f));
        object->GetTransform()->SetRotation(Engine::Math::Euler(20.0f, -35.0f, 10.0f));
        camera = object->AddComponent<Camera>();
        camera->SetNearClipPlane(0.5f);
    }
    ~CameraTest() override { Engine::Screen::Reset(); }

    glm::vec3 Forward() const { return camera->GetTransform()->Forward(); }
    glm::vec3 Position() const { return camera->GetTransform()->Position(); }

    // As a member, the runtime exists before the constructor body creates any object. The camera
    // pointer is borrowed; the fixture never deletes it.
    Engine::Runtime runtime;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ProjectedPointsUnprojectToThemselves) {
    const glm::vec3 points[] = {{0, 0, 0}, {3, 5, 2}, {-20, 1, 40}, {10, 12, 3}, {3.5f, 4.0f, -8.0f}};
    for (const glm::vec3& point : points) {
        // The z of the screen point carries the depth, and the way back needs it: x and y alone
        // fix only a line through the world.
        const glm::vec3 screen = camera->WorldToScreenPoint(point);
        ExpectNear(camera->ScreenToWorldPoint(screen), point, 2e-3f);
    }
}

TEST_F(CameraTest, ScreenDepthIsTheDistanceAlongForward) {
    // A point straight ahead lands on the centre pixel whatever the rotation, leaving z to show
    // the distance, 7. Behind the camera z turns negative, which is how callers can tell the two
    // apart.
    const glm::vec3 ahead = Position() + Forward() * 7.0f;
    const glm::vec3 screen = camera->WorldToScreenPoint(ahead);
    EXPECT_NEAR(screen.x, 640.0f, 1e-2f);
    EXPECT_NEAR(screen.y, 360.0f, 1e-2f);
    EXPECT_NEAR(screen.z, 7.0f, 1e-4f);
    EXPECT_LT(camera->WorldToScreenPoint(Position() - Forward() * 2.0f).z, 0.0f);
}

TEST_F(CameraTest, ScreenRunsFromTheBottomLeft) {
    const glm::vec3 ahead = Position() + Forward() * 10.0f;
    const glm::vec3 up = camera->GetTransform()->Up();
    const glm::vec3 right = camera->GetTransform()->Right();
    // One unit up must raise y above the centre's 360; with a top-left origin it would fall.
    EXPECT_GT(camera->WorldToScreenPoint(ahead + up).y, 360.0f);
    EXPECT_GT(camera->WorldToScreenPoint(ahead + right).x, 640.0f);
}

TEST_F(CameraTest, RayThroughTheCentreRunsAlongForwardFromTheNearPlane) {
    const Engine::Ray ray = camera->ScreenPointToRay(glm::vec2(640.0f, 360.0f));
    ExpectNear(ray.direction, Forward(), 1e-5f);
    ExpectNear(ray.origin, Position() + Forward() * 0.5f, 1e-4f);
}

TEST_F(CameraTest, RayAtTheTopEdgeLeansByHalfTheFieldOfView) {
    camera->SetFieldOfView(50.0f);
    const Engine::Ray ray = camera->ScreenPointToRay(glm::vec2(640.0f, 720.0f));
    // The top edge lies half the vertical angle from the centre: 50 / 2 = 25 degrees. The arc
    // cosine has no sign, so the next check makes sure the ray leans up and not down.
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(ray.direction, Forward()))), 25.0f, 1e-2f);
    EXPECT_GT(glm::dot(ray.direction, camera->GetTransform()->Up()), 0.0f);
}

TEST_F(CameraTest, RayPassesThroughTheWorldPointItCameFrom) {
    const glm::vec3 target(-4.0f, 2.0f, 15.0f);
    const glm::vec3 screen = camera->WorldToScreenPoint(target);
    // Dropping z leaves only the pixel, so the ray can't know the target's distance. It must still
    // point at it from its origin on the near plane.
    const Engine::Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
    const glm::vec3 toTarget = target - ray.origin;
    ExpectNear(glm::normalize(toTarget), ray.direction, 1e-4f);
}

TEST_F(CameraTest, ScreenToWorldWithoutDepthLandsOnTheNearPlane) {
    const glm::vec3 world = camera->ScreenToWorldPoint(glm::vec2(100.0f, 650.0f));
    // The dot product measures depth along forward. The straight distance from the camera would be
    // more than 0.5 for a pixel this far from the centre.
    EXPECT_NEAR(glm::dot(world - Position(), Forward()), 0.5f, 1e-4f);
    const glm::vec3 back = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, 100.0f, 1e-2f);
    EXPECT_NEAR(back.y, 650.0f, 1e-2f);
}

TEST_F(CameraTest, ViewportRectScalesToThePixelRect) {
    // The viewport is given in fractions of the screen: 0.5 * 1280 = 640 and 0.5 * 720 = 360. Its
    // centre is then (640 + 320, 180), where a point straight ahead must land.
    camera->SetViewportRect(Engine::Rect(0.5f, 0.0f, 0.5f, 0.5f));
    EXPECT_EQ(camera->PixelRect(), Engine::Rect(640.0f, 0.0f, 640.0f, 360.0f));
    const glm::vec3 screen = camera->WorldToScreenPoint(Position() + Forward() * 3.0f);
    EXPECT_NEAR(screen.x, 960.0f, 1e-2f);
    EXPECT_NEAR(screen.y, 180.0f, 1e-2f);
}

TEST_F(CameraTest, ProjectionMatrixAgreesWithWorldToScreen) {
    const glm::vec3 point(1.0f, 3.0f, 6.0f);
    // Read from the right: world to camera space first, then projection.
    const glm::vec4 clip =
        camera->ProjectionMatrix() * camera->WorldToCameraMatrix() * glm::vec4(point, 1.0f);
    const glm::vec3 screen = camera->WorldToScreenPoint(point);
    // Dividing by w gives -1 to 1 across the screen; adding 1 and halving gives 0 to 1, so a clip
    // x of 0 becomes pixel 640. The undivided w is the depth that the screen point reports as z.
    EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f * 1280.0f, screen.x, 1e-2f);
    EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f * 720.0f, screen.y, 1e-2f);
    EXPECT_NEAR(clip.w, screen.z, 1e-4f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    // The fixture's camera is enabled but has no tag, so it doesn't count as main.
    EXPECT_EQ(Camera::Main(), nullptr);
    Engine::GameObject* other = Engine::GameObject::Create("Main");
    other->SetTag(Camera::kMainCameraTag);
    Camera* main = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    // Two cameras exist, but the disabled one drops out of this list as well as out of the main
    // lookup.
    EXPECT_EQ(Camera::AllCameras().size(), 1u);
}

}  // namespace
