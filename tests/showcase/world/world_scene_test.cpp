// A new game's world as the player sees it: taps on the train through the real event path, and the
// picture itself, rendered offscreen.
#include <gtest/gtest.h>

#include <cstring>

#include "app/presentation/presentation_context.h"
#include "game_ui/warehouse_popup_behaviour.h"
#include "ui/popups/popup_manager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/game_scenes.h"
#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/billboard_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "model/game_model_context.h"
#include "model/warehouse_model.h"
#include "showcase/world/world_stage.h"
#include "support/allocation_counter.h"
#include "support/captured_log.h"
#include "support/offscreen_gl.h"
#include "world/ai_train_behaviour.h"
#include "world/ai_train_vehicle_behaviour.h"
#include "world/local_world_behaviour.h"

namespace {

using Engine::GameObject;

constexpr double kStep = 1.0 / 30.0;
// A world whose pieces in view are land: the checks read grass under the train, not a river.
constexpr uint64_t kSeed = 2;

// Counts the clicks the interface gets.
class ButtonClicks : public Engine::Component, public Engine::UI::IPointerClickHandler {
public:
    void OnPointerClick(Engine::UI::PointerEventData&) override { ++clicks; }
    int clicks = 0;
};

template <typename T>
T* FindComponent() {
    for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (T* found = root->GetComponentInChildren<T>(true)) {
                return found;
            }
        }
    }
    return nullptr;
}

class WorldSceneTest : public ::testing::Test {
protected:
    WorldSceneTest() {
        Engine::Screen::Set(640, 360, 96.0f);
        Engine::Input::Reset();
        // Noon: the brightest look, so the sky and grass tests read plain colours.
        stage = std::make_unique<Game::Showcase::WorldStage>(false, kSeed, Engine::DateTime(2026, 1, 1, 0, 30, 0));
        driver = std::make_unique<Engine::FrameDriver>(Engine::Runtime::Current());
        driver->SetFixedStep(kStep, &stage->Clock());
        stage->LoadScene(Content::GameScenes::kGameScene);
        Frames(10);
        // A new game opens its tutorial over a hidden world: closed, the world shows again.
        Popups().CloseAll();
        Frames(10);
        train = FindComponent<AI::Trains::AITrainBehaviour>();
        camera = Engine::Camera::Main();
    }
    ~WorldSceneTest() override {
        driver.reset();
        stage.reset();
        Engine::Input::Reset();
        Engine::Screen::Reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Engine::Input::BeginFrame();
            driver->RunFrame();
        }
    }

    glm::vec2 OnScreen(const AI::Trains::AITrainVehicleBehaviour& vehicle) const {
        const glm::vec3 body = vehicle.MainPivot()->GetTransform()->Position() + glm::vec3(0.0f, 2.0f, 0.0f);
        return glm::vec2(camera->WorldToScreenPoint(body));
    }

    // A press and a release one frame apart, with the mouse (finger 0) or a real finger.
    void Tap(glm::vec2 at, int finger) {
        Engine::Input::BeginFrame();
        if (finger == Engine::Input::kMouseFingerId) {
            Engine::Input::SetMousePosition(at);
            Engine::Input::InjectMouseButton(0, true);
        } else {
            Engine::Input::InjectTouch(finger, at, Engine::TouchPhase::Began);
        }
        driver->RunFrame();
        Engine::Input::BeginFrame();
        if (finger == Engine::Input::kMouseFingerId) {
            Engine::Input::InjectMouseButton(0, false);
        } else {
            Engine::Input::InjectTouch(finger, at, Engine::TouchPhase::Ended);
        }
        driver->RunFrame();
    }

    static Corvane::PopupController::PopupManager& Popups() {
        return Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext>::Context()->PopupManager();
    }

    // 1 when the last tap opened the warehouse on that wagon slot (which is then closed again, so the
    // next tap reaches the world), else 0.
    int WarehouseRequests(const CapturedLog&, int wagon) {
        namespace Warehouse = Game::Presentation::UI::Popups::WarehousePopup;
        const bool opened = Popups().IsVisible<Warehouse::WarehousePopupBehaviour>() &&
                            Warehouse::WarehousePopupBehaviour::CurrentSelection() == wagon;
        Popups().CloseAll();
        Frames(10);
        return opened ? 1 : 0;
    }

    std::unique_ptr<Game::Showcase::WorldStage> stage;
    std::unique_ptr<Engine::FrameDriver> driver;
    AI::Trains::AITrainBehaviour* train = nullptr;
    Engine::Camera* camera = nullptr;
};

TEST_F(WorldSceneTest, ANewGameShowsItsTrainMovingThroughTheWorld) {
    ASSERT_NE(train, nullptr);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetGameObject()->Name(), "Main Camera");
    ASSERT_GE(train->Vehicles().size(), 3u) << "a new game has a locomotive and wagons";
    auto* world = FindComponent<Game::Presentation::World::LocalWorldBehaviour>();
    ASSERT_NE(world, nullptr);
    EXPECT_GT(world->WorldSpeed(), 1.0f) << "a resumed or new game runs at full speed at once";
    EXPECT_FLOAT_EQ(train->Speed(), world->WorldSpeed());
    for (const AI::Trains::AITrainVehicleBehaviour* vehicle : train->Vehicles()) {
        const glm::vec2 at = OnScreen(*vehicle);
        EXPECT_GT(at.x, 0.0f);
        EXPECT_LT(at.x, 640.0f * 1.6f) << "the camera looks along the train from its locomotive";
        EXPECT_GT(at.y, 0.0f);
        EXPECT_LT(at.y, 360.0f);
    }
}

TEST_F(WorldSceneTest, ATapOnTheThirdVehicleOpensTheWarehouseOnItsWagonUnlessTheInterfaceIsOverIt) {
    ASSERT_NE(train, nullptr);
    ASSERT_GE(train->Vehicles().size(), 3u);
    struct Case {
        const char* name;
        int finger;
    };
    for (const Case& c : {Case{"mouse", Engine::Input::kMouseFingerId}, Case{"finger", 1}}) {
        SCOPED_TRACE(c.name);
        const glm::vec2 at = OnScreen(*train->Vehicles()[2]);
        CapturedLog log;
        Tap(at, c.finger);
        EXPECT_EQ(WarehouseRequests(log, 1), 1) << "vehicle 2 is the second wagon, index 1 of the warehouse";
        Tap(OnScreen(*train->Vehicles()[0]), c.finger);
        EXPECT_EQ(WarehouseRequests(log, 0), 0) << "the locomotive only sounds its horn";
    }

    // A full-screen button of the interface over the train takes the tap.
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
    canvas->GetGameObject()->SetLayer(GameObject::kUiLayer);
    GameObject* button = GameObject::Create("Button", canvas->GetTransform());
    auto* rect = button->AddComponent<Engine::UI::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    button->AddComponent<Engine::UI::Image>();
    auto* clicks = button->AddComponent<ButtonClicks>();
    Frames(1);
    CapturedLog log;
    Tap(OnScreen(*train->Vehicles()[2]), 1);
    EXPECT_EQ(clicks->clicks, 1);
    EXPECT_EQ(WarehouseRequests(log, 1), 0);
}

TEST_F(WorldSceneTest, ASteadyFrameOfTheWorldAllocatesNothing) {
    // Long enough for every pool to reach its size: ground pieces are made only while the pool of their
    // layout is still growing (then only recycled), puffs reach their count.
    Frames(static_cast<int>(600.0 / kStep));
    // Ten seconds: a piece goes back to the pool and one comes out of it in that time.
    AllocationCounter counter;
    Frames(static_cast<int>(10.0 / kStep));
    EXPECT_EQ(counter.Count(), 0u);
}

class WorldPictureTest : public WorldSceneTest {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    void SetUp() override {
        const std::string failure = OpenOffscreenGl(kWidth, kHeight, window, renderer);
        if (!failure.empty()) {
            GTEST_SKIP() << failure;
        }
        camera = Engine::Camera::Main();
    }
    void TearDown() override {
        driver.reset();
        stage.reset();
        renderer.reset();
        window.reset();
    }

    Engine::Image Picture() {
        Engine::Image image(kWidth, kHeight);
        EXPECT_TRUE(renderer->RenderToImage(image));
        return image;
    }

    // The screen box of the train's bodies, in pixels from the bottom left.
    struct Box {
        int x0, y0, x1, y1;
    };
    Box TrainBox() const {
        glm::vec2 low(1e9f), high(-1e9f);
        for (Engine::MeshRenderer* renderer : train->GetGameObject()->GetComponentsInChildren<Engine::MeshRenderer>()) {
            const Engine::Bounds bounds = renderer->WorldBounds();
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 offset((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
                const glm::vec2 at = glm::vec2(camera->WorldToScreenPoint(bounds.center + offset * bounds.extents));
                low = glm::min(low, at);
                high = glm::max(high, at);
            }
        }
        auto clampX = [](float v) { return std::clamp(static_cast<int>(v), 0, kWidth - 1); };
        auto clampY = [](float v) { return std::clamp(static_cast<int>(v), 0, kHeight - 1); };
        return {clampX(low.x), clampY(low.y), clampX(high.x), clampY(high.y)};
    }

    // Pictures are stored from the top row down; the screen counts from the bottom.
    static Engine::Color At(const Engine::Image& image, int x, int y) { return image.GetPixel(x, kHeight - 1 - y); }

    static bool Same(Engine::Color a, Engine::Color b) {
        // Two levels of 255: the light of the day moves on a little between two pictures.
        constexpr float kLevels = 2.5f / 255.0f;
        return std::abs(a.r - b.r) <= kLevels && std::abs(a.g - b.g) <= kLevels && std::abs(a.b - b.b) <= kLevels;
    }
    // Share of the box's pixels that differ between the pictures.
    static float Changed(const Engine::Image& a, const Engine::Image& b, Box box) {
        int changed = 0, total = 0;
        for (int y = box.y0; y <= box.y1; ++y) {
            for (int x = box.x0; x <= box.x1; ++x) {
                changed += Same(At(a, x, y), At(b, x, y)) ? 0 : 1;
                ++total;
            }
        }
        return total > 0 ? static_cast<float>(changed) / static_cast<float>(total) : 0.0f;
    }
    void ShowSmoke(bool show) {
        for (auto* smoke : train->GetGameObject()->GetComponentsInChildren<Engine::BillboardRenderer>()) {
            smoke->SetEnabled(show);
        }
    }
    void ShowTrain(bool show) {
        for (auto* body : train->GetGameObject()->GetComponentsInChildren<Engine::MeshRenderer>()) {
            body->SetEnabled(show);
        }
        ShowSmoke(show);
    }

    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::GlRenderer> renderer;
};

TEST_F(WorldPictureTest, SkyGroundAndTrainAreWhereTheyBelong) {
    ASSERT_NE(train, nullptr);
    const Engine::Image picture = Picture();
    // Sky across the top: blue above everything else.
    int sky = 0, ground = 0, columns = 0;
    for (int x = 0; x < kWidth; x += 8, ++columns) {
        const Engine::Color top = At(picture, x, kHeight - 3);
        sky += (top.b > top.r + 0.1f && top.b > 0.5f) ? 1 : 0;
        // Grass, ballast or a river: anything but the sky's colour.
        const Engine::Color bottom = At(picture, x, 2);
        ground += std::abs(top.r - bottom.r) + std::abs(top.g - bottom.g) + std::abs(top.b - bottom.b) > 0.25f ? 1 : 0;
    }
    EXPECT_EQ(sky, columns) << "the top row is sky";
    EXPECT_GE(ground, columns * 9 / 10) << "the bottom row is the ground, not sky";

    // The train fills its part of the picture: hiding it changes most of that part and little else.
    const Box box = TrainBox();
    EXPECT_GT(box.x1 - box.x0, kWidth / 3) << "the train spans much of the width";
    EXPECT_LT(box.y1, kHeight * 3 / 4) << "under the skyline";
    EXPECT_GT(box.y0, 0) << "above the bottom edge";
    ShowTrain(false);
    const Engine::Image without = Picture();
    ShowTrain(true);
    EXPECT_GT(Changed(picture, without, box), 0.1f) << "its box holds sky and grass too, seen in perspective";
    EXPECT_LT(Changed(picture, without, {0, box.y1 + 25, kWidth - 1, kHeight - 1}), 0.02f) << "the sky above is untouched";
}

TEST_F(WorldPictureTest, ABrokenDownTrainStandsStillWhileARunningOneDoesNot) {
    ASSERT_NE(train, nullptr);
    ShowSmoke(false);
    const Box box = TrainBox();
    const Engine::Image running = Picture();
    Frames(30);
    ShowSmoke(false);
    EXPECT_GT(Changed(running, Picture(), box), 0.02f) << "running: wheels turn and the ground slides past";

    stage->Model().WarehouseModel().SetCurrentDurability(0.0);
    // The speed eases out at a tenth a second: two minutes leave nothing that moves by a pixel.
    Frames(static_cast<int>(120.0 / kStep));
    EXPECT_LT(train->Speed(), 0.01f);
    EXPECT_LT(train->RideVolume(), 1e-3f) << "its ride sound goes quiet";
    ShowSmoke(false);
    const Engine::Image before = Picture();
    Frames(static_cast<int>(1.0 / kStep));
    ShowSmoke(false);
    EXPECT_LT(Changed(before, Picture(), box), 0.002f);
}

TEST_F(WorldPictureTest, TheWorldLooksTheSameWhetherLargeMeshesAreDrawnWholeOrOnlyWhereSeen) {
    ASSERT_NE(train, nullptr);
    const struct {
        const char* name;
        double seconds;
    } moments[] = {{"noon", 0.0}, {"noon, other pieces in view", 25.0}, {"night", 30.0 * 60.0}};
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.name);
        if (moment.seconds > 60.0) {
            // Half an hour on: the looks of the day go round to night.
            stage->Clock().AdvanceSeconds(moment.seconds);
            Frames(30);
        } else {
            Frames(static_cast<int>(moment.seconds / kStep));
        }
        renderer->SetClusterCulling(true);
        const Engine::Image culled = Picture();
        const int culledTriangles = renderer->Stats().triangles;
        renderer->SetClusterCulling(false);
        const Engine::Image whole = Picture();
        const int wholeTriangles = renderer->Stats().triangles;
        renderer->SetClusterCulling(true);
        int differing = 0;
        for (std::size_t i = 0; i < whole.Pixels().size(); i += 4) {
            differing += std::memcmp(&whole.Pixels()[i], &culled.Pixels()[i], 4) != 0 ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << "pixels changed";
        // The ground pieces reach far beyond the view's sides and the mountains go all round.
        EXPECT_LT(culledTriangles, wholeTriangles * 9 / 10);
    }
}

}  // namespace
