// The world camera's per-frame cost: the gesture hub reading the touches, the eleven controllers and
// the pose written back, while one finger drags along the track or two fingers pinch. The counters
// report heap allocations per frame, which should stay at zero once the gesture is under way.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "camera/camera_behaviour.h"
#include "camera/camera_model.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "support/allocation_counter.h"

namespace {

constexpr int kWarmUpFrames = 60;

struct CameraScene {
    Engine::Runtime runtime;
    Engine::FrameDriver driver{runtime};
    Game::Behaviour::CameraBehaviour* camera = nullptr;

    CameraScene() {
        Engine::Input::Reset();
        Engine::Screen::Set(1920, 1080, Engine::Screen::kDefaultDpi);
        driver.SetFixedStep(1.0 / 60.0);
        Engine::GameObject* object = Engine::GameObject::Create("Camera");
        object->SetActive(false);
        object->GetTransform()->SetLocalPosition({0, 200, -200});
        object->GetTransform()->LookAt({0, 0, 0});
        object->AddComponent<Engine::Camera>();
        camera = object->AddComponent<Game::Behaviour::CameraBehaviour>();
        camera->PanParameters.CollisionRectangleLB = {-100, 0, -2000};
        camera->PanParameters.CollisionRectangleRT = {100, 0, 2000};
        object->SetActive(true);
        driver.RunFrame();
    }
    ~CameraScene() { Engine::Input::Reset(); }

    void Touch(int id, glm::vec2 at, Engine::TouchPhase phase) { Engine::Input::InjectTouch(id, at, phase); }
};

// A finger moving up and down the screen (along the track), never lifted.
void CameraDragFrame(benchmark::State& state) {
    CameraScene scene;
    Engine::Input::BeginFrame();
    scene.Touch(1, {960, 540}, Engine::TouchPhase::Began);
    scene.driver.RunFrame();
    int frame = 0;
    float lowest = 1e9f;
    float highest = -1e9f;
    auto step = [&] {
        Engine::Input::BeginFrame();
        const float z = scene.camera->Model()->PanPosition.z;
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
        const float y = 540.0f + 300.0f * std::sin(static_cast<float>(++frame) * 0.05f);
        scene.Touch(1, {960, y}, Engine::TouchPhase::Moved);
        scene.driver.RunFrame();
    };
    // Past the drag threshold before timing starts.
    for (int i = 0; i < kWarmUpFrames; ++i) {
        step();
    }
    AllocationCounter counter;
    for (auto _ : state) {
        step();
    }
    // A frame that did nothing would be cheap and wrong.
    if (!(highest - lowest > 1.0f)) {
        state.SkipWithError("the drag did not move the camera along the track");
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(counter.Count()) / static_cast<double>(state.iterations()));
}
BENCHMARK(CameraDragFrame)->Unit(benchmark::kMicrosecond);

// Two fingers spreading and closing around the centre.
void CameraPinchFrame(benchmark::State& state) {
    CameraScene scene;
    Engine::Input::BeginFrame();
    scene.Touch(1, {860, 540}, Engine::TouchPhase::Began);
    scene.Touch(2, {1060, 540}, Engine::TouchPhase::Began);
    scene.driver.RunFrame();
    int frame = 0;
    float nearest = 1e9f;
    float farthest = -1e9f;
    auto step = [&] {
        Engine::Input::BeginFrame();
        nearest = std::min(nearest, scene.camera->Model()->ZoomDistance);
        farthest = std::max(farthest, scene.camera->Model()->ZoomDistance);
        const float spread = 100.0f + 60.0f * std::sin(static_cast<float>(++frame) * 0.05f);
        scene.Touch(1, {960 - spread, 540}, Engine::TouchPhase::Moved);
        scene.Touch(2, {960 + spread, 540}, Engine::TouchPhase::Moved);
        scene.driver.RunFrame();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) {
        step();
    }
    AllocationCounter counter;
    for (auto _ : state) {
        step();
    }
    if (!(farthest - nearest > 1.0f)) {
        state.SkipWithError("the pinch did not zoom the camera");
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(counter.Count()) / static_cast<double>(state.iterations()));
}
BENCHMARK(CameraPinchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
