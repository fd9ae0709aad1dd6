// Drawing only the clusters of a large mesh that are in view must not change a single pixel: the same
// scenes drawn with and without cluster culling are compared byte for byte, on screen and in the
// pictures drawn of one camera's view.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "cluster_fixtures.h"
#include "engine/input/screen.h"
#include "engine/render/built_in_shaders.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/image.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/math.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "support/offscreen_gl.h"

namespace {

using Engine::GameObject;

// The surface and the compared images share this size. At 320 by 180 the bar for a view that shows
// something is 57600 / 200 = 288, out of the 14400 pixels Drawn samples.
constexpr int kWidth = 320;
constexpr int kHeight = 180;

// Builds one scene per test: two clustered meshes, a box, a sun and a camera. The runtime member
// comes first, so it exists before SetUp creates objects and outlives the window and renderer.
class GlClusterCullingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty string means the surface opened. Otherwise the skip leaves SetUp at once with
        // camera still null; the test body does not run, but TearDown does, and resetting empty
        // pointers is harmless.
        if (const std::string failure = OpenOffscreenGl(kWidth, kHeight, window, renderer); !failure.empty()) {
            GTEST_SKIP() << failure;
        }
        auto world = std::make_shared<Engine::Material>(Engine::BuiltInShaders::World());
        auto add = [&](const char* name, std::shared_ptr<Engine::Mesh> mesh) {
            GameObject* object = GameObject::Create(name);
            auto* drawn = object->AddComponent<Engine::MeshRenderer>();
            drawn->SetSharedMesh(std::move(mesh));
            drawn->SetSharedMaterial(world);
            return object->GetTransform();
        };
        Engine::Transform* strip = add("Strip", ClusterFixtures::Strip());
        strip->SetRotation(Engine::Math::Euler(0.0f, 20.0f, 0.0f));
        add("Ring", ClusterFixtures::Ring());
        // A small thing drawn whole either way, standing on the strip.
        add("Box", Engine::MeshFactory::Box({3.0f, 3.0f, 3.0f}, Engine::Color(0.2f, 0.3f, 0.9f, 1.0f)))
            ->SetPosition({-180.0f, 1.5f, 60.0f});

        GameObject* sun = GameObject::Create("Sun");
        sun->AddComponent<Engine::Light>();
        sun->GetTransform()->SetRotation(Engine::Math::Euler(50.0f, -30.0f, 0.0f));

        GameObject* cameraObject = GameObject::Create("Camera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Engine::Color(0.6f, 0.7f, 0.9f, 1.0f));
        // The highest view stands about 3536 units from the origin (2500 up and 2500 back), so a
        // nearer far plane could cut the scene away there.
        camera->SetFarClipPlane(5000.0f);
    }
    void TearDown() override {
        // The renderer goes before the window, because GL objects can only be deleted while their
        // context still exists.
        renderer.reset();
        window.reset();
        Engine::Screen::Reset();
    }

    Engine::Runtime runtime;
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::GlRenderer> renderer;
    Engine::Camera* camera = nullptr;
};

// How many pixels differ from the background: the picture shows something.
int Drawn(const Engine::Image& image, Engine::Color background) {
    int count = 0;
    // Every second pixel in both directions is enough for a presence check, so the count is at
    // most a quarter of the picture.
    for (int y = 0; y < image.Height(); y += 2) {
        for (int x = 0; x < image.Width(); x += 2) {
            const Engine::Color c = image.GetPixel(x, y);
            // The comparison covers the whole sum, and the result adds 1 or 0. Red and blue
            // differences of 0.02 each make 0.04 and do not count, which leaves room for 8-bit
            // rounding. Green is not looked at.
            count += std::abs(c.r - background.r) + std::abs(c.b - background.b) > 0.05f ? 1 : 0;
        }
    }
    return count;
}

TEST_F(GlClusterCullingTest, TheScreenAndViewPicturesAreTheSameWithAndWithoutClusterCulling) {
    const struct {
        std::string name;
        glm::vec3 eye, target;
    } views[] = {
        {"low over one end of the strip", {-200.0f, 4.0f, 40.0f}, {-150.0f, 0.0f, 50.0f}},
        {"along the strip", {-220.0f, 6.0f, 80.0f}, {200.0f, 0.0f, -70.0f}},
        {"from inside the ring across its wrap", {700.0f, 30.0f, -200.0f}, {2000.0f, 80.0f, 0.0f}},
        {"high above, everything", {0.0f, 2500.0f, -2500.0f}, {0.0f, 0.0f, 0.0f}},
    };
    const Engine::ViewLight light{glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f)), Engine::Color(1.0f, 0.95f, 0.9f, 1.0f)};
    // Gathered over all views, since a view that takes in everything may have little to leave out.
    bool savedSome = false;
    for (const auto& view : views) {
        SCOPED_TRACE(view.name);
        camera->GetTransform()->SetPosition(view.eye);
        camera->GetTransform()->LookAt(view.target);

        Engine::Image culled(kWidth, kHeight), whole(kWidth, kHeight);
        renderer->SetClusterCulling(true);
        ASSERT_TRUE(renderer->RenderToImage(culled));
        // Read before the next render, so that the count belongs to the culled picture and not to
        // the whole one.
        const int culledTriangles = renderer->Stats().triangles;
        renderer->SetClusterCulling(false);
        ASSERT_TRUE(renderer->RenderToImage(whole));
        const int wholeTriangles = renderer->Stats().triangles;
        // Two empty pictures would also be equal, so the whole one must show something first.
        EXPECT_GT(Drawn(whole, camera->BackgroundColor()), kWidth * kHeight / 200) << "the view shows the scene";
        EXPECT_TRUE(culled.Pixels() == whole.Pixels()) << "the screen changed";
        EXPECT_LE(culledTriangles, wholeTriangles);
        // Less than half must be drawn: 400 of 1000 triangles counts as a saving, 500 of 1000 does
        // not.
        savedSome = savedSome || culledTriangles * 2 < wholeTriangles;

        // One camera's own picture (what the vehicle thumbnails are drawn with).
        renderer->SetClusterCulling(true);
        // The same two images are drawn over here, so the screen comparison has to come before
        // this.
        ASSERT_TRUE(renderer->RenderViewToImage(*camera, light, culled));
        renderer->SetClusterCulling(false);
        ASSERT_TRUE(renderer->RenderViewToImage(*camera, light, whole));
        EXPECT_TRUE(culled.Pixels() == whole.Pixels()) << "the view's picture changed";
    }
    // Without this the test would also pass if the culling switch did nothing, as equal pixels and
    // equal triangle counts satisfy the checks in the loop.
    EXPECT_TRUE(savedSome) << "some view draws far less of the scene";
}

}  // namespace
