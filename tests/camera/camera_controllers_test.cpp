/*
 * Tests the camera controllers one at a time on a shared model, with no behaviour around them. A
 * test writes distances, positions or speeds into the model, calls StepController by hand and
 * compares the result with worked numbers. Controllers that read fingers or the frame time need a
 * Frame call first, since that is what updates both. The decay controllers turn speed into
 * movement and the constraint solvers correct positions and set speeds, so one test runs them
 * together to check that they settle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "camera/camera_controller_collider_constraint_solver.h"
#include "camera/camera_controller_pan.h"
#include "camera/camera_controller_position_constraint_solver.h"
#include "camera/camera_controller_position_decay.h"
#include "camera/camera_controller_zoom.h"
#include "camera/camera_controller_zoom_constraint_solver.h"
#include "camera/camera_controller_zoom_decay.h"
#include "camera/camera_controller_zoom_tilt.h"
#include "camera_fixture.h"

using namespace Game::Presentation::Camera;

namespace {

class ControllersTest : public CameraTest {
protected:
    // Starts 200 up and 200 back, looking at the origin: yaw 0 and a pitch of 45 degrees.
    ControllersTest() { BuildModel({0, 200, -200}, {0, 0, 0}); }
    CameraControllerZoom::Parameters zoom;
    CameraControllerPan::Parameters pan;
};

TEST_F(ControllersTest, ZoomInertiaDecaysByFiveTimesTheFrameTimeUntilItIsTooSmall) {
    CameraControllerZoomDecay decay(ControllerSetup());
    model->ZoomDistance = 300;
    model->ZoomDistanceSpeed = -30;
    Frame();  // the frame time is 0.1 s from here on
    float distance = 300;
    float speed = -30;
    // Each step moves by speed x 0.1 and then halves the speed, as 1 - 5 x 0.1 = 0.5. From -30 the
    // ninth halving gives about -0.059, the first value under the cutoff of 0.1, so nine rounds
    // end exactly where the speed becomes 0.
    for (int frame = 0; frame < 9; ++frame) {
        decay.StepController();
        distance += speed * 0.1f;
        speed *= 0.5f;
        EXPECT_NEAR(model->ZoomDistance, distance, 1e-3f) << frame;
        EXPECT_NEAR(model->ZoomDistanceSpeed, std::abs(speed) < 0.1f ? 0.0f : speed, 1e-4f) << frame;
    }
    EXPECT_EQ(model->ZoomDistanceSpeed, 0.0f);
    // With the speed at 0, another step must leave the distance alone.
    decay.StepController();
    EXPECT_NEAR(model->ZoomDistance, distance, 1e-3f);
}

TEST_F(ControllersTest, PanInertiaGlidesAndStops) {
    CameraControllerPositionDecay decay(ControllerSetup());
    model->PanPosition = {0, 0, 0};
    model->PanPositionSpeed = {0, 0, 10};
    Frame();
    decay.StepController();
    EXPECT_NEAR(model->PanPosition.z, 1.0f, 1e-5f);
    EXPECT_NEAR(model->PanPositionSpeed.z, 5.0f, 1e-5f);
    // The cutoff here is on the squared speed. At 0.625 the square is 0.39 and the glide goes on,
    // at 0.3125 it is 0.098 and the speed becomes 0. The later steps of the ten add nothing.
    for (int i = 0; i < 10; ++i) {
        decay.StepController();
    }
    EXPECT_EQ(model->PanPositionSpeed, glm::vec3(0.0f));
    EXPECT_NEAR(model->PanPosition.z, 1.9375f, 1e-4f);  // 1 + 0.5 + 0.25 + 0.125 + 0.0625, then below 0.1 squared
}

TEST_F(ControllersTest, ZoomLimitsAreHardAtTheEdgesAndSoftInsideThem) {
    CameraControllerZoomConstraintSolver solver(ControllerSetup(), zoom);
    struct Case {
        float distance;
        float speedBefore;
        float distanceAfter;
        float speedAfter;
    };
    // Past a hard edge the distance is put 0.01 inside it. Within 50 of an edge the speed is
    // replaced, not added to, by 15 times the way back to the soft edge at 150 or 350. For 420
    // that gives 399.99 and a speed of about -750, whatever it was before.
    const Case cases[] = {
        {80, 12, 100.01f, (150 - 100.01f) * 15},
        {360, 0, 360, -150},
        {420, 5, 399.99f, (350 - 399.99f) * 15},
        // In the middle the speed is left alone.
        {250, 7, 250, 7},
    };
    for (const Case& c : cases) {
        model->ZoomDistance = c.distance;
        model->ZoomDistanceSpeed = c.speedBefore;
        solver.StepController();
        EXPECT_NEAR(model->ZoomDistance, c.distanceAfter, 1e-3f) << c.distance;
        EXPECT_NEAR(model->ZoomDistanceSpeed, c.speedAfter, 1e-2f) << c.distance;
    }
}

TEST_F(ControllersTest, ThePitchFollowsTheZoomDistance) {
    CameraControllerZoomTilt tilt(ControllerSetup(), zoom);
    // The pitch runs evenly from 40 degrees at distance 100 to 60 at 400, so 250, halfway, gives
    // 50. Distances outside that range keep the end values, as 50 and 900 show.
    for (const auto [distance, pitch] : {std::pair{250.0f, 50.0f}, std::pair{100.0f, 40.0f}, std::pair{400.0f, 60.0f},
                                         std::pair{50.0f, 40.0f}, std::pair{900.0f, 60.0f}}) {
        model->ZoomDistance = distance;
        tilt.StepController();
        EXPECT_NEAR(model->ZoomVerticalAngle, pitch, 1e-4f) << distance;
    }
}

TEST_F(ControllersTest, ThePanAreaNarrowsAsTheCameraZoomsOut) {
    pan.CollisionRectangleLB = {-100, 0, -1000};
    pan.CollisionRectangleRT = {100, 0, 1000};
    pan.UpperBoundaryOffset = 20;
    const Engine::Bounds atIn = pan.HardBoundary(0.0f, 100, 400);
    EXPECT_EQ(atIn.extents.x, 100.0f);
    EXPECT_EQ(atIn.extents.z, 1000.0f);
    // The area also spans the zoom heights: (100 + 400) / 2 = 250.
    EXPECT_EQ(atIn.center.y, 250.0f);
    const Engine::Bounds halfway = pan.HardBoundary(0.5f, 100, 400);
    // Extents are half sizes, so they are doubled to compare widths. Halfway out, the offset of 20
    // on two sides counts half: 2 x 20 x 0.5 = 20 less.
    EXPECT_EQ(halfway.extents.x * 2, 200.0f - 20.0f);
    EXPECT_EQ(halfway.extents.z * 2, 2000.0f - 20.0f);
    // The last argument comes off both ends of the height: 300 - 2 x 50 = 200. The width loses the
    // default soft size of 300 and turns negative, which is allowed.
    const Engine::Bounds soft = pan.SoftBoundary(0.0f, 100, 400, 50);
    EXPECT_EQ(soft.extents.x * 2, 200.0f - 300.0f);  // a soft band wider than the area: always pulling
    EXPECT_EQ(soft.extents.y * 2, 200.0f);
}

TEST_F(ControllersTest, APanPositionPastTheHardBoundaryIsPutBackAHairInside) {
    pan.CollisionRectangleLB = {-100, 0, -1000};
    pan.CollisionRectangleRT = {100, 0, 1000};
    // The soft area then equals the hard one, so a position inside gets no pull and its speed can
    // be expected to stay as it is.
    pan.SoftBoundarySize = 0;
    CameraControllerPositionConstraintSolver solver(ControllerSetup(), pan, zoom);
    model->ZoomDistance = 100;  // fully in: the area is the whole rectangle
    model->PanPosition = {110, 0, 0};
    model->PanPositionSpeed = {3, 0, 3};
    solver.StepController();
    // Being 10 past the edge at 100 moves it back by 10.1, to 99.9. The whole speed is cleared,
    // including the part along z, where no edge was crossed.
    EXPECT_NEAR(model->PanPosition.x, 110 - 10.1f, 1e-4f);
    EXPECT_EQ(model->PanPositionSpeed, glm::vec3(0.0f));
    // Inside: nothing changes.
    model->PanPosition = {50, 0, 500};
    model->PanPositionSpeed = {0, 0, 2};
    solver.StepController();
    EXPECT_EQ(model->PanPosition, glm::vec3(50, 0, 500));
    EXPECT_EQ(model->PanPositionSpeed, glm::vec3(0, 0, 2));
}

TEST_F(ControllersTest, TheSoftBoundaryPullsWithASpring) {
    pan.CollisionRectangleLB = {-100, 0, -1000};
    pan.CollisionRectangleRT = {100, 0, 1000};
    // The size comes off the whole length, half at each end, so the soft edge is at 1000 - 50 =
    // 950.
    pan.SoftBoundarySize = 100;
    CameraControllerPositionConstraintSolver solver(ControllerSetup(), pan, zoom);
    model->ZoomDistance = 100;
    model->PanPosition = {0, 0, 980};  // inside the hard area, 30 past the soft one (950)
    solver.StepController();
    // The pull grows with the distance past the edge and weakens with a wider band: -30 x 1.01 /
    // 100 x 30 = -9.09.
    EXPECT_NEAR(model->PanPositionSpeed.z, -30 * 1.01f / 100 * 30, 1e-3f);
}

// A hitch or a slow phone gives long frames: the easing back from past a soft edge may not overshoot
// it and bounce.
TEST_F(ControllersTest, LongFramesEaseBackToTheSoftEdgesWithoutOvershooting) {
    pan.CollisionRectangleLB = {-100, 0, -1000};
    pan.CollisionRectangleRT = {100, 0, 1000};
    pan.SoftBoundarySize = 8;
    CameraControllerPositionDecay panDecay(ControllerSetup());
    CameraControllerZoomDecay zoomDecay(ControllerSetup());
    CameraControllerPositionConstraintSolver panSolver(ControllerSetup(), pan, zoom);
    CameraControllerZoomConstraintSolver zoomSolver(ControllerSetup(), zoom);
    // Long steps are the hard part. A plain pull of 15 per unit would give -450 at distance 380,
    // and 0.25 s of that would land at 267.5, far below the soft edge at 350. The pull has to be
    // held back to pass.
    for (const double step : {1.0 / 60.0, 0.25, 0.5}) {
        SCOPED_TRACE(step);
        driver.SetFixedStep(step);
        Frame();  // the frame time the controllers read
        model->ZoomDistance = 380;  // past the soft band's edge at 350
        model->ZoomDistanceSpeed = 0;
        model->PanPosition = {0, 0, 999};  // past the soft edge at 996
        model->PanPositionSpeed = glm::vec3(0.0f);
        for (int i = 0; i < 40; ++i) {
            // The decay steps come first and apply the speeds that the solvers set in the round
            // before. The solvers then look at the new positions and set the next speeds.
            zoomDecay.StepController();
            panDecay.StepController();
            zoomSolver.StepController();
            panSolver.StepController();
            EXPECT_GE(model->ZoomDistance, 350 - 0.5f) << "frame " << i;
            // The pan's pull is a spring: it may swing a little inside, never back out or wildly.
            EXPECT_LE(model->PanPosition.z, 999.01f) << "frame " << i;
            EXPECT_GE(model->PanPosition.z, 985) << "frame " << i;
        }
        EXPECT_LT(model->ZoomDistance, 351);
        EXPECT_LT(model->PanPosition.z, 997);
    }
}

TEST_F(ControllersTest, ACameraTooLowOverTheGroundBacksOut) {
    CameraControllerColliderConstraintSolver solver(ControllerSetup(), zoom);
    model->ZoomVerticalAngle = 45;
    model->ZoomDistance = 100;  // 70.7 above flat ground
    solver.StepController();
    // At 45 degrees a height of 100 needs a distance of about 141.4, so the solver lengthens the
    // distance and keeps the angle.
    EXPECT_NEAR(model->Position().y, 100.0f, 1e-2f);
    const float solved = model->ZoomDistance;
    // A second step must change nothing, or the camera would creep outwards frame by frame.
    solver.StepController();
    EXPECT_NEAR(model->ZoomDistance, solved, 1e-3f);
}

TEST_F(ControllersTest, APinchThatDoublesTheFingerSpreadHalvesTheDistanceAndFlingsAtMost40) {
    CameraControllerZoom controller(ControllerSetup(), zoom);
    CameraControllerZoomDecay decay(ControllerSetup());
    model->ZoomDistance = 300;
    auto step = [&](std::initializer_list<Finger> fingers) {
        // The frame has to run before the controller steps, because that is when the gesture hub
        // sees the fingers.
        Frame(fingers);
        controller.StepController();
    };
    step({{1, {800, 500}, Engine::TouchPhase::Began}, {2, {900, 500}, Engine::TouchPhase::Began}});
    step({{2, {912, 500}}});  // recognised: 112 over 100
    const float afterRecognition = model->ZoomDistance;
    EXPECT_NEAR(afterRecognition, 300 / 1.12f, 1e-2f);
    step({{1, {744, 500}}, {2, {968, 500}}});  // 224: twice the previous frame
    // The ratio is taken from one frame to the next: 224 / 112 = 2, so about 267.9 becomes 133.9.
    EXPECT_NEAR(model->ZoomDistance, afterRecognition / 2, 1e-2f);
    step({{1, {744, 500}, Engine::TouchPhase::Ended}, {2, {968, 500}, Engine::TouchPhase::Ended}});
    // The last pinch frame moved about -134 in 0.1 s, over 1300 a second, so the speed handed over
    // is capped at 40 towards the ground.
    EXPECT_FLOAT_EQ(model->ZoomDistanceSpeed, -40.0f);
    decay.StepController();
    EXPECT_FLOAT_EQ(model->ZoomDistanceSpeed, -20.0f);
}

TEST_F(ControllersTest, ZoomToLimitSendsTheCameraAllTheWay) {
    CameraControllerZoom controller(ControllerSetup(), zoom);
    controller.ZoomToLimit(true);
    EXPECT_EQ(model->ZoomDistanceSpeed, -800.0f);
    // Sets the speed outright: added to the -800 from the first call, it would come to 0.
    controller.ZoomToLimit(false);
    EXPECT_EQ(model->ZoomDistanceSpeed, 800.0f);
}

TEST_F(ControllersTest, ATooHighMinimumIsBroughtDownToTheAspectMatchedMaximum) {
    // 400 x 2 x 1080 / 1920 = 450.
    zoom.MinHardCameraY = 500;
    // The constructor alone lowers the minimum, and it does so in the parameters passed in, so the
    // fixture's own copy is changed.
    CameraControllerZoom controller(ControllerSetup(), zoom);
    EXPECT_FLOAT_EQ(zoom.MinHardCameraY, 450.0f);
}

// The camera looks along the track (yaw 0): only a drag up or down the screen moves it.
TEST_F(ControllersTest, OnlyADragAlongTheTrackMovesTheView) {
    CameraControllerPan controller(ControllerSetup());
    model->ApplyModel();
    auto run = [&](glm::vec2 from, glm::vec2 to) {
        const glm::vec3 before = model->PanPosition;
        Frame({{3, from, Engine::TouchPhase::Began}});
        controller.StepController();
        // The pose is written after each step, so the next finger position is read against the
        // view the player would see by then.
        model->ApplyModel();
        for (int i = 1; i <= 5; ++i) {
            Frame({{3, from + (to - from) * (i / 5.0f)}});
            controller.StepController();
            model->ApplyModel();
        }
        Frame({{3, to, Engine::TouchPhase::Ended}});
        controller.StepController();
        return model->PanPosition - before;
    };
    const glm::vec3 sideways = run({600, 540}, {1300, 540});
    EXPECT_NEAR(sideways.x, 0.0f, 1e-3f);
    EXPECT_NEAR(sideways.z, 0.0f, 1e-2f);

    // Clears what the sideways drag may have left, so the speed checked at the end comes from the
    // upward drag alone.
    model->PanPositionSpeed = glm::vec3(0.0f);
    const glm::vec3 upwards = run({960, 300}, {960, 700});
    // Pushing the ground away from the player pulls the camera back towards them.
    EXPECT_LT(upwards.z, -10.0f);
    EXPECT_NEAR(upwards.x, 0.0f, 1e-3f);
    // Let go, the last drag speed is handed to the inertia, along the track only.
    EXPECT_NE(model->PanPositionSpeed.z, 0.0f);
    EXPECT_EQ(model->PanPositionSpeed.x, 0.0f);
    EXPECT_EQ(model->PanPositionSpeed.y, 0.0f);
}

TEST_F(ControllersTest, WithoutFlingALetGoDragStopsDead) {
    CameraControllerPan controller(ControllerSetup());
    // Turned off before the drag begins. The finger still moves 100 pixels a frame up to the lift,
    // so there is a speed that could be handed over, and it must come out as exactly 0.
    controller.HandsOverFling = false;
    model->ApplyModel();
    Frame({{1, {960, 300}, Engine::TouchPhase::Began}});
    for (int i = 1; i <= 4; ++i) {
        Frame({{1, {960, 300.0f + 100.0f * i}}});
        controller.StepController();
        model->ApplyModel();
    }
    Frame({{1, {960, 700}, Engine::TouchPhase::Ended}});
    controller.StepController();
    EXPECT_EQ(model->PanPositionSpeed, glm::vec3(0.0f));
}

}  // namespace
