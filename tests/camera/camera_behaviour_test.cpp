/*
 * Drives the whole camera behaviour through injected touches, wheel steps and keys, and reads the
 * result from its model, its controllers and the rendered view. Each test builds an inactive
 * camera, sets its parameters, activates it and then runs frames of a fixed 0.1 s. Input has to be
 * injected between BeginFrame and RunFrame, which the fixture's Frame and Drag do for fingers and
 * the tests do by hand for wheel and keys. A second fixture adds an input manager and a panel, to
 * check which presses and wheel steps the interface keeps for itself.
 */
#include "camera/camera_behaviour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/flow/input_manager_behaviour.h"
#include "app/presentation/presentation_context.h"
#include "camera/camera_controller_follow.h"
#include "camera/camera_controller_pan.h"
#include "camera/camera_controller_zoom.h"
#include "camera/camera_model.h"
#include "camera_fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_raycaster.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "input/doze_standalone_input_module.h"

using Game::Behaviour::CameraBehaviour;
using namespace Game::Presentation::Camera;

namespace {

class CameraBehaviourTest : public CameraTest {
protected:
    // A camera high above the track looking down along it, limits that hold its view.
    CameraBehaviour* Build(bool aspectCorrection = false) {
        // PlaceCamera returns the object inactive, which leaves room to set the parameters before
        // the behaviour starts.
        cameraObject = PlaceCamera({0, 200, -200}, {0, 0, 0});
        behaviour = cameraObject->AddComponent<CameraBehaviour>();
        behaviour->AspectRatioCorrection = aspectCorrection;
        behaviour->PanParameters.CollisionRectangleLB = {-100, 0, -2000};
        behaviour->PanParameters.CollisionRectangleRT = {100, 0, 2000};
        // No soft band along the track, so no spring adds movement of its own to the pan positions
        // that the tests compare.
        behaviour->PanParameters.SoftBoundarySize = 0;
        // Activation comes after the parameters, because the zoom limits and the model are worked
        // out from them at this point.
        cameraObject->SetActive(true);
        Frame();
        return behaviour;
    }
    // Valid only after Build has run: until then behaviour is null.
    CameraModel& Model() { return *behaviour->Model(); }

    CameraBehaviour* behaviour = nullptr;
};

TEST_F(CameraBehaviourTest, TheZoomLimitsAndHeightFollowTheScreenShape) {
    struct Case {
        int width;
        int height;
        bool correction;
        // The expected factor is 2 x height / width when correction is on. For 1920 x 1080 that is
        // 2160 / 1920 = 1.125, giving limits of 112.5 and 450 and a camera height of 225. A 2:1
        // screen gives 1.
        float k;
    };
    const Case cases[] = {{1920, 1080, true, 1.125f}, {2000, 1000, true, 1.0f}, {1920, 1080, false, 1.0f}};
    for (const Case& c : cases) {
        Engine::Screen::Set(c.width, c.height, 96.0f);
        Engine::GameObject* object = PlaceCamera({0, 200, -200}, {0, 0, 0});
        auto* camera = object->AddComponent<CameraBehaviour>();
        camera->AspectRatioCorrection = c.correction;
        // The screen size and the correction flag must be set by now. The checks that follow run
        // no frame, so they see what activation alone worked out.
        object->SetActive(true);
        EXPECT_NEAR(camera->ZoomParameters.MinHardCameraY, 100 * c.k, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(camera->ZoomParameters.MaxHardCameraY, 400 * c.k, 1e-3f);
        EXPECT_NEAR(camera->Model()->Position().y, 200 * c.k, 1e-2f);
        // Destruction takes effect with the next frame, so one is run to keep this camera out of
        // the next case.
        Engine::Object::Destroy(object);
        Frame();
    }
}

TEST_F(CameraBehaviourTest, ControllersAreFoundByTheirExactClassAndFollowStartsOff) {
    Build();
    EXPECT_NE(behaviour->GetController<CameraControllerPan>(), nullptr);
    EXPECT_NE(behaviour->GetController<CameraControllerZoom>(), nullptr);
    // Derives from the common controller base but is not among the behaviour's controllers. A
    // lookup that accepted a match on the base class would wrongly return something here.
    struct NotInTheList : CameraController {
        using CameraController::CameraController;
        void StepController() override {}
    };
    EXPECT_EQ(behaviour->GetController<NotInTheList>(), nullptr);
    EXPECT_FALSE(behaviour->IsFollowing());
}

TEST_F(CameraBehaviourTest, ARealFingerPansTheCameraAlongTheTrack) {
    Build();
    const float before = Model().PanPosition.z;
    // Screen y grows upwards, so this drag moves 80 pixels a frame up the screen. The ground is
    // pushed away and the camera goes back to a smaller z.
    Drag(2, {960, 300}, {960, 700}, 5);
    EXPECT_LT(Model().PanPosition.z, before - 10.0f);
    EXPECT_EQ(Model().PanPosition.x, 0.0f);
    // The written pose is the model's.
    EXPECT_NEAR(cameraObject->GetTransform()->LocalPosition().z, Model().Position().z, 1e-3f);
}

TEST_F(CameraBehaviourTest, FollowingWithALockedPanIgnoresDragsUntilItStops) {
    Build();
    Engine::GameObject* train = Engine::GameObject::Create("Train");
    train->GetTransform()->SetPosition({0, 0, 300});
    // The second flag locks the pan: the pan controller is inactive while following and active
    // again after StopFollowing. The next test clears that flag, and there a drag ends the
    // following.
    behaviour->StartFollowing(train->GetTransform(), false, true, false);
    EXPECT_TRUE(behaviour->IsFollowing());
    Frames(40);
    // Eased most of the way towards keeping the train in the middle of the view.
    const glm::vec3 onScreen = renderCamera->WorldToScreenPoint(train->GetTransform()->Position());
    // Camera and train both have x = 0, so the train is centred sideways from the start. The
    // height on screen is what has to ease in, hence its wider tolerance.
    EXPECT_NEAR(onScreen.x, 960.0f, 5.0f);
    EXPECT_NEAR(onScreen.y, 540.0f, 30.0f);
    EXPECT_FALSE(behaviour->GetController<CameraControllerPan>()->Active);
    behaviour->StopFollowing();
    EXPECT_TRUE(behaviour->GetController<CameraControllerPan>()->Active);
}

TEST_F(CameraBehaviourTest, ADragWhileFollowingStopsFollowing) {
    Build();
    Engine::GameObject* train = Engine::GameObject::Create("Train");
    behaviour->StartFollowing(train->GetTransform(), false, false, false);
    // The first frame only puts the finger down. The move of 100 pixels in the next one is what
    // ends the following.
    Frame({{1, {960, 300}, Engine::TouchPhase::Began}});
    Frame({{1, {960, 400}}});
    EXPECT_FALSE(behaviour->IsFollowing());
    EXPECT_TRUE(behaviour->GetController<CameraControllerPan>()->Active);
}

TEST_F(CameraBehaviourTest, FollowingEndsWhenTheObjectIsGone) {
    Build();
    Engine::GameObject* train = Engine::GameObject::Create("Train");
    behaviour->StartFollowing(train->GetTransform(), false, true, false);
    Engine::Object::Destroy(train);
    // The destroyed train may last until the end of the first frame, so the second gives the
    // behaviour a frame in which it is surely gone.
    Frames(2);
    EXPECT_FALSE(behaviour->IsFollowing());
    EXPECT_TRUE(behaviour->GetController<CameraControllerPan>()->Active);
}

TEST_F(CameraBehaviourTest, AWheelStepZoomsLikeAPinchFrameAndKeysPanAndZoom) {
    Build();
    Frames(20);  // settle in the soft band
    const float before = Model().ZoomDistance;
    // Frame only injects fingers and begins a new input frame itself, so a wheel step has to be
    // placed between BeginFrame and RunFrame by hand.
    Engine::Input::BeginFrame();
    Engine::Input::InjectMouseWheel({0, 1});
    driver.RunFrame();
    EXPECT_LT(Model().ZoomDistance, before);
    EXPECT_NEAR(Model().ZoomDistance, before / CameraBehaviour::kWheelStepFactor, 1.0f);

    const float z = Model().PanPosition.z;
    Engine::Input::BeginFrame();
    // No key-up follows until the position has been checked, so the key stays down through this
    // frame and the four after it.
    Engine::Input::InjectKeyDown(Engine::KeyCode::D);
    driver.RunFrame();
    Frames(4);
    EXPECT_GT(Model().PanPosition.z, z + 10.0f);
    Engine::Input::BeginFrame();
    // D is let go before Home is pressed, so that panning does not work against the way back.
    Engine::Input::InjectKeyUp(Engine::KeyCode::D);
    driver.RunFrame();

    // Home eases back to the first view.
    Engine::Input::BeginFrame();
    Engine::Input::InjectKeyDown(Engine::KeyCode::Home);
    driver.RunFrame();
    Frames(40);
    EXPECT_NEAR(Model().PanPosition.z, 0.0f, 0.5f);
}

// Where the ground point `world` is drawn now, in pixels.
glm::vec2 OnScreen(const Engine::Camera& camera, glm::vec3 world) {
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

TEST_F(CameraBehaviourTest, TheWheelZoomsTowardsThePointer) {
    struct Case {
        const char* name;
        glm::vec2 pointer;
        float wheel;
    };
    const Case cases[] = {
        {"in, pointer ahead on the track", {960, 800}, 1},
        {"in, pointer behind", {960, 250}, 1},
        {"out, pointer ahead", {960, 800}, -1},
        {"in, pointer at the centre", {960, 540}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a new camera with the same starting view, so one zoom does not carry
        // over into the next.
        Build();
        // Without a soft band no spring changes the distance, which leaves the wheel step as the
        // cause of what is measured.
        behaviour->ZoomParameters.SoftCameraYSize = 0;
        Frames(5);
        Engine::Input::SetMousePosition(c.pointer);
        const Engine::Ray ray = renderCamera->ScreenPointToRay(c.pointer);
        // Solves origin.y + t x direction.y = 0 for the point where the ray meets the ground at
        // height 0. It needs a ray that is not level. The point is taken before the wheel turns,
        // so it belongs to the old view.
        const glm::vec3 ground = ray.GetPoint(-ray.origin.y / ray.direction.y);
        const float distance = Model().ZoomDistance;
        Engine::Input::BeginFrame();
        Engine::Input::InjectMouseWheel({0, c.wheel});
        driver.RunFrame();
        // The exponent is the negated wheel value: a step of 1 divides the distance by the factor,
        // a step of -1 multiplies by it.
        EXPECT_NEAR(Model().ZoomDistance, distance * std::pow(CameraBehaviour::kWheelStepFactor, -c.wheel), 1.0f);
        // The same ground stays under the pointer.
        EXPECT_NEAR(OnScreen(*renderCamera, ground).y, c.pointer.y, 1.0f);
        Engine::Object::Destroy(cameraObject);
    }
}

TEST_F(CameraBehaviourTest, AWheelStepAtTheZoomLimitSlidesNothing) {
    Build();
    behaviour->ZoomParameters.SoftCameraYSize = 0;
    // Well away from the centre, so a slide towards the pointer would show in the pan position.
    Engine::Input::SetMousePosition({960, 900});
    auto wheelIn = [&] {
        Engine::Input::BeginFrame();
        Engine::Input::InjectMouseWheel({0, 1});
        driver.RunFrame();
    };
    // Thirty steps are enough to reach the near limit. The step after them can shorten the
    // distance no further, so it must not shift the pan either.
    for (int i = 0; i < 30; ++i) {
        wheelIn();
    }
    const float distance = Model().ZoomDistance;
    const float z = Model().PanPosition.z;
    wheelIn();
    EXPECT_NEAR(Model().ZoomDistance, distance, 0.02f);
    EXPECT_NEAR(Model().PanPosition.z, z, 0.05f);
}

TEST_F(CameraBehaviourTest, ReducedMotionLeavesNoGlideAfterADrag) {
    Build();
    behaviour->SetReducedMotion(true);
    Drag(1, {960, 300}, {960, 700}, 4);
    // Read after the frame that lifts the finger, so any later change is glide and not drag.
    const float stopped = Model().PanPosition.z;
    Frames(5);
    EXPECT_FLOAT_EQ(Model().PanPosition.z, stopped);

    // The setting is switched back on a running camera, and the same drag must then glide on by
    // more than 1 unit in five frames.
    behaviour->SetReducedMotion(false);
    Drag(1, {960, 300}, {960, 700}, 4);
    const float released = Model().PanPosition.z;
    Frames(5);
    EXPECT_LT(Model().PanPosition.z, released - 1.0f);
}

// The presentation's input manager decides: a press that starts on the interface freezes the camera.
class CameraOverInterfaceTest : public CameraBehaviourTest {
protected:
    using Slot = Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext>;

    CameraOverInterfaceTest() {
        context = std::make_unique<Game::Presentation::PresentationContext>();
        // The slot gets a plain pointer while the fixture keeps ownership. It is filled before the
        // input components are added.
        Slot::Inject(context.get());
        Engine::GameObject* input = Engine::GameObject::Create("EventSystem");
        input->AddComponent<KR7Application::Presentation::DozeStandaloneInputModule>();
        input->AddComponent<Game::Behaviour::InputManagerBehaviour>();
        // Built on the default layer on purpose: being under a canvas is what counts.
        auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
        Engine::GameObject* panel = Engine::GameObject::Create("Panel", canvas->GetTransform());
        auto* rect = panel->AddComponent<Engine::UI::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({0, 0});
        // With anchors and pivot at the lower left corner, the panel covers y from 0 to 200 over
        // the full width. A pointer at y = 100 is over it, one at 300 or 540 is not.
        rect->SetSizeDelta({1920, 200});
        panel->AddComponent<Engine::UI::Image>();
        canvas->Refresh();
    }
    // Empties the slot before the members go, since the context is destroyed after this body and
    // the slot would otherwise point at a dead object.
    ~CameraOverInterfaceTest() override { Slot::Inject(nullptr); }

    std::unique_ptr<Game::Presentation::PresentationContext> context;
};

TEST_F(CameraOverInterfaceTest, APressThatStartsOnAPanelNeverMovesTheCamera) {
    Build();
    const float before = Model().PanPosition.z;
    // The finger leaves the panel during the drag and ends high above it, so what counts is where
    // the press began.
    Drag(4, {960, 100}, {960, 700}, 5);  // starts on the bottom panel
    EXPECT_FLOAT_EQ(Model().PanPosition.z, before);
    Drag(4, {960, 300}, {960, 700}, 5);  // starts on the world
    EXPECT_LT(Model().PanPosition.z, before - 10.0f);
}

// The wheel belongs to a panel under the pointer, never to a world object that taps would reach.
TEST_F(CameraOverInterfaceTest, TheWheelZoomsOverTheWorldAndItsObjectsButNotOverAPanel) {
    Build();
    // Lets pointer hits find colliders in the world, so the wagon is a real hit that must still
    // not hold back the wheel.
    cameraObject->AddComponent<Engine::PhysicsRaycaster>();
    Engine::GameObject* wagon = Engine::GameObject::Create("Wagon");
    wagon->AddComponent<Engine::BoxCollider>()->SetSize({400, 400, 400});
    struct Case {
        const char* name;
        glm::vec2 pointer;
        bool zooms;
    };
    const Case cases[] = {{"over the panel", {960, 100}, false}, {"over a world object", {960, 540}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lets movement from the previous case die down, so the comparison sees this wheel step
        // alone.
        Frames(20);
        const float before = Model().ZoomDistance;
        Engine::Input::SetMousePosition(c.pointer);
        Engine::Input::BeginFrame();
        Engine::Input::InjectMouseWheel({0, 1});
        driver.RunFrame();
        // One check serves both cases: over the world the distance must drop by more than 1, over
        // the panel it must not.
        EXPECT_EQ(Model().ZoomDistance < before - 1.0f, c.zooms);
    }
}

}  // namespace
