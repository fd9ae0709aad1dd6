// How the GL renderer sends its work, checked by the pixels on Mesa's software rasteriser: things of
// one mesh and one material drawn as one instanced draw look exactly as when each is drawn alone
// (positions, turns, mirrored and stretched transforms whose normals need their own matrix, a
// material change between them), only things with the same mesh AND material share a draw, and
// handing the queued work to the driver part-way through a frame changes no pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/screen.h"
#include "engine/render/built_in_shaders.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/image.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "support/allocation_counter.h"
#include "support/offscreen_gl.h"

namespace {

using Engine::Color;
using Engine::GameObject;

constexpr int kWidth = 160;
constexpr int kHeight = 96;

struct Placed {
    int mesh;      // index into the fixture's meshes
    int material;  // index into the fixture's materials
    glm::vec3 position;
    glm::vec3 degrees{0.0f};
    glm::vec3 scale{1.0f};
};

class GlSubmissionTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string failure = OpenOffscreenGl(kWidth, kHeight, window, renderer);
            !failure.empty()) {
            GTEST_SKIP() << failure;
        }
        // From above and in front, so tops, fronts and sides all show and the sun lights each face
        // differently: a wrong normal matrix shows as a wrong shade.
        GameObject* cameraObject = GameObject::Create("camera");
        cameraObject->GetTransform()->SetPosition({0.0f, 6.0f, -9.0f});
        cameraObject->GetTransform()->LookAt({0.0f, 0.0f, 0.0f});
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
        GameObject* sun = GameObject::Create("sun");
        sun->GetTransform()->LookAt({0.6f, -1.0f, 0.4f});
        sun->AddComponent<Engine::Light>()->SetColor(Color(1.0f, 0.95f, 0.8f, 1.0f));

        meshes = {Engine::MeshFactory::Box({1.6f, 1.0f, 1.2f}, Color(0.9f, 0.5f, 0.3f, 1.0f)),
                  Engine::MeshFactory::Cylinder(0.8f, 1.4f, 12, Color(0.4f, 0.8f, 0.5f, 1.0f)),
                  Engine::MeshFactory::Sphere(0.9f, 6, 10, Color(0.6f, 0.6f, 0.95f, 1.0f))};
        auto texture = std::make_shared<Engine::Texture>(1, 1, "plain");
        texture->SetPixel(0, 0, Color(1.0f, 0.7f, 0.4f, 1.0f));
        materials = {WorldMaterial(Color(1.0f, 1.0f, 1.0f, 1.0f)), WorldMaterial(Color(0.5f, 0.9f, 1.0f, 1.0f)),
                     WorldMaterial(Color(1.0f, 1.0f, 0.6f, 1.0f))};
        materials[2]->SetTexture("_MainTex", texture);
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
        Engine::Screen::Reset();
    }

    static std::shared_ptr<Engine::Material> WorldMaterial(Color colour) {
        auto material = std::make_shared<Engine::Material>(Engine::BuiltInShaders::World());
        material->SetColor("_BaseColor", colour);
        material->SetColor("_AmbientLight", Color(0.25f, 0.25f, 0.3f, 1.0f));
        return material;
    }
    GameObject* Add(const Placed& placed) {
        GameObject* object = GameObject::Create("thing");
        Engine::Transform* transform = object->GetTransform();
        transform->SetPosition(placed.position);
        transform->SetEulerAngles(placed.degrees);
        transform->SetLocalScale(placed.scale);
        auto* drawn = object->AddComponent<Engine::MeshRenderer>();
        drawn->SetSharedMesh(meshes[static_cast<std::size_t>(placed.mesh)]);
        drawn->SetSharedMaterial(materials[static_cast<std::size_t>(placed.material)]);
        objects.push_back(object);
        return object;
    }
    void Clear() {
        for (GameObject* object : objects) {
            object->SetActive(false);
        }
        objects.clear();
    }

    Engine::Image Render() {
        Engine::Image image(kWidth, kHeight);
        EXPECT_TRUE(renderer->RenderToImage(image));
        return image;
    }
    static int Lit(const Engine::Image& image) {
        int lit = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Color c = image.GetPixel(x, y);
                lit += (c.r + c.g + c.b > 0.02f) ? 1 : 0;
            }
        }
        return lit;
    }
    // Empty when equal, else how many pixels differ and by how much at most.
    static std::string Difference(const Engine::Image& a, const Engine::Image& b) {
        int differ = 0, most = 0;
        for (std::size_t i = 0; i < a.Pixels().size(); i += 4) {
            int worst = 0;
            for (std::size_t k = 0; k < 3; ++k) {
                worst = std::max(worst, std::abs(int(a.Pixels()[i + k]) - int(b.Pixels()[i + k])));
            }
            differ += worst > 0 ? 1 : 0;
            most = std::max(most, worst);
        }
        return differ == 0 ? std::string()
                           : std::to_string(differ) + " pixels differ, by up to " + std::to_string(most);
    }

    Engine::Runtime runtime;
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::GlRenderer> renderer;
    Engine::Camera* camera = nullptr;
    std::vector<std::shared_ptr<Engine::Mesh>> meshes;
    std::vector<std::shared_ptr<Engine::Material>> materials;
    std::vector<GameObject*> objects;
};

TEST_F(GlSubmissionTest, InstancedDrawsMakeTheSamePixelsAsSingleDrawsAndGroupOnlyTheSameMeshAndMaterial) {
    struct Case {
        const char* what;
        std::vector<Placed> things;
        // Draw calls with instancing; without, one a thing.
        int instancedDraws;
    };
    const Case cases[] = {
        {"one thing", {{0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 30.0f, 0.0f}}}, 1},
        {"many of one mesh, turned every way, near and far",
         {{0, 0, {-5.0f, 0.0f, -3.0f}, {0.0f, 10.0f, 0.0f}},
          {0, 0, {-2.5f, 0.5f, 0.0f}, {20.0f, 45.0f, 0.0f}},
          {0, 0, {0.0f, 0.0f, 3.0f}, {0.0f, 80.0f, 15.0f}},
          {0, 0, {2.5f, -0.5f, 6.0f}, {-30.0f, 0.0f, 40.0f}},
          {0, 0, {5.0f, 0.0f, 9.0f}, {0.0f, -60.0f, 0.0f}},
          {0, 0, {0.0f, 2.0f, -1.0f}, {90.0f, 0.0f, 0.0f}},
          {0, 0, {-4.0f, 2.5f, 5.0f}, {0.0f, 0.0f, 180.0f}}},
         1},
        // Near to far the meshes take turns: each group is drawn once, where its nearest one was.
        {"two meshes taking turns from near to far",
         {{0, 0, {-4.0f, 0.0f, -4.0f}},
          {1, 0, {-2.0f, 0.0f, -2.0f}},
          {0, 0, {0.0f, 0.0f, 0.0f}},
          {1, 0, {2.0f, 0.0f, 2.0f}},
          {0, 0, {4.0f, 0.0f, 4.0f}},
          {1, 0, {6.0f, 0.0f, 6.0f}}},
         2},
        {"one mesh, the material changing between neighbours",
         {{0, 0, {-4.5f, 0.0f, 0.0f}},
          {0, 1, {-1.5f, 0.0f, 0.0f}},
          {0, 0, {1.5f, 0.0f, 0.0f}},
          {0, 1, {4.5f, 0.0f, 0.0f}}},
         2},
        {"a textured material beside untextured ones",
         {{2, 2, {-3.0f, 0.0f, 0.0f}},
          {2, 0, {0.0f, 0.0f, 0.0f}},
          {2, 2, {3.0f, 0.0f, 0.0f}},
          {2, 0, {0.0f, 0.0f, 4.0f}}},
         2},
        // The normals of a stretched or mirrored thing are turned by the inverse transpose, which is
        // not the model matrix: each instance must bring its own.
        {"stretched, squashed and mirrored",
         {{1, 0, {-4.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 50.0f}, {2.5f, 0.6f, 1.0f}},
          {1, 0, {-1.0f, 0.0f, 0.0f}, {30.0f, 20.0f, 0.0f}, {0.5f, 1.0f, 2.0f}},
          {1, 0, {2.0f, 0.0f, 0.0f}, {0.0f, 40.0f, 70.0f}, {-1.0f, 1.0f, 1.0f}},
          {1, 0, {5.0f, 0.0f, 1.0f}, {10.0f, 0.0f, 0.0f}, {1.5f, -1.0f, 0.7f}},
          {2, 0, {0.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 30.0f}, {3.0f, 0.5f, 0.5f}},
          {2, 0, {0.0f, -1.5f, 4.0f}, {45.0f, 0.0f, 0.0f}, {0.4f, 0.4f, 2.5f}}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        for (const Placed& placed : c.things) {
            Add(placed);
        }
        // Twice, the second time with everything moved, so the instances' matrices must be the
        // frame's own and not the last frame's.
        for (int frame = 0; frame < 2; ++frame) {
            SCOPED_TRACE(frame == 0 ? "first frame" : "after moving");
            if (frame == 1) {
                for (GameObject* object : objects) {
                    Engine::Transform* transform = object->GetTransform();
                    transform->SetPosition(transform->Position() + glm::vec3(0.7f, 0.3f, -0.5f));
                    transform->SetEulerAngles(transform->EulerAngles() + glm::vec3(0.0f, 25.0f, 10.0f));
                }
            }
            renderer->SetInstancedDraws(false);
            const Engine::Image single = Render();
            EXPECT_EQ(renderer->Stats().drawCalls, static_cast<int>(c.things.size()));
            renderer->SetInstancedDraws(true);
            const Engine::Image instanced = Render();
            EXPECT_EQ(renderer->Stats().drawCalls, c.instancedDraws);
            EXPECT_EQ(renderer->Stats().triangles, [&] {
                int triangles = 0;
                for (const Placed& placed : c.things) {
                    triangles += meshes[static_cast<std::size_t>(placed.mesh)]->TriangleCount();
                }
                return triangles;
            }()) << "every instance is counted";
            EXPECT_GT(Lit(single), 120) << "the things are in the picture";
            EXPECT_EQ(Difference(single, instanced), "");
        }
    }
}

TEST_F(GlSubmissionTest, HandingTheWorkOverPartWayThroughAFrameChangesNoPixel) {
    // Overlapping things of three meshes and materials, so later draws cover earlier ones across
    // the hand-overs.
    for (int i = 0; i < 24; ++i) {
        const float x = static_cast<float>(i % 6) * 1.6f - 4.0f;
        const float z = static_cast<float>(i / 6) * 1.5f - 2.0f;
        Add({i % 3, (i / 2) % 3, {x, 0.3f * static_cast<float>(i % 4), z}, {0.0f, 15.0f * i, 0.0f}});
    }
    struct Case {
        const char* what;
        int triangles;
        bool instanced;
    };
    const Case cases[] = {
        {"after every draw, each alone", 1, false},
        {"after every draw, instanced", 1, true},
        {"every few draws", 60, false},
        {"every few instanced draws", 60, true},
    };
    renderer->SetHandOverTriangles(0);
    renderer->SetInstancedDraws(false);
    const Engine::Image once = Render();
    ASSERT_GT(Lit(once), 1500);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer->SetHandOverTriangles(c.triangles);
        renderer->SetInstancedDraws(c.instanced);
        EXPECT_EQ(Difference(once, Render()), "");
    }
}

TEST_F(GlSubmissionTest, ASteadyFrameOfInstancedDrawsAllocatesNothing) {
    for (int i = 0; i < 12; ++i) {
        Add({i % 2, 0, {static_cast<float>(i) - 6.0f, 0.0f, static_cast<float>(i % 3)}});
    }
    Engine::Image image(kWidth, kHeight);
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(renderer->RenderToImage(image));
    }
    AllocationCounter counter;
    for (int frame = 0; frame < 3; ++frame) {
        objects[static_cast<std::size_t>(frame)]->GetTransform()->SetPosition({0.0f, 1.0f + frame, 0.0f});
        renderer->RenderToImage(image);
    }
    EXPECT_EQ(counter.Count(), 0u) << "the plans and the instance data keep their capacity";
    EXPECT_EQ(renderer->Stats().drawCalls, 2);
}

}  // namespace
