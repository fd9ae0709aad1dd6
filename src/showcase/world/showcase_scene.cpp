/*
 * Turns the ordinary game world into a presentation by adding to what WorldScene::Build returns.
 * The train's object gets a looper that works through the ids from LocoIds, and a windmill is hung
 * under the local world. AddWindmill models the mill as two meshes, because the sails must turn
 * while the tower stands still. Register only stores Build; the world is made when the scene is
 * built.
 */
#include "showcase/world/showcase_scene.h"

#include <string>

#include "content/scenes/world_scene.h"
#include "content/world/part_kit.h"
#include "content/world/world_materials.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "world/ai_train_behaviour.h"
#include "world/random_loco_looper.h"
#include "world/simple_rotator.h"

namespace Game::Showcase {

namespace {

using Content::World::Axis;
using Content::World::PartKit;
using Engine::Color;

// The objects share one world material, so their colours have to be in the mesh. Changing that
// material here would recolour the rest of the world too.
Engine::GameObject* Drawn(const char* name, Engine::Transform* parent, std::shared_ptr<Engine::Mesh> mesh) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMesh(std::move(mesh));
    renderer->SetSharedMaterial(Content::World::WorldMaterials::Shared().World);
    return object;
}

// A tower with a cap, and four sails on a hub that the rotator turns about the hub's own axis.
void AddWindmill(Engine::Transform* parent, glm::vec3 at) {
    Engine::MeshBuilder tower("WindmillTower");
    PartKit towerKit(tower);
    // The cylinder spans y 0 to 10 and the cone 10 to 13, so the mill's origin is at its foot.
    towerKit.Cylinder({0.0f, 5.0f, 0.0f}, 2.2f, 10.0f, Axis::Y, Color(0.9f, 0.88f, 0.8f, 1.0f), 8);
    towerKit.Cone({0.0f, 11.5f, 0.0f}, 2.6f, 3.0f, Color(0.45f, 0.28f, 0.2f, 1.0f), 8);
    towerKit.Box({0.0f, 1.2f, -2.1f}, {1.2f, 2.2f, 0.3f}, Color(0.4f, 0.25f, 0.15f, 1.0f));
    Engine::GameObject* mill = Drawn("Windmill", parent, tower.Build());
    mill->GetTransform()->SetLocalPosition(at);
    // Turns the mill's front, local -z with the door and sails, towards the parent's +x.
    mill->GetTransform()->SetLocalEulerAngles({0.0f, -90.0f, 0.0f});

    Engine::MeshBuilder sails("WindmillSails");
    PartKit sailKit(sails);
    sailKit.Cylinder({0.0f, 0.0f, 0.0f}, 0.5f, 0.8f, Axis::Z, Color(0.3f, 0.2f, 0.15f, 1.0f), 6);
    for (int i = 0; i < 4; ++i) {
        // The turn is applied to each box's centre as well as to the box, so the sail swings round
        // the hub instead of spinning in place. For i = 1 the spar's centre (0, 3.6, 0) moves to
        // (-3.6, 0, 0).
        const glm::quat turn = glm::angleAxis(glm::radians(90.0f * static_cast<float>(i)), glm::vec3(0, 0, 1));
        sailKit.Box(turn * glm::vec3(0.0f, 3.6f, 0.0f), {0.25f, 7.0f, 0.15f}, Color(0.4f, 0.28f, 0.18f, 1.0f), turn);
        sailKit.Box(turn * glm::vec3(0.7f, 4.2f, 0.05f), {1.3f, 5.6f, 0.05f}, Color(0.92f, 0.9f, 0.85f, 1.0f), turn);
    }
    Engine::GameObject* hub = Drawn("Sails", mill->GetTransform(), sails.Build());
    // The hub is 0.8 long, so at z -2.6 it reaches back to -2.2, the tower's radius. The spars
    // reach 7.1 from it and pass 2.9 above the foot.
    hub->GetTransform()->SetLocalPosition({0.0f, 10.0f, -2.6f});
    auto* rotator = hub->AddComponent<Game::Presentation::World::SimpleRotator>();
    rotator->Target = hub->GetTransform();
    // Only z may be non-zero: the sails lie in the hub's xy plane, and another axis would tip them
    // into the tower.
    rotator->Eulers = {0.0f, 0.0f, 40.0f};
}

void Build(Engine::Scene&) {
    const Content::WorldScene::Objects world = Content::WorldScene::Build();
    // Without a train there is nothing to loop, so the world stays as built, with no windmill
    // either.
    if (world.train == nullptr) {
        return;
    }
    auto* looper = world.train->GetGameObject()->AddComponent<Game::Presentation::World::RandomLocoLooper>();
    looper->LocoIds = ShowcaseScene::LocoIds();
    looper->WaitTime = 2.0f;
    // Across the line, its sails turning above the wagons; it travels with the train.
    AddWindmill(world.localWorld->GetTransform(), {-26.0f, -0.55f, -34.0f});
}

}  // namespace

const std::vector<int>& ShowcaseScene::LocoIds() {
    // A diesel, an electric, a steam engine, and again, from different builders.
    static const std::vector<int> ids = {5, 10, 21, 29, 38, 46, 53, 60, 14};
    return ids;
}

void ShowcaseScene::Register() {
    if (!Engine::SceneManager::IsRegistered(kName)) {
        Engine::SceneManager::RegisterScene(std::string(kName), &Build);
    }
}

}  // namespace Game::Showcase
