/*
 * Makes three particle effect templates, each pairing a name with a shared world material and a
 * function that fills in the particle settings. Nothing is created until a template is
 * instantiated: Effect's callback then makes the object, adds the renderer and the particle
 * system, and tunes it. Both smoke effects draw with the same material, so a change to it shows in
 * both.
 */
#include "content/world/smoke_templates.h"

#include <memory>
#include <string>

#include "content/world/world_materials.h"
#include "engine/fx/particle_system.h"
#include "engine/render/billboard_renderer.h"
#include "engine/scene/game_object.h"

namespace Content::World {

namespace {

// The callback keeps the bare name pointer, not a copy, so the name must outlive the template; the
// callers pass string literals. The material is asked for at each instantiation, so making a
// template does not touch WorldMaterials.
Engine::Template Effect(const char* name, std::shared_ptr<Engine::Material> (*material)(), void (*configure)(Engine::ParticleSettings&)) {
    return Engine::Template(name, [name, material, configure](Engine::Transform* parent) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent);
        object->AddComponent<Engine::BillboardRenderer>()->SetSharedMaterial(material());
        configure(object->AddComponent<Engine::ParticleSystem>()->Settings());
        return object;
    });
}

std::shared_ptr<Engine::Material> SmokeMaterial() {
    return WorldMaterials::Shared().Smoke;
}

std::shared_ptr<Engine::Material> SteamMaterial() {
    return WorldMaterials::Shared().Steam;
}

void Smoke(Engine::ParticleSettings& s) {
    s.looping = true;
    s.prewarm = true;
    s.playOnAwake = true;
    s.duration = 4.0f;
    s.emissionRate = 14.0f;
    s.lifetime = 3.5f;
    // 14 a second living 3.5 seconds each means about 49 alive at once; a higher rate or a longer
    // life needs a higher limit.
    s.maxParticles = 60;
    s.shape = Engine::EmitShape::Sphere;
    s.radius = 0.25f;
    s.startSpeed = 3.0f;
    s.speedSpread = 0.6f;
    s.spreadAngle = 12.0f;
    s.acceleration = glm::vec3(0.0f, 0.3f, 0.0f);
    s.startSize = 1.0f;
    s.endSize = 6.0f;
    s.fadeIn = 0.08f;
    s.maxAlpha = 0.9f;
}

void Steam(Engine::ParticleSettings& s) {
    s.looping = true;
    s.prewarm = true;
    s.playOnAwake = true;
    s.duration = 2.0f;
    s.emissionRate = 5.0f;
    s.lifetime = 1.0f;
    // About 5 are alive at once (5 a second for 1 second), half the limit.
    s.maxParticles = 10;
    s.shape = Engine::EmitShape::Sphere;
    s.radius = 0.15f;
    s.startSpeed = 0.8f;
    s.speedSpread = 0.3f;
    s.spreadAngle = 50.0f;
    s.acceleration = glm::vec3(0.0f, 0.6f, 0.0f);
    s.startSize = 0.4f;
    s.endSize = 1.6f;
    s.fadeIn = 0.1f;
    s.maxAlpha = 0.6f;
}

void Exhaust(Engine::ParticleSettings& s) {
    s.looping = true;
    s.prewarm = true;
    s.playOnAwake = true;
    s.duration = 3.0f;
    s.emissionRate = 6.0f;
    s.lifetime = 2.0f;
    // 6 a second for 2 seconds keeps about 12 alive, under the limit.
    s.maxParticles = 16;
    s.shape = Engine::EmitShape::Point;
    s.startSpeed = 2.5f;
    s.speedSpread = 0.4f;
    s.spreadAngle = 8.0f;
    s.acceleration = glm::vec3(0.0f, 0.2f, 0.0f);
    s.startSize = 0.3f;
    s.endSize = 2.2f;
    // The grey is set on the particles because the material is shared with the chimney smoke.
    s.color = Engine::Color(0.35f, 0.35f, 0.38f, 1.0f);
    s.fadeIn = 0.1f;
    s.maxAlpha = 0.45f;
}

}  // namespace

Engine::Template SmokeTemplates::SteamSmoke() {
    static const char* const kName = "SteamLocoSmoke";
    return Effect(kName, &SmokeMaterial, &Smoke);
}

Engine::Template SmokeTemplates::SteamSteam() {
    return Effect("SteamLocoSteam", &SteamMaterial, &Steam);
}

Engine::Template SmokeTemplates::DieselSmoke() {
    return Effect("DieselLocoSmoke", &SmokeMaterial, &Exhaust);
}

}  // namespace Content::World
