#include "showcase/bench/bench_scene.h"

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/particle_textures.h"
#include "engine/render/billboard_renderer.h"
#include "engine/render/built_in_shaders.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "showcase/bench/bench_layout.h"
#include "showcase/bench/bench_orbit.h"

namespace Engine {

namespace {

// The smoke's puffs are drawn from the shared random source: seeded, every run draws the same puffs.
constexpr uint64_t kSmokeSeed = 12345;

// The engine's mesh uniforms, plus the depth ahead of the camera for the fog: clip w is exactly that
// for a perspective projection, and it interpolates linearly across a triangle.
constexpr const char* kLitFogVertex = R"(#version 300 es
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
uniform mat4 u_Model;
uniform mat4 u_ViewProjection;
uniform mat3 u_NormalMatrix;
out vec3 v_Normal;
out vec4 v_Color;
out float v_Depth;
void main() {
    v_Normal = u_NormalMatrix * a_Normal;
    v_Color = a_Color;
    gl_Position = u_ViewProjection * (u_Model * vec4(a_Position, 1.0));
    v_Depth = gl_Position.w;
}
)";

constexpr const char* kLitFogFragment = R"(#version 300 es
precision highp float;
in vec3 v_Normal;
in vec4 v_Color;
in float v_Depth;
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec4 _BaseColor;
uniform vec4 _AmbientLight;
uniform vec4 _FogColor;
uniform float _FogStart;
uniform float _FogEnd;
out vec4 o_Color;
void main() {
    vec4 albedo = v_Color * _BaseColor;
    float diffuse = max(dot(normalize(v_Normal), -u_LightDirection), 0.0);
    vec3 color = albedo.rgb * (_AmbientLight.rgb + u_LightColor * diffuse);
    float fog = clamp((v_Depth - _FogStart) / max(_FogEnd - _FogStart, 0.001), 0.0, 1.0);
    o_Color = vec4(mix(color, _FogColor.rgb, fog), albedo.a);
}
)";

std::shared_ptr<const Shader> MakeLitFogShader() {
    auto colour = [](const char* name, Color c) {
        return ShaderProperty{name, ShaderPropertyType::Color, glm::vec4(c.r, c.g, c.b, c.a)};
    };
    auto number = [](const char* name, float value) {
        return ShaderProperty{name, ShaderPropertyType::Float, glm::vec4(value, 0.0f, 0.0f, 0.0f)};
    };
    return std::make_shared<Shader>("Dozeline/BenchLitFog",
                                    std::vector<ShaderProperty>{
                                        colour("_BaseColor", Color::White()),
                                        colour("_AmbientLight", BenchScene::kAmbient),
                                        colour("_FogColor", BenchScene::kHorizon),
                                        number("_FogStart", BenchScene::kFogStart),
                                        number("_FogEnd", BenchScene::kFogEnd),
                                    },
                                    kLitFogVertex, kLitFogFragment);
}

std::shared_ptr<Material> LitMaterial(Color color) {
    auto material = std::make_shared<Material>(BenchScene::LitFogShader(), "BenchLit");
    material->SetColor("_BaseColor", color);
    return material;
}

void AddRenderer(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                 glm::vec3 position, glm::vec3 scale) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform()->SetLocalPosition(position);
    object->GetTransform()->SetLocalScale(scale);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMesh(std::move(mesh));
    renderer->SetSharedMaterial(std::move(material));
}

Color Halfway(Color a, Color b) {
    return Color((a.r + b.r) * 0.5f, (a.g + b.g) * 0.5f, (a.b + b.b) * 0.5f, 1.0f);
}

void AddSky() {
    // The built-in gradient has a middle stop: halfway up, at the halfway colour, it makes one even
    // sweep from the horizon to the top.
    auto sky = std::make_shared<Material>(BuiltInShaders::Sky(), "BenchSky");
    sky->SetColor("_TopColor", BenchScene::kSkyTop);
    sky->SetColor("_MiddleColor", Halfway(BenchScene::kSkyTop, BenchScene::kHorizon));
    sky->SetColor("_HorizonColor", BenchScene::kHorizon);
    sky->SetFloat("_MiddlePosition", 0.5f);
    RenderSettings::SetSkybox(sky);
}

void AddCamera() {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag(Camera::kMainCameraTag);
    object->AddComponent<BenchOrbit>();
    auto* camera = object->AddComponent<Camera>();
    camera->SetFieldOfView(BenchScene::kFieldOfView);
    camera->SetNearClipPlane(BenchScene::kNear);
    camera->SetFarClipPlane(BenchScene::kFar);
}

void AddSun() {
    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform()->SetLocalEulerAngles(BenchScene::kSunAngles);
    auto* light = sun->AddComponent<Light>();
    light->SetColor(Color::White());
    light->SetIntensity(1.0f);
}

// Every setting written out, so that a change of the engine's defaults does not change the work.
void AddSmoke(glm::vec3 place, const std::shared_ptr<Material>& material) {
    GameObject* smoke = GameObject::Create("Smoke");
    smoke->GetTransform()->SetLocalPosition(place);
    smoke->AddComponent<BillboardRenderer>()->SetSharedMaterial(material);
    ParticleSettings& settings = smoke->AddComponent<ParticleSystem>()->Settings();
    settings.looping = true;
    // Full from the first frame: 10 a second living 3 s keeps 30 alive.
    settings.prewarm = true;
    settings.playOnAwake = true;
    settings.emissionRate = 10.0f;
    settings.lifetime = 3.0f;
    // Prewarming runs one cycle: longer than a life, so the plume starts in its steady state.
    settings.duration = 5.0f;
    settings.maxParticles = 60;
    settings.shape = EmitShape::Sphere;
    settings.radius = 0.4f;
    settings.startSpeed = 1.6f;
    settings.speedSpread = 0.2f;
    settings.spreadAngle = 10.0f;
    settings.acceleration = glm::vec3(0.0f, 0.2f, 0.0f);
    settings.startSize = 0.5f;
    settings.endSize = 2.0f;
    settings.color = Color(0.9f, 0.9f, 0.9f, 1.0f);
    settings.fadeIn = 0.15f;
    settings.maxAlpha = 0.8f;
}

}  // namespace

std::shared_ptr<const Shader> BenchScene::LitFogShader() {
    static const std::shared_ptr<const Shader> shader = MakeLitFogShader();
    return shader;
}

void BenchScene::Register() {
    if (!SceneManager::IsRegistered(kName)) {
        SceneManager::RegisterScene(std::string(kName), &BenchScene::Build);
    }
}

void BenchScene::Build(Scene&) {
    Runtime::Current().Random().Seed(kSmokeSeed);
    AddSky();
    AddCamera();
    AddSun();

    AddRenderer("Ground", MeshFactory::Plane(kGroundSize), LitMaterial(kGroundColor), glm::vec3(0.0f),
                glm::vec3(1.0f));
    // One shared unit cube with face normals; each box has its own material for its colour.
    auto cube = MeshFactory::Box(glm::vec3(1.0f));
    for (const BenchBox& box : BenchLayout(kBoxCount)) {
        AddRenderer("Box", cube, LitMaterial(box.color), box.position, box.scale);
    }

    // One material for both plumes: the 64 x 64 soft disc, alpha blended.
    const std::shared_ptr<Material> puff = ParticleTextures::SoftDiscMaterial();
    for (const glm::vec3& place : kSmokePlaces) {
        AddSmoke(place, puff);
    }
}

}  // namespace Engine
