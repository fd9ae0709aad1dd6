/*
 * Builds a small fixed world with known colours and registers it with SceneManager by name.
 * Register only hands over Build, which sets the sky first and then creates the camera, sun,
 * ground, boxes, post, tree and smoke. WorldMaterial makes the surfaces and AddRenderer the
 * objects that show a mesh with them. Sky horizon and fog share kHorizon, so a box lost in the fog
 * merges with the sky behind it. UiTestScene calls Build too and lays its interface over the
 * result, so a change here alters both pictures.
 */
#include "showcase/test_scenes/render_test_scene.h"

#include <memory>
#include <string>

#include "engine/fx/particle_system.h"
#include "engine/fx/particle_textures.h"
#include "engine/render/built_in_shaders.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/math.h"
#include "engine/scene/scene_manager.h"

namespace Engine {

namespace {

// Makes a new material on every call, so objects meant to share one must be given the same
// pointer, as the far boxes are. Near and far fog get the same colour, so distance changes only
// how much of it is mixed in.
std::shared_ptr<Material> WorldMaterial(Color color) {
    auto material = std::make_shared<Material>(BuiltInShaders::World(), "World");
    material->SetColor("_BaseColor", color);
    material->SetColor("_AmbientLight", RenderTestScene::kAmbient);
    material->SetColor("_FogColorNear", RenderTestScene::kHorizon);
    material->SetColor("_FogColorFar", RenderTestScene::kHorizon);
    material->SetFloat("_FogDistance", RenderTestScene::kFogDistance);
    return material;
}

void AddRenderer(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                 glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f), float yaw = 0.0f) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform()->SetLocalPosition(position);
    object->GetTransform()->SetLocalScale(scale);
    object->GetTransform()->SetLocalRotation(Math::Euler(0.0f, yaw, 0.0f));
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMesh(std::move(mesh));
    renderer->SetSharedMaterial(std::move(material));
}

}  // namespace

void RenderTestScene::Register() {
    if (!SceneManager::IsRegistered(kName)) {
        SceneManager::RegisterScene(std::string(kName), &RenderTestScene::Build);
    }
}

void RenderTestScene::Build(Scene&) {
    auto sky = std::make_shared<Material>(BuiltInShaders::Sky(), "Sky");
    sky->SetColor("_TopColor", kSkyTop);
    sky->SetColor("_MiddleColor", kSkyMiddle);
    sky->SetColor("_HorizonColor", kHorizon);
    sky->SetFloat("_MiddlePosition", kSkyMiddlePosition);
    RenderSettings::SetSkybox(sky);

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Camera::kMainCameraTag);
    cameraObject->GetTransform()->SetPosition(kCameraPosition);
    cameraObject->GetTransform()->LookAt(kCameraTarget);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetFieldOfView(60.0f);
    camera->SetNearClipPlane(0.1f);
    camera->SetFarClipPlane(400.0f);

    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform()->SetLocalEulerAngles(kSunAngles);
    sun->AddComponent<Light>()->SetIntensity(1.0f);

    AddRenderer("Ground", MeshFactory::Plane(glm::vec2(600.0f, 600.0f)), WorldMaterial(kGroundColor),
                glm::vec3(0.0f));

    // One shared cube for every box: the material carries the colour.
    auto cube = MeshFactory::Box(glm::vec3(1.0f));
    // The unit cube scaled by 3 and centred at y 1.5 has its underside at y 0, on the ground. If
    // kBoxSize changes, the y of kBoxPosition must stay half of it.
    AddRenderer("Near Box", cube, WorldMaterial(kBoxColor), kBoxPosition, glm::vec3(kBoxSize), 35.0f);
    auto farMaterial = WorldMaterial(Color(0.30f, 0.35f, 0.75f, 1.0f));
    // Farther and farther into the fog, none hiding another; the last is past the fog distance.
    const glm::vec2 places[] = {{-12.0f, 20.0f}, {18.0f, 45.0f}, {-45.0f, 80.0f}, {20.0f, 140.0f}};
    // Measured along the ground, the centres lie about 36, 62, 104 and 155 units from the camera,
    // against a fog distance of 120. The yaw is 0, 20, 40 and 60.
    for (int i = 0; i < 4; ++i) {
        AddRenderer("Far Box", cube, farMaterial, glm::vec3(places[i].x, 3.0f, places[i].y),
                    glm::vec3(4.0f, 6.0f, 4.0f), 20.0f * i);
    }
    auto post = MeshFactory::Cylinder(0.4f, 3.0f, 10, Color(0.9f, 0.8f, 0.4f));
    // Here the mesh carries the colour, so the material is white.
    AddRenderer("Post", post, WorldMaterial(Color::White()), glm::vec3(-4.5f, 1.5f, -2.0f));
    auto cone = MeshFactory::Cone(1.2f, 2.5f, 8, Color(0.2f, 0.6f, 0.3f));
    AddRenderer("Tree", cone, WorldMaterial(Color::White()), glm::vec3(5.0f, 1.25f, -1.0f));

    GameObject* smoke = GameObject::Create("Smoke");
    smoke->GetTransform()->SetLocalPosition(glm::vec3(-4.5f, 3.1f, -2.0f));
    auto* particles = smoke->AddComponent<ParticleSystem>();
    ParticleSettings& settings = particles->Settings();
    // Starts with the plume already developed, so a picture of the first frame has smoke in it. At
    // 10 particles a second living 3 seconds, about 30 are alive at once.
    settings.prewarm = true;
    settings.emissionRate = 10.0f;
    settings.lifetime = 3.0f;
    settings.shape = EmitShape::Sphere;
    settings.radius = 0.4f;
    settings.color = Color(0.9f, 0.9f, 0.9f, 1.0f);
}

}  // namespace Engine
