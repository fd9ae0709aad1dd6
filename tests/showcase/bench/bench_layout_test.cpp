// The benchmark scene's layout and build: the generator's sequence and the first box worked out by
// hand, every box within its ranges, and the built scene's camera, boxes and smoke, all without GL.
#include "showcase/bench/bench_layout.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <set>
#include <vector>

#include "engine/fx/particle_system.h"
#include "showcase/bench/bench_lcg.h"
#include "showcase/bench/bench_orbit.h"
#include "showcase/bench/bench_scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"

namespace {

using Engine::BenchBox;
using Engine::BenchLcg;
using Engine::Color;

void ExpectColor(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_FLOAT_EQ(actual.a, 1.0f) << what;
}

TEST(BenchLcg, FollowsTheSequenceFromSeed12345) {
    // 12345 * 1664525 + 1013904223 = 21562465348 = 5 * 2^32 + 87628868, and so on, mod 2^32.
    const uint32_t expected[] = {87628868u, 71072467u, 2332836374u, 2726892157u, 3908547000u};
    // Default construction must start from 12345, and NextState returns the state after the step,
    // so the seed itself is not part of the sequence.
    BenchLcg lcg;
    for (uint32_t state : expected) {
        EXPECT_EQ(lcg.NextState(), state);
    }
}

TEST(BenchLcg, DrawsAreTheStateOver2To32) {
    BenchLcg lcg;
    // The first draw already uses the advanced state: 87628868 / 2^32 is about 0.0204027, the
    // value that sizes the first box.
    EXPECT_DOUBLE_EQ(lcg.Next(), 87628868.0 / 4294967296.0);
    // A state near the top stays below 1.
    BenchLcg top(0xFFFFFFFFu);
    const double r = top.Next();
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
}

TEST(BenchLayout, FirstBoxComesFromTheFirstEightDrawsInOrder) {
    // Draws: 0.0204027, 0.0165478, 0.5431558, 0.6349041, 0.9100295, 0.1124617, 0.4958894, 0.5483488.
    const BenchBox box = Engine::BenchLayout(1).at(0);
    // The draws go to width, height, depth, x, z, hue, saturation and value in that order. The y
    // position takes no draw, since it is half the height: 0.689358 / 2 = 0.344679. Reordering the
    // draws would change the whole layout.
    EXPECT_NEAR(box.scale.x, 0.8 + 2.7 * 0.0204027, 1e-5);        // 0.855087
    EXPECT_NEAR(box.scale.y, 0.6 + 5.4 * 0.0165478, 1e-5);        // 0.689358
    EXPECT_NEAR(box.scale.z, 0.8 + 2.7 * 0.5431558, 1e-5);        // 2.266521
    EXPECT_NEAR(box.position.x, (2 * 0.6349041 - 1) * 50, 1e-4);  // 13.490406
    EXPECT_NEAR(box.position.y, 0.689358 / 2, 1e-5);              // standing on the ground
    EXPECT_NEAR(box.position.z, (2 * 0.9100295 - 1) * 50, 1e-4);  // 41.002951
    // Hue 0.1124617 (orange, sector 0), saturation 0.6235613, value 0.7919221:
    // r = v, g = v (1 - s (1 - f)) with f = 6 h = 0.674770, b = v (1 - s).
    ExpectColor(box.color, Color(0.7919221f, 0.6313196f, 0.2981101f), "first box");
}

TEST(BenchLayout, EveryBoxStandsOnTheGroundWithinItsRanges) {
    const std::vector<BenchBox> boxes = Engine::BenchLayout(Engine::BenchScene::kBoxCount);
    ASSERT_EQ(boxes.size(), 200u);
    std::set<float> places;
    for (const BenchBox& box : boxes) {
        // The bounds are the ends of the draw ranges: 0.8 + 2.7 = 3.5 for width and depth, 0.6 +
        // 5.4 = 6.0 for height. Draws lie from 0 to just under 1, so 2r - 1 keeps x and z within
        // 50 of the centre.
        EXPECT_GE(box.scale.x, 0.8f);
        EXPECT_LE(box.scale.x, 3.5f);
        EXPECT_GE(box.scale.y, 0.6f);
        EXPECT_LE(box.scale.y, 6.0f);
        EXPECT_GE(box.scale.z, 0.8f);
        EXPECT_LE(box.scale.z, 3.5f);
        EXPECT_FLOAT_EQ(box.position.y, box.scale.y / 2);
        EXPECT_LE(std::abs(box.position.x), 50.0f);
        EXPECT_LE(std::abs(box.position.z), 50.0f);
        places.insert(box.position.x);
    }
    // A generator stuck on one value would stack every box in one place.
    EXPECT_GT(places.size(), 190u);
}

TEST(BenchLayout, ColorsFromHueSaturationAndValue) {
    struct Case {
        float h, s, v;
        Color expected;
        const char* what;
    };
    // The hue times 6 gives the sector and the fraction in it. Violet: 0.75 * 6 = 4.5, sector 4
    // with f = 0.5, so red is 0.5 * (1 - 1 * 0.5) = 0.25, green 0 and blue 0.5. A hue of 1.25 is
    // taken as 0.25, which lands in sector 1 and gives red 0.5.
    const Case cases[] = {
        {0.0f, 1.0f, 1.0f, {1.0f, 0.0f, 0.0f}, "red"},
        {1.0f / 3.0f, 1.0f, 1.0f, {0.0f, 1.0f, 0.0f}, "green"},
        {2.0f / 3.0f, 1.0f, 1.0f, {0.0f, 0.0f, 1.0f}, "blue"},
        {0.5f, 0.5f, 0.8f, {0.4f, 0.8f, 0.8f}, "pale cyan"},
        {0.75f, 1.0f, 0.5f, {0.25f, 0.0f, 0.5f}, "violet, between two sectors"},
        {0.9f, 0.5f, 1.0f, {1.0f, 0.5f, 0.8f}, "pink, the last sector"},
        {1.25f, 1.0f, 1.0f, {0.5f, 1.0f, 0.0f}, "hue wraps round"},
        {0.3f, 0.0f, 0.6f, {0.6f, 0.6f, 0.6f}, "no saturation is grey"},
    };
    for (const Case& c : cases) {
        ExpectColor(Engine::ColorFromHsv(c.h, c.s, c.v), c.expected, c.what);
    }
}

// The runtime must be declared before the driver, which is built on it. Register has to come
// before LoadScene, which asks for the scene by name. The render settings are reached through
// static calls and would outlast one test, so the destructor resets them.
class BenchSceneTest : public ::testing::Test {
protected:
    BenchSceneTest() : driver(runtime) {
        driver.SetFixedStep(1.0 / 60.0);
        Engine::BenchScene::Register();
        Engine::SceneManager::LoadScene(Engine::BenchScene::kName);
    }
    ~BenchSceneTest() override { Engine::RenderSettings::Reset(); }

    // Looks at root objects alone, so a particle system on a child would not be found.
    std::vector<Engine::ParticleSystem*> Smoke() const {
        std::vector<Engine::ParticleSystem*> systems;
        for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
            if (auto* system = root->GetComponent<Engine::ParticleSystem>()) {
                systems.push_back(system);
            }
        }
        return systems;
    }

    Engine::Runtime runtime;
    Engine::FrameDriver driver;
};

TEST_F(BenchSceneTest, BoxesShareOneCubeAndEachHasItsOwnColour) {
    int boxes = 0;
    const Engine::Mesh* cube = nullptr;
    const std::vector<BenchBox> layout = Engine::BenchLayout(Engine::BenchScene::kBoxCount);
    for (const Engine::MeshRenderer* renderer : Engine::MeshRenderer::AllRenderers()) {
        // Boxes are told by name, and counting just those keeps the index in step with the layout.
        // The comparison relies on the renderers being listed in the order of the layout, and at()
        // throws if there are more boxes than the layout holds.
        if (renderer->GetGameObject()->Name() != "Box") {
            continue;
        }
        if (cube == nullptr) {
            cube = renderer->SharedMesh().get();
        }
        EXPECT_EQ(renderer->SharedMesh().get(), cube);
        const BenchBox& expected = layout.at(static_cast<std::size_t>(boxes));
        // The layout comes out the same when it is computed again, so exact equality can be asked
        // for.
        EXPECT_EQ(renderer->GetTransform()->Position(), expected.position);
        EXPECT_EQ(renderer->GetTransform()->LocalScale(), expected.scale);
        EXPECT_EQ(renderer->SharedMaterial()->GetColor("_BaseColor"), expected.color);
        ++boxes;
    }
    EXPECT_EQ(boxes, 200);
    ASSERT_NE(Engine::RenderSettings::Skybox(), nullptr);
}

TEST_F(BenchSceneTest, CameraCirclesByAFixedStepAFrame) {
    for (int frame = 0; frame < 3; ++frame) {
        // The first RunFrame shows orbit frame 0, so the angle starts at 0.4 with no step added;
        // the third gives 0.4 + 0.002 * 2 = 0.404.
        driver.RunFrame();
        const Engine::Camera* camera = Engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        const glm::vec3 position = camera->GetTransform()->Position();
        // (42 cos a, 12, 42 sin a) with a = 0.4 + 0.002 frame: frame 0 at (38.6846, 12, 16.3556).
        const double a = 0.4 + 0.002 * frame;
        EXPECT_NEAR(position.x, 42.0 * std::cos(a), 1e-4) << frame;
        EXPECT_FLOAT_EQ(position.y, 12.0f) << frame;
        EXPECT_NEAR(position.z, 42.0 * std::sin(a), 1e-4) << frame;
        // For two unit vectors a dot product of 1 means the same direction, so the camera looks
        // straight at the target.
        const glm::vec3 toTarget = glm::normalize(Engine::BenchOrbit::kTarget - position);
        EXPECT_NEAR(glm::dot(camera->GetTransform()->Forward(), toTarget), 1.0f, 1e-5f) << frame;
    }
    EXPECT_NEAR(Engine::BenchOrbit::PositionAt(0).x, 38.6846, 1e-3);
    EXPECT_NEAR(Engine::BenchOrbit::PositionAt(0).z, 16.3556, 1e-3);
}

TEST_F(BenchSceneTest, BothPlumesKeepAboutThirtyPuffsFromTheFirstFrame) {
    const std::vector<Engine::ParticleSystem*> smoke = Smoke();
    ASSERT_EQ(smoke.size(), 2u);
    for (int frame = 0; frame < 240; ++frame) {
        driver.RunFrame();
        // Frame 0 shows that the plumes start full instead of building up. At 60 frames a second
        // the later samples fall about 1 and 4 seconds in, where the count must still hold to
        // within one puff of thirty.
        if (frame == 0 || frame == 60 || frame == 239) {
            for (const Engine::ParticleSystem* system : smoke) {
                EXPECT_GE(system->ParticleCount(), 29) << "frame " << frame;
                EXPECT_LE(system->ParticleCount(), 31) << "frame " << frame;
            }
        }
    }
}

}  // namespace
