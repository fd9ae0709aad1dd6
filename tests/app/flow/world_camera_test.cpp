// The camera as the game scene places it over the real world and the real train.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "app/flow/flow_fixture.h"
#include "camera/camera_behaviour.h"
#include "ui/popups/popup_manager.h"
#include "camera/camera_model.h"
#include "camera/motion_preference.h"
#include "content/scenes/world_camera.h"
#include "content/world/part_kit.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "world/ai_train_behaviour.h"
#include "world/ai_train_vehicle_behaviour.h"

namespace {

using Game::Behaviour::CameraBehaviour;

class WorldCameraTest : public FlowFixture {
protected:
    WorldCameraTest() {
        Engine::Input::Reset();
        Engine::Screen::Set(1280, 720, Engine::Screen::kDefaultDpi);
    }
    ~WorldCameraTest() override {
        Engine::Input::Reset();
        Engine::Screen::Reset();
    }

    void Start() {
        StartGame();
        Frames(2);
        // A new game opens its tutorial over a hidden world: closed, the world and its camera show.
        Presentation()->PopupManager().CloseAll();
        Frames(2);
        Engine::Camera* main = Engine::Camera::Main();
        ASSERT_NE(main, nullptr);
        camera = main;
        behaviour = main->GetGameObject()->GetComponent<CameraBehaviour>();
        limits = main->GetGameObject()->GetComponent<Content::TrainViewLimits>();
        ASSERT_NE(behaviour, nullptr);
        ASSERT_NE(limits, nullptr);
        ASSERT_NE(limits->Train, nullptr);
        ASSERT_FALSE(limits->Train->Vehicles().empty());
    }
    void Play(std::string_view text, int extraFrames = 30) {
        std::string error;
        std::optional<Engine::InputScript> script = Engine::InputScript::Parse(text, error);
        ASSERT_TRUE(script) << error;
        for (int i = 0; i < script->FrameCount() + extraFrames; ++i) {
            Engine::Input::BeginFrame();
            script->InjectFrame();
            driver->RunFrame();
        }
    }
    // The train's two ends in the camera's parent's space, along the track.
    float TailZ() const {
        float length = 0.0f;
        for (const auto* vehicle : limits->Train->Vehicles()) {
            length += vehicle->Length;
        }
        return -length;
    }
    glm::vec3 OnScreen(float trackZ) const {
        const Engine::Transform* parent = camera->GetGameObject()->GetTransform()->Parent();
        const glm::vec3 local{0.0f, 1.0f, trackZ};
        return camera->WorldToScreenPoint(parent != nullptr ? parent->TransformPoint(local) : local);
    }
    static bool Visible(glm::vec3 screen) {
        return screen.z > 0.0f && screen.x >= 0.0f && screen.x <= 1280.0f && screen.y >= 0.0f && screen.y <= 720.0f;
    }

    Engine::Camera* camera = nullptr;
    CameraBehaviour* behaviour = nullptr;
    Content::TrainViewLimits* limits = nullptr;
};

TEST_F(WorldCameraTest, TheLimitsHoldTheWholeTrainAndTheViewStaysWithinThem) {
    Start();
    EXPECT_LT(limits->RearLimit(), TailZ());
    EXPECT_GT(limits->FrontLimit(), 0.0f);
    // The first view shows the locomotive.
    EXPECT_TRUE(Visible(OnScreen(-2.0f)));

    struct Case {
        const char* name;
        const char* drag;
    };
    // Long drags with a real finger both ways: the view centre may overshoot into the soft band and
    // is eased back inside.
    const Case cases[] = {{"towards the tail", "drag 3 200,420 1200,250 10; drag 3 200,420 1200,250 10"},
                          {"towards the front", "drag 5 1200,250 200,420 10; drag 5 1200,250 200,420 10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(c.drag, 120);
        const float z = behaviour->Model()->PanPosition.z;
        EXPECT_GE(z, limits->RearLimit() - 0.5f);
        EXPECT_LE(z, limits->FrontLimit() + 0.5f);
    }
}

TEST_F(WorldCameraTest, ZoomedAllTheWayOutTheWholeTrainIsInView) {
    Start();
    Play("key Home 1", 60);
    Play("wheel 640,360 -30", 60);
    EXPECT_NEAR(behaviour->Model()->ZoomDistance, Content::WorldCamera::kMaxDistance, 6.0f);
    EXPECT_TRUE(Visible(OnScreen(0.0f))) << "the locomotive's front";
    EXPECT_TRUE(Visible(OnScreen(TailZ()))) << "the last wagon's end";

    // And all the way in, the camera stays above the ground.
    Play("wheel 640,360 40", 60);
    EXPECT_GE(camera->GetGameObject()->GetTransform()->Position().y, Content::WorldCamera::kMinHeight - 0.05f);
}

// The world's meshes leave out the undersides of what stands no higher than the lowest eye: on every
// screen shape up to 32:9 (a wider screen lowers the camera with it), zoomed all the way in, the camera
// stays at least that high.
class WorldCameraOnScreenShapes : public WorldCameraTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(WorldCameraOnScreenShapes, ZoomedAllTheWayInTheCameraStaysAboveTheLowestEye) {
    Engine::Screen::Set(GetParam().first, GetParam().second, Engine::Screen::kDefaultDpi);
    Start();
    Play("wheel 640,360 40", 90);
    EXPECT_GE(camera->GetGameObject()->GetTransform()->Position().y, Content::World::kLowestEye - 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WorldCameraOnScreenShapes,
                         ::testing::Values(std::pair{1280, 720}, std::pair{2520, 1080}, std::pair{2560, 720}, std::pair{720, 1280}));

TEST_F(WorldCameraTest, TheStoredReducedMotionChoiceHoldsFromTheFirstFrame) {
    Game::Presentation::Camera::MotionPreference(*prefs).SetReducedMotion(true);
    Start();
    EXPECT_TRUE(behaviour->ReducedMotion());
}

}  // namespace
