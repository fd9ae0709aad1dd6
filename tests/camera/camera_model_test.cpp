/*
 * Checks the camera model, its custom blend and the controller's plane intersections against poses
 * worked out by hand. Nearly every test begins with BuildModel, which takes a camera position and
 * a ground point to look at and leaves the model, the blend and the camera object of the fixture
 * ready for use. The tests then read pan, zoom and angles back, or change them and ask for the
 * resulting pose. Blend tests advance a frame before each weight update, and the weight carries
 * over from one step to the next. The intersection tests reach protected methods through a small
 * derived controller.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "camera_fixture.h"
#include "engine/scene/math.h"
#include "support/captured_log.h"

using namespace Game::Presentation::Camera;

namespace {

// Compares component by component, so a failure tells which axis is off. The failure is reported
// at these lines and not at the caller's, so the values have to show which check it was.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, ACameraAboveAndBehindLooksAtTheGroundPointInFrontOfIt) {
    BuildModel({0, 10, -10}, {0, 0, 0});
    ExpectNear(model->PanPosition, {0, 0, 0});
    // The offset from the ground point is 10 up and 10 back, so the distance is the square root of
    // 200 and the pitch is atan(10 / 10), 45 degrees.
    EXPECT_NEAR(model->ZoomDistance, 14.142136f, 1e-4f);
    EXPECT_NEAR(model->ZoomVerticalAngle, 45.0f, 1e-3f);
    EXPECT_NEAR(model->RotationHorizontalAngle, 0.0f, 1e-3f);
    ExpectNear(model->Position(), {0, 10, -10});
    // The pose written back is the pose the camera had.
    model->ApplyModel();
    ExpectNear(cameraObject->GetTransform()->LocalPosition(), {0, 10, -10});
    // Directions are compared instead of quaternions, because a quaternion and its negation are
    // the same turn and would differ in every component.
    ExpectNear(Engine::Math::Forward(cameraObject->GetTransform()->LocalRotation()), model->Forward());
}

TEST_F(CameraTest, ACameraTurnedSidewaysKeepsItsYaw) {
    // The camera stands on the negative x side and looks along +x. Yaw counts from +z, so that is
    // 90 degrees, while the pitch stays 45.
    BuildModel({-10, 10, 0}, {0, 0, 0});
    EXPECT_NEAR(model->RotationHorizontalAngle, 90.0f, 1e-3f);
    EXPECT_NEAR(model->ZoomVerticalAngle, 45.0f, 1e-3f);
}

TEST_F(CameraTest, ForwardFollowsPitchAndYaw) {
    BuildModel({0, 10, -10}, {0, 0, 0});
    struct Case {
        float yaw;
        float pitch;
        glm::vec3 forward;
    };
    // A positive pitch looks down: 90 gives straight down. With a level pitch, yaw 90 gives +x and
    // yaw 0 gives +z. Forward() and the forward axis of Rotation() must agree in each case.
    for (const Case c : {Case{0, 90, {0, -1, 0}}, Case{90, 0, {1, 0, 0}}, Case{0, 0, {0, 0, 1}}}) {
        model->RotationHorizontalAngle = c.yaw;
        model->ZoomVerticalAngle = c.pitch;
        ExpectNear(model->Forward(), c.forward);
        ExpectNear(Engine::Math::Forward(model->Rotation()), c.forward);
    }
    // Looking straight down from the zoom distance above the pan position.
    model->RotationHorizontalAngle = 0;
    model->ZoomVerticalAngle = 90;
    model->PanPosition = {3, 0, 4};
    model->ZoomDistance = 20;
    // The position is the pan position moved back against the view direction: (3, 0, 4) minus 20
    // times (0, -1, 0) is (3, 20, 4).
    ExpectNear(model->Position(), {3, 20, 4});
}

TEST_F(CameraTest, TheCustomBlendEasesInAndOutOverHalfASecond) {
    BuildModel({0, 10, -10}, {0, 0, 0});
    Engine::GameObject* target = Engine::GameObject::Create("Close-up");
    target->GetTransform()->SetPosition({50, 5, 0});

    // Disabling with no weight yet keeps the target.
    blend->Enable(target->GetTransform());
    blend->Disable();
    EXPECT_TRUE(blend->IsEnabled());

    struct Step {
        int frames;
        float weight;
    };
    // Frames of 0.1 s at 2 a second.
    for (const Step s : {Step{1, 0.2f}, Step{2, 0.6f}, Step{2, 1.0f}, Step{3, 1.0f}}) {
        for (int i = 0; i < s.frames; ++i) {
            Frame();
            blend->UpdateWeight();
        }
        EXPECT_NEAR(blend->Weight(), s.weight, 1e-5f);
    }
    glm::vec3 position{0, 10, -10};
    glm::quat rotation = model->Rotation();
    blend->ModifyPositionRotation(position, rotation);
    // At full weight the result is the target's position, whatever pose was passed in.
    ExpectNear(position, {50, 5, 0});

    cameraObject->GetTransform()->SetPosition({40, 5, 0});
    // With weight on the blend, Disable drops the target at once but leaves the weight at 1. The
    // weight then runs down by 0.2 a frame, so five frames end the blend.
    blend->Disable();
    EXPECT_FALSE(blend->IsEnabled());
    EXPECT_FLOAT_EQ(blend->Weight(), 1.0f);
    for (int i = 0; i < 5; ++i) {
        Frame();
        blend->UpdateWeight();
    }
    EXPECT_FALSE(blend->IsActive());
}

TEST_F(CameraTest, TheBlendFollowsASmoothstepOfItsWeight) {
    BuildModel({0, 10, -10}, {0, 0, 0});
    Engine::GameObject* target = Engine::GameObject::Create("Target");
    target->GetTransform()->SetPosition({1, 0, 0});
    blend->Enable(target->GetTransform());
    // The fixed step would give every frame the same length; these frames set their own. An eighth
    // of a second is exact in binary, so the weights can be compared as floats without drift.
    driver.ClearFixedStep();
    struct Case {
        float weight;
        float share;
    };
    // Frames of 1/8 s raise the weight by 0.25 each.
    for (const Case c : {Case{0.25f, 0.15625f}, Case{0.5f, 0.5f}, Case{0.75f, 0.84375f}}) {
        driver.RunFrame(0.125);
        blend->UpdateWeight();
        ASSERT_FLOAT_EQ(blend->Weight(), c.weight);
        glm::vec3 position{0, 0, 0};
        glm::quat rotation{1, 0, 0, 0};
        blend->ModifyPositionRotation(position, rotation);
        // The blend starts at 0 and its target lies at x = 1, so the x reached is the share
        // itself.
        EXPECT_NEAR(position.x, c.share, 1e-6f) << c.weight;
    }
}

// The protected intersections, opened for the test.
struct Probe : CameraController {
    using CameraController::CameraController;
    using CameraController::GetPlaneIntersectionPoint;
    // Empty because the tests call the intersections directly and need no controller movement.
    void StepController() override {}
};

TEST_F(CameraTest, AnAltitudeRayThatRunsLevelIsTippedDownAndCutAt500) {
    BuildModel({0, 10, -10}, {0, 0, 0});
    Probe probe(ControllerSetup());
    const glm::vec3 point = probe.GetPlaneIntersectionPoint(Engine::Ray({0, 20, 0}, {1, 0, 0}), 20.0f);
    // Tipped to y = -0.01, the ground lies about 2000 away: the point 500 along is about 15 above it.
    const glm::vec3 tipped = Engine::Math::Normalize({1, -0.01f, 0});
    ExpectNear(point, glm::vec3(0, 20, 0) + tipped * 500.0f, 1e-3f);
    EXPECT_NEAR(point.y, 15.0f, 0.01f);
}

TEST_F(CameraTest, AnAltitudeBelowOneStillUsesAPlaneOneUnitDown) {
    BuildModel({0, 10, -10}, {0, 0, 0});
    Probe probe(ControllerSetup());
    const glm::vec3 point = probe.GetPlaneIntersectionPoint(Engine::Ray({5, 7, 5}, {0, -1, 0}), 0.5f);
    // An altitude of 0.5 is raised to 1, so the ray from y = 7 meets the plane at y = 6. Used as
    // given, it would stop at 6.5.
    ExpectNear(point, {5, 6, 5});
}

TEST_F(CameraTest, AScreenRayMissingTheGroundIsLoggedAndStillGivesAPoint) {
    BuildModel({0, 10, -10}, {0, 0, 0});
    Probe probe(ControllerSetup());
    CapturedLog log;
    // Straight up from above the plane: the plane is behind the ray.
    const glm::vec3 point = probe.GetPlaneIntersectionPoint(Engine::Ray({0, 5, 0}, {0, 1, 0}));
    // A miss gives the origin along with exactly one error, so callers get a usable point and need
    // no separate failure path.
    ExpectNear(point, {0, 0, 0});
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Failed to compute intersection between camera ray and reference "
                                                     "plane. Make sure the camera Axes are set up correctly!"});
    // The screen's centre meets the ground where the camera looks.
    const glm::vec3 centre = probe.GetPlaneIntersectionPoint(glm::vec2(960, 540));
    ExpectNear(centre, {0, 0, 0}, 1e-3f);
}

}  // namespace
