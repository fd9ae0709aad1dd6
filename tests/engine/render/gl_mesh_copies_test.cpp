// The GL renderer's copies of meshes go with their meshes: drawing many things once each (the vehicle
// pictures) must not leave a GPU copy of every one of them until the idle rule catches up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/screen.h"
#include "engine/render/built_in_shaders.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/life_cycle.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "support/offscreen_gl.h"

namespace {

using Engine::GameObject;

constexpr int kSize = 32;

class GlMeshCopiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string failure = OpenOffscreenGl(kSize, kSize, window, renderer); !failure.empty()) {
            GTEST_SKIP() << failure;
        }
        GameObject* cameraObject = GameObject::Create("camera");
        cameraObject->GetTransform()->SetPosition({0.0f, 10.0f, 0.0f});
        cameraObject->GetTransform()->LookAt({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        material = std::make_shared<Engine::Material>(Engine::BuiltInShaders::World());
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
        Engine::Screen::Reset();
    }

    // A square in view drawing its own new mesh.
    GameObject* AddSquare(const std::string& name) {
        GameObject* object = GameObject::Create(name);
        auto* drawn = object->AddComponent<Engine::MeshRenderer>();
        drawn->SetSharedMesh(Engine::MeshFactory::Plane({4.0f, 4.0f}));
        drawn->SetSharedMaterial(material);
        return object;
    }
    void DestroyNow(GameObject* object) {
        Engine::Object::Destroy(object);
        runtime.Life().RunDueDestroys();
    }
    void Frame() {
        Engine::Image image(kSize, kSize);
        ASSERT_TRUE(renderer->RenderToImage(image));
    }

    Engine::Runtime runtime;
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::GlRenderer> renderer;
    Engine::Camera* camera = nullptr;
    std::shared_ptr<Engine::Material> material;
};

TEST_F(GlMeshCopiesTest, ACopyGoesAtTheNextFrameAfterItsMeshAndNotWhileSomeoneHoldsIt) {
    GameObject* first = AddSquare("first");
    GameObject* second = AddSquare("second");
    Frame();
    ASSERT_EQ(renderer->MeshCopies(), 2u);

    // Not drawn any more, but its mesh is still held: the copy stays for when it is drawn again.
    const std::shared_ptr<Engine::Mesh> held = second->GetComponent<Engine::MeshRenderer>()->SharedMesh();
    DestroyNow(second);
    Frame();
    EXPECT_EQ(renderer->MeshCopies(), 2u);

    // Its mesh gone with the object: the copy goes at once, not 300 frames later.
    DestroyNow(first);
    Frame();
    EXPECT_EQ(renderer->MeshCopies(), 1u);

    // The drawing goes on with a new mesh after the old copies went (their buffers were not reused
    // while still named by an entry).
    AddSquare("third");
    Frame();
    EXPECT_EQ(renderer->MeshCopies(), 2u);
}

TEST_F(GlMeshCopiesTest, PicturesDrawnManyToAFrameLetGoOfTheMeshesDroppedBetweenThem) {
    camera->GetGameObject()->SetActive(false);
    camera->SetAspect(1.0f);
    const Engine::ViewLight light;
    for (int i = 0; i < 5; ++i) {
        GameObject* object = AddSquare("picture " + std::to_string(i));
        Engine::Image image(kSize, kSize);
        ASSERT_TRUE(renderer->RenderViewToImage(*camera, light, image));
        EXPECT_EQ(renderer->MeshCopies(), 1u) << "picture " << i << ": only the one being drawn";
        DestroyNow(object);
    }
}

}  // namespace
