#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "cluster_fixtures.h"

#include "engine/input/screen.h"
#include "engine/render/billboard_renderer.h"
#include "engine/render/built_in_shaders.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/mesh_clusters.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/game_object.h"
#include "engine/scene/math.h"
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

// Whether a triangle may show: no side of the view has all three corners beyond it.
bool MayShow(const glm::mat4& clip, const glm::vec3 (&corners)[3]) {
    glm::vec4 c[3];
    for (int k = 0; k < 3; ++k) {
        c[k] = clip * glm::vec4(corners[k], 1.0f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        bool allLow = true, allHigh = true;
        for (const glm::vec4& p : c) {
            allLow = allLow && p[axis] < -p.w;
            allHigh = allHigh && p[axis] > p.w;
        }
        if (allLow || allHigh) {
            return false;
        }
    }
    return true;
}

struct Coverage {
    int drawn = 0;       // triangles handed to the GPU
    int mayShow = 0;     // triangles in the view and facing the camera, one by one
    int missed = 0;      // of those, not drawn
    int draws = 0;
    bool overlap = false;
    bool inOrder = true;  // the draws go through the index list from its start to its end
};

// What a view may draw beyond the triangles in it: about a chunk on its edges.
constexpr int kEdgeSlack = 5 * Engine::MeshClusterLayout::kTrianglesPerCluster / 4;

Coverage CoverageOf(const Engine::DrawList& list, const Engine::MeshRenderer& renderer) {
    const Engine::Mesh& mesh = *renderer.SharedMesh();
    const bool backsCulled = renderer.SharedMaterial()->GetShader().State().cull == Engine::CullMode::Back;
    const std::vector<uint32_t> indices = mesh.DrawIndices();
    std::vector<int> times(indices.size() / 3, 0);
    Coverage coverage;
    int last = -1;
    for (const Engine::DrawItem& item : list.Opaque()) {
        if (item.mesh != &mesh) {
            continue;
        }
        coverage.inOrder = coverage.inOrder && item.firstIndex > last;
        last = item.firstIndex;
        ++coverage.draws;
        coverage.drawn += item.indexCount / 3;
        for (int i = item.firstIndex; i < item.firstIndex + item.indexCount; i += 3) {
            coverage.overlap = coverage.overlap || ++times[static_cast<std::size_t>(i / 3)] > 1;
        }
    }
    const glm::mat4 toWorld = renderer.GetTransform()->LocalToWorldMatrix();
    for (std::size_t t = 0; t < times.size(); ++t) {
        glm::vec3 corners[3];
        for (int k = 0; k < 3; ++k) {
            corners[k] = glm::vec3(toWorld * glm::vec4(mesh.Positions()[indices[t * 3 + k]], 1.0f));
        }
        // Clockwise seen from the front: a face turned away is culled by the GPU when backs are.
        const glm::vec3 front = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
        const bool facing = !backsCulled || glm::dot(front, list.CameraPosition() - corners[0]) > 0.0f;
        if (facing && MayShow(list.ViewProjection(), corners)) {
            ++coverage.mayShow;
            coverage.missed += times[t] == 0 ? 1 : 0;
        }
    }
    return coverage;
}

// Opaque and drawn from both sides: only the view decides what is drawn.
std::shared_ptr<Engine::Material> TwoSided() {
    Engine::ShaderRenderState state;
    state.cull = Engine::CullMode::Off;
    return std::make_shared<Engine::Material>(std::make_shared<Engine::Shader>("TwoSided", std::vector<Engine::ShaderProperty>{},
                                                                               "", "", state));
}

TEST_F(DrawListTest, ALargeMeshIsDrawnOnlyWhereItIsInViewWithoutLeavingOutAnyTriangleThatMayShow) {
    // The strip is turned, stretched and moved, so its clusters' boxes have to follow it out of its
    // own space; the cameras stand where the strip's own points say.
    GameObject* object = GameObject::Create("Strip");
    object->GetTransform()->SetPosition({30.0f, -2.0f, 50.0f});
    object->GetTransform()->SetRotation(Engine::Math::Euler(0.0f, 35.0f, 0.0f));
    object->GetTransform()->SetLocalScale({1.5f, 1.0f, 0.75f});
    auto* strip = object->AddComponent<Engine::MeshRenderer>();
    strip->SetSharedMesh(ClusterFixtures::Strip());
    const int total = strip->SharedMesh()->TriangleCount();
    const int chunks = (total + Engine::MeshClusterLayout::kTrianglesPerCluster - 1) / Engine::MeshClusterLayout::kTrianglesPerCluster;
    const glm::mat4 toWorld = object->GetTransform()->LocalToWorldMatrix();
    auto world = [&](glm::vec3 p) { return glm::vec3(toWorld * glm::vec4(p, 1.0f)); };
    camera->SetFarClipPlane(1000.0f);
    // Small things over the strip: with them the list is long enough for its sort to shuffle draws
    // it has no order for, and a mesh's runs must still go in the order of its index list.
    for (int i = 0; i < 30; ++i) {
        Box(world({-190.0f + 13.0f * static_cast<float>(i), 6.0f, 0.0f}));
    }

    const struct {
        std::string name;
        glm::vec3 eye, target;
        // Drawn from both sides: at most this many draws.
        int mostDraws;
    } cases[] = {
        {"over one end, looking down", {190, 25, 0}, {185, 0, 6}, 2},
        {"low over one end, looking along it", {-205, 3, 0}, {200, 0, 0}, 2},
        {"close beside the middle, looking across", {0, 2, -10}, {10, 0, 10}, 2},
        {"far off the side, seeing it all", {0, 150, -500}, {0, 0, 0}, 1},
        {"beyond one end, looking away", {-230, 5, 0}, {-400, 5, 0}, 0},
        {"from below, looking up at it", {0, -30, -60}, {0, 0, 0}, 2},
    };
    const std::shared_ptr<Engine::Material> twoSided = TwoSided();
    for (const auto& material : {twoSided, opaque}) {
        strip->SetSharedMaterial(material);
        const bool backsCulled = material == opaque;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name + (backsCulled ? ", backs culled" : ", drawn from both sides"));
            camera->GetTransform()->SetPosition(world(c.eye));
            camera->GetTransform()->LookAt(world(c.target));
            Engine::DrawList list;
            list.Build(*camera);
            const Coverage coverage = CoverageOf(list, *strip);
            EXPECT_EQ(coverage.missed, 0) << "of " << coverage.mayShow << " that may show";
            EXPECT_FALSE(coverage.overlap);
            EXPECT_TRUE(coverage.inOrder);
            int boxes = 0;
            for (const Engine::DrawItem& item : list.Opaque()) {
                boxes += item.mesh == cube.get() ? item.indexCount / 3 : 0;
            }
            EXPECT_EQ(list.TriangleCount(), coverage.drawn + boxes);
            // Little more than what may show: the clusters along the view's edges.
            EXPECT_LE(coverage.drawn, coverage.mayShow + kEdgeSlack);
            if (!backsCulled) {
                EXPECT_LE(coverage.draws, c.mostDraws);
                if (c.mostDraws == 1) {
                    EXPECT_EQ(coverage.drawn, total) << "wholly in view: one draw of all of it";
                }
            } else {
                // The faces a camera sees of a chunk are one run (mostly going on into the next).
                EXPECT_LE(coverage.draws, chunks + 1);
            }
        }
    }

    // Drawn whole before (all 1,440 triangles for a view of about a hundred).
    strip->SetSharedMaterial(opaque);
    camera->GetTransform()->SetPosition(world(cases[0].eye));
    camera->GetTransform()->LookAt(world(cases[0].target));
    Engine::DrawList overOneEnd;
    overOneEnd.Build(*camera);
    EXPECT_LE(CoverageOf(overOneEnd, *strip).drawn, total / 8);

    // From below, every face that shows is an underside: the tops are left out although in view.
    camera->GetTransform()->SetPosition(world(cases[5].eye));
    camera->GetTransform()->LookAt(world(cases[5].target));
    Engine::DrawList fromBelow;
    fromBelow.Build(*camera);
    EXPECT_LE(CoverageOf(fromBelow, *strip).drawn, total / 2);

    // Without cluster culling the same views draw it whole.
    Engine::DrawList whole;
    whole.SetClusterCulling(false);
    whole.Build(*camera);
    EXPECT_EQ(CoverageOf(whole, *strip).drawn, total);
}

TEST_F(DrawListTest, ACameraInsideARingDrawsTheArcItSeesAndNothingThatMayShowIsLeftOut) {
    auto* ring = GameObject::Create("Ring")->AddComponent<Engine::MeshRenderer>();
    ring->SetSharedMesh(ClusterFixtures::Ring());
    camera->SetFarClipPlane(5000.0f);
    camera->SetFieldOfView(50.0f);
    const std::shared_ptr<Engine::Material> twoSided = TwoSided();
    for (const auto& material : {twoSided, opaque}) {
        ring->SetSharedMaterial(material);
        const bool backsCulled = material == opaque;
        // Off the middle like the game's camera, looking out in many directions (across the wrap of
        // the circle's angle too: +x is where it starts and ends).
        for (int degrees = 0; degrees < 360; degrees += 45) {
            SCOPED_TRACE(std::to_string(degrees) + (backsCulled ? ", backs culled" : ", drawn from both sides"));
            const float turn = glm::radians(static_cast<float>(degrees));
            camera->GetTransform()->SetPosition({600.0f, 20.0f, 300.0f});
            camera->GetTransform()->LookAt({600.0f + 100.0f * std::cos(turn), 30.0f, 300.0f + 100.0f * std::sin(turn)});
            Engine::DrawList list;
            list.Build(*camera);
            const Coverage coverage = CoverageOf(list, *ring);
            EXPECT_EQ(coverage.missed, 0) << "of " << coverage.mayShow << " that may show";
            EXPECT_GT(coverage.mayShow, 0);
            EXPECT_LE(coverage.drawn, coverage.mayShow + kEdgeSlack);
            EXPECT_LT(coverage.drawn, ring->SharedMesh()->TriangleCount() / 2);
            if (!backsCulled) {
                // One arc, in two where it crosses the circle's start, and a break where a sector's
                // faces of one way lie outside the view's edge.
                EXPECT_LE(coverage.draws, 3);
            }
        }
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
