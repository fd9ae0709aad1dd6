#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/input/screen.h"
#include "engine/render/billboard_renderer.h"
#include "engine/render/built_in_shaders.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace {

using Engine::GameObject;

class DrawListTest : public ::testing::Test {
protected:
    DrawListTest() {
        Engine::Screen::Set(640, 360, 96.0f);
        GameObject* object = GameObject::Create("Camera");
        camera = object->AddComponent<Engine::Camera>();
        camera->SetFarClipPlane(100.0f);
    }
    ~DrawListTest() override { Engine::Screen::Reset(); }

    Engine::MeshRenderer* Box(glm::vec3 position, std::shared_ptr<Engine::Material> material = nullptr) {
        GameObject* object = GameObject::Create("Box");
        object->GetTransform()->SetPosition(position);
        auto* renderer = object->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMesh(cube);
        renderer->SetSharedMaterial(material != nullptr ? material : opaque);
        return renderer;
    }

    Engine::Runtime runtime;
    Engine::Camera* camera = nullptr;
    std::shared_ptr<Engine::Mesh> cube = Engine::MeshFactory::Box(glm::vec3(1.0f));
    std::shared_ptr<Engine::Material> opaque =
        std::make_shared<Engine::Material>(Engine::BuiltInShaders::World());
    std::shared_ptr<Engine::Material> seeThrough =
        std::make_shared<Engine::Material>(Engine::BuiltInShaders::Particle());
};

TEST_F(DrawListTest, LeavesOutWhatTheCameraCannotSee) {
    Box({0, 0, 10});
    Box({0, 0, -10});    // behind
    Box({80, 0, 10});    // far to the side
    Box({0, 0, 150});    // past the far plane
    Box({0, 0, 99.8f});  // its near half is inside
    Engine::DrawList list;
    list.Build(*camera);
    EXPECT_EQ(list.Opaque().size(), 2u);
    EXPECT_EQ(list.CulledCount(), 3);
    EXPECT_EQ(list.TriangleCount(), 24);
}

TEST_F(DrawListTest, ALongFlatThingBesideTheViewIsCulledByItsBoxNotASphereAroundIt) {
    // A strip of ground 200 wide and 1 thick, lying well below the view's bottom edge: the sphere
    // around it (radius 100) reaches into the view, the box does not.
    Engine::MeshRenderer* ground = Box({0, -40, 30});
    ground->GetTransform()->SetLocalScale({200.0f, 1.0f, 10.0f});
    Engine::MeshRenderer* seen = Box({0, -4, 30});
    seen->GetTransform()->SetLocalScale({200.0f, 1.0f, 10.0f});
    Engine::DrawList list;
    list.Build(*camera);
    ASSERT_EQ(list.Opaque().size(), 1u);
    EXPECT_EQ(list.Opaque()[0].model, seen->GetTransform()->LocalToWorldMatrix());
    EXPECT_EQ(list.CulledCount(), 1);
}

TEST_F(DrawListTest, TwoRenderersWithAdjoiningDrawDistancesShowExactlyOneAtEveryDistance) {
    GameObject* piece = GameObject::Create("Piece");
    auto* near = piece->AddComponent<Engine::MeshRenderer>();
    near->SetSharedMesh(cube);
    near->SetSharedMaterial(opaque);
    near->SetDrawDistance(0.0f, 30.0f);
    auto* far = GameObject::Create("Far", piece->GetTransform())->AddComponent<Engine::MeshRenderer>();
    far->SetSharedMesh(Engine::MeshFactory::Box(glm::vec3(2.0f)));
    far->SetSharedMaterial(opaque);
    far->SetDrawDistance(30.0f, std::numeric_limits<float>::infinity());
    const struct {
        float z;
        const Engine::Mesh* drawn;
    } cases[] = {{5.0f, near->SharedMesh().get()},  {29.99f, near->SharedMesh().get()},
                 {30.0f, far->SharedMesh().get()},  {80.0f, far->SharedMesh().get()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z);
        piece->GetTransform()->SetPosition({0.0f, 0.0f, c.z});
        Engine::DrawList list;
        list.Build(*camera);
        ASSERT_EQ(list.Opaque().size(), 1u);
        EXPECT_EQ(list.Opaque()[0].mesh, c.drawn);
    }
}

TEST_F(DrawListTest, SkipsLayersOutsideTheCullingMaskAndDisabledRenderers) {
    Box({0, 0, 5})->GetGameObject()->SetLayer(GameObject::kUiLayer);
    Box({0, 0, 6})->SetEnabled(false);
    Box({0, 0, 7});
    camera->SetCullingMask(~(1 << GameObject::kUiLayer));
    Engine::DrawList list;
    list.Build(*camera);
    ASSERT_EQ(list.Opaque().size(), 1u);
    EXPECT_NEAR(list.Opaque()[0].distance, 7.0f, 1e-4f);
}

TEST_F(DrawListTest, OpaqueGoesNearToFarAndSeeThroughFarToNear) {
    Box({0, 0, 30});
    Box({0, 0, 10});
    Box({0, 0, 20}, seeThrough);
    Box({0, 0, 40}, seeThrough);
    Engine::DrawList list;
    list.Build(*camera);
    ASSERT_EQ(list.Opaque().size(), 2u);
    ASSERT_EQ(list.Transparent().size(), 2u);
    EXPECT_LT(list.Opaque()[0].distance, list.Opaque()[1].distance);
    EXPECT_GT(list.Transparent()[0].distance, list.Transparent()[1].distance);
}

TEST_F(DrawListTest, BillboardsBecomeQuadsFacingTheCamera) {
    GameObject* object = GameObject::Create("Puffs");
    auto* billboards = object->AddComponent<Engine::BillboardRenderer>();
    billboards->SetSharedMaterial(seeThrough);
    billboards->Billboards() = {{{0, 0, 10}, 2.0f, 0.0f, Engine::Color::White()},
                                {{1, 0, 20}, 1.0f, 90.0f, Engine::Color(1, 0, 0, 0.5f)}};
    Engine::DrawList list;
    list.Build(*camera);
    ASSERT_EQ(list.Transparent().size(), 1u);
    EXPECT_EQ(list.Transparent()[0].quadCount, 2);
    const auto& v = list.BillboardVertices();
    ASSERT_EQ(v.size(), 8u);
    // The far one first; every corner in the plane facing the camera, half the size from the centre.
    EXPECT_EQ(v[0].color, Engine::Color(1, 0, 0, 0.5f));
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(v[i].position.z, 20.0f, 1e-5f);
        EXPECT_NEAR(v[4 + i].position.z, 10.0f, 1e-5f);
        EXPECT_NEAR(glm::length(v[4 + i].position - glm::vec3(0, 0, 10)), std::sqrt(2.0f), 1e-5f);
    }
}

TEST_F(DrawListTest, NullRendererCountsEveryCamerasWork) {
    Box({0, 0, 10});
    Box({0, 0, -10});
    GameObject::Create("Second")->AddComponent<Engine::Camera>()->SetDepth(1.0f);
    Engine::NullRenderer renderer;
    renderer.Render(640, 360);
    EXPECT_EQ(renderer.Stats().cameras, 2);
    EXPECT_EQ(renderer.Stats().drawCalls, 2);
    EXPECT_EQ(renderer.Stats().culled, 2);
    Engine::Image image;
    EXPECT_FALSE(renderer.RenderToImage(image));
}

}  // namespace
