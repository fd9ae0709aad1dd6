// Ray casts against boxes and capsules on moved, turned and scaled objects, and the world ray caster
// that hands a camera's hits to the event system behind the interface.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/input/screen.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_raycaster.h"
#include "engine/render/camera.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/math.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

using Engine::BoxCollider;
using Engine::CapsuleCollider;
using Engine::GameObject;
using Engine::Physics;
using Engine::Ray;
using Engine::RaycastHit;
namespace Math = Engine::Math;

// Components are compared one at a time, so a failure shows which axis is off. The EXPECT form
// lets the other axes and the rest of the calling test still run.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// The runtime is a fixture member, so it is up before a test body creates its first object and
// goes down after the body ends. Each test gets a new fixture and with it a new runtime.
class ColliderTest : public ::testing::Test {
protected:
    // The object has no parent, so its local position is also its world position. The size is the
    // full edge length, not half of it: size 2 at z = 10 has its faces at z = 9 and z = 11.
    BoxCollider* AddBox(const std::string& name, glm::vec3 position, glm::vec3 size) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetLocalPosition(position);
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }

    Engine::Runtime runtime;
};

TEST_F(ColliderTest, BoxesAreHitOnTheFaceTheRayMeetsFirst) {
    // Distance and normal are looked at only when hits is true, so the missing rays leave them at
    // zero.
    struct Case {
        const char* what;
        Ray ray;
        bool hits;
        float distance;
        glm::vec3 normal;
    };
    // A 2 x 2 x 2 box at (0, 0, 10).
    AddBox("box", {0, 0, 10}, glm::vec3(2.0f));
    // Worked out from the faces: straight ahead meets z = 10 - 1 = 9, from above falls from y = 5
    // to the top at y = 1, and x = 1.5 passes the side at x = 1. A ray that starts inside counts
    // as a hit at distance 0, with a normal pointing against its direction.
    const Case cases[] = {
        {"straight ahead", Ray({0, 0, 0}, {0, 0, 1}), true, 9.0f, {0, 0, -1}},
        {"from above", Ray({0.5f, 5, 10}, {0, -1, 0}), true, 4.0f, {0, 1, 0}},
        {"passing beside", Ray({1.5f, 0, 0}, {0, 0, 1}), false, 0, {}},
        {"pointing away", Ray({0, 0, 0}, {0, 0, -1}), false, 0, {}},
        {"starting inside", Ray({0, 0, 10}, {1, 0, 0}), true, 0.0f, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // A wrong yes or no ends the test here, before the fields of a hit that was not expected
        // are compared.
        ASSERT_EQ(Physics::Raycast(c.ray, hit), c.hits) << c.what;
        if (c.hits) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
            ExpectNear(hit.normal, c.normal);
            ExpectNear(hit.point, c.ray.GetPoint(c.distance));
        }
    }
    RaycastHit hit;
    // The near face is 9 away, so a limit of 8.5 ends the ray half a unit short of it.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 8.5f)) << "beyond the maximum distance";
}

TEST_F(ColliderTest, ABoxTurnsAndScalesWithItsObject) {
    BoxCollider* box = AddBox("box", {0, 0, 10}, {1, 1, 4});
    // The centre is an offset in the object's own space, so it is turned and scaled with the box.
    // Along local z the box runs from 1 - 2 = -1 to 1 + 2 = 3, which doubles to -2 and 6.
    box->SetCenter({0, 0, 1});
    // Turned a quarter to the right and doubled: its long side now lies along x, from x = -2 to 6.
    box->GetTransform()->SetLocalRotation(Math::Euler(0, 90, 0));
    box->GetTransform()->SetLocalScale(glm::vec3(2.0f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({5.5f, 0, 0}, {0, 0, 1}), hit));
    // The box's width of 1 is doubled to 2 and now lies along z, so the near face is at 10 - 1 =
    // 9.
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_EQ(hit.collider, box);
    EXPECT_FALSE(Physics::Raycast(Ray({6.5f, 0, 0}, {0, 0, 1}), hit));
    // Seen from the far right the first face is the long end at x = 6, and 20 - 6 = 14.
    ASSERT_TRUE(Physics::Raycast(Ray({20, 0, 10}, {-1, 0, 0}), hit));
    EXPECT_NEAR(hit.distance, 14.0f, 1e-4f);
    ExpectNear(hit.normal, {1, 0, 0});
}

TEST_F(ColliderTest, CapsulesHaveRoundEnds) {
    GameObject* object = GameObject::Create("boiler");
    object->GetTransform()->SetLocalPosition({0, 0, 10});
    auto* capsule = object->AddComponent<CapsuleCollider>();
    capsule->SetRadius(1.0f);
    // The height includes both round ends: 6 less two radii leaves a straight part of 4, so the
    // end centres are at x = -2 and 2 and the tips at x = -3 and 3.
    capsule->SetHeight(6.0f);
    capsule->SetDirection(CapsuleCollider::Axis::X);
    RaycastHit hit;
    // The side, then the round end (centre at x = 2) a little off its axis, then just past the tip.
    ASSERT_TRUE(Physics::Raycast(Ray({1, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    ExpectNear(hit.normal, {0, 0, -1});
    // The ray passes 0.6 from the end's centre, where the sphere of radius 1 reaches sqrt(1 -
    // 0.36) = 0.8 towards the ray. A flat-ended cylinder would give 9 here instead of 9.2.
    ASSERT_TRUE(Physics::Raycast(Ray({2.6f, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 10.0f - 0.8f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast(Ray({3.01f, 0, 0}, {0, 0, 1}), hit));
    // Along the axis the ray meets the tip at x = 3, so it travels 10 - 3 = 7.
    ASSERT_TRUE(Physics::Raycast(Ray({10, 0, 10}, {-1, 0, 0}), hit));
    EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);
}

TEST_F(ColliderTest, TheNearestColliderWinsAndDisabledOrMaskedOnesAreMissed) {
    BoxCollider* near = AddBox("near", {0, 0, 5}, glm::vec3(1.0f));
    BoxCollider* far = AddBox("far", {0, 0, 10}, glm::vec3(1.0f));
    const Ray ray({0, 0, 0}, {0, 0, 1});
    std::vector<RaycastHit> hits;
    Physics::RaycastAll(ray, hits);
    // Stops the test unless there are two entries, because the next lines index them.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_EQ(hits[1].collider, far);

    // Only the component is switched off, its object stays active; the ray must then go on to the
    // box behind.
    near->SetEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, far);
    far->GetGameObject()->SetLayer(3);
    // The mask has every bit set but bit 3, so an object on layer 3 is left out. The infinite
    // distance is there only to reach the mask parameter.
    EXPECT_FALSE(Physics::Raycast(ray, hit, Physics::kInfinity, ~(1 << 3)));
    // Here the whole object goes inactive while its collider component stays enabled, and that
    // alone must hide it from rays.
    far->GetGameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray, hit));
}

// Counts the clicks its object (or a child's collider) gets.
class ClickCounter : public Engine::Component, public Engine::UI::IPointerClickHandler {
public:
    void OnPointerClick(Engine::UI::PointerEventData&) override { ++clicks; }
    int clicks = 0;
};

// Adds what a tap needs to reach the world: a screen size, a camera with a ray caster on it, and
// an event system. Tap feeds the event system, which asks the ray caster for colliders under the
// point and passes the click to a handler on the collider's object or above it.
class WorldTapTest : public ColliderTest {
protected:
    WorldTapTest() {
        Engine::Screen::Set(800, 600, 96.0f);
        GameObject* cameraObject = GameObject::Create("camera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        cameraObject->AddComponent<Engine::PhysicsRaycaster>();
        events = GameObject::Create("events")->AddComponent<Engine::UI::EventSystem>();
        // With input reading off, the pointer events come from the explicit calls in Tap.
        events->SetReadsInput(false);
    }
    // The screen size is set through static functions and would outlast this fixture, so it is
    // reset for the tests that follow.
    ~WorldTapTest() override { Engine::Screen::Reset(); }

    // A vehicle 20 ahead of the camera, its collider on a child as a vehicle asset has it.
    ClickCounter* AddVehicle() {
        GameObject* vehicle = GameObject::Create("vehicle");
        vehicle->GetTransform()->SetLocalPosition({0, 0, 20});
        auto* counter = vehicle->AddComponent<ClickCounter>();
        // The body sits at the vehicle's own position and is 8 long, so its near face is at z = 20
        // - 4 = 16.
        GameObject::Create("body", vehicle->GetTransform())->AddComponent<BoxCollider>()->SetSize({4, 2, 8});
        return counter;
    }
    // A click takes both a press and a release; here both land on the same point.
    void Tap(glm::vec2 at) {
        events->PointerDown(at);
        events->PointerUp(at);
    }

    // The runtime belongs to the base class, so it is built before this driver and destroyed after
    // it.
    Engine::FrameDriver driver{runtime};
    Engine::Camera* camera = nullptr;
    Engine::UI::EventSystem* events = nullptr;
};

TEST_F(WorldTapTest, ATapOnAColliderReachesItsObjectsClickHandler) {
    ClickCounter* vehicle = AddVehicle();
    driver.RunFrame(0.1);
    const glm::vec3 onScreen = camera->WorldToScreenPoint({0, 0, 20});
    Tap(glm::vec2(onScreen));
    EXPECT_EQ(vehicle->clicks, 1);
    Tap({10, 10});
    EXPECT_EQ(vehicle->clicks, 1) << "a tap beside it";

    const auto hits = events->RaycastAll(glm::vec2(onScreen));
    ASSERT_EQ(hits.size(), 1u);
    // The hit names the child that carries the collider, although the click was counted by the
    // handler on its parent.
    EXPECT_EQ(hits[0].gameObject->Name(), "body");
    // The distance runs from the near clip plane, not from the camera itself, so the plane's
    // offset comes off the 16 to the near face.
    EXPECT_NEAR(hits[0].distance, 16.0f - camera->NearClipPlane(), 1e-3f);
}

TEST_F(WorldTapTest, TheInterfaceOverAVehicleTakesTheTap) {
    ClickCounter* vehicle = AddVehicle();
    auto* canvas = GameObject::Create("canvas")->AddComponent<Engine::UI::Canvas>();
    canvas->GetGameObject()->SetLayer(GameObject::kUiLayer);
    GameObject* button = GameObject::Create("button", canvas->GetTransform());
    button->SetLayer(GameObject::kUiLayer);
    auto* rect = button->AddComponent<Engine::UI::RectTransform>();
    // Anchors in opposite corners with no size delta stretch the button over the whole canvas, so
    // it also lies over the vehicle.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    button->AddComponent<Engine::UI::Image>();
    auto* buttonClicks = button->AddComponent<ClickCounter>();
    driver.RunFrame(0.1);

    const glm::vec2 at = glm::vec2(camera->WorldToScreenPoint({0, 0, 20}));
    Tap(at);
    EXPECT_EQ(buttonClicks->clicks, 1);
    EXPECT_EQ(vehicle->clicks, 0);
    // The list holds everything under the point, front to back, although only the first entry got
    // the click.
    const auto hits = events->RaycastAll(at);
    ASSERT_EQ(hits.size(), 2u) << "the button first, then the vehicle behind it";
    EXPECT_EQ(hits[0].gameObject, button);
    EXPECT_EQ(hits[1].gameObject->Name(), "body");

    // No frame runs between this and the next tap, so the button must stop taking taps at once.
    button->SetActive(false);
    Tap(at);
    EXPECT_EQ(vehicle->clicks, 1) << "with the button gone the vehicle is tapped";
}

}  // namespace
