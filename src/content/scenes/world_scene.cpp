/*
 * Builds the game world's object tree and wires its components together. Everything hangs from one
 * world root: the distant scenery directly, and the train, ground strip, camera, grass and sun
 * under a local-world object, so that these keep their places relative to each other when it
 * moves. A single shared set of materials feeds the renderers, the grass and the look variations.
 * The build needs a game model and stops before creating anything when there is none. The train
 * and camera come before the grass, which takes pointers to both.
 */
#include "content/scenes/world_scene.h"

#include <memory>
#include <string>

#include "app/presentation/presentation_context.h"
#include "content/assets/generated_assets.h"
#include "content/audio/audio_clip_names.h"
#include "content/world/ground_pieces.h"
#include "content/world/smoke_templates.h"
#include "content/world/vehicle_templates.h"
#include "content/world/world_looks.h"
#include "content/world/world_materials.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/physics/physics_raycaster.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/transform.h"
#include "engine/ui/event_system.h"
#include "framework/context_behavior.h"
#include "framework/log.h"
#include "model/i_game_model_context.h"
#include "world/ai_train_behaviour.h"
#include "world/doze_material_config.h"
#include "world/local_world_behaviour.h"
#include "world/parallax_grass_behaviour.h"
#include "world/world_segments_behaviour.h"
#include "world/world_variations_behaviour.h"

namespace Content {

namespace {

using Game::Presentation::PresentationContext;

// Used twice: as the local world's radius and as the base of the mountain ring, so changing it
// moves the mountains along with the track.
constexpr float kCircleRadius = 1000.0f;
// The ground strip keeps this much behind the train and fills this far ahead of it: the camera looks
// back along the train, so the far view lies behind it.
constexpr float kStripBehind = 360.0f;
constexpr float kStripAhead = 160.0f;
// The plain's size is derived from this as well: 5000 * 0.8 = 4000, so a change here also resizes
// the ground.
constexpr float kFarPlane = 5000.0f;

// A null parent puts the object at the top level of the scene, as for the world root and the event
// system.
Engine::GameObject* Child(std::string_view name, Engine::GameObject* parent) {
    return Engine::GameObject::Create(std::string(name), parent != nullptr ? parent->GetTransform() : nullptr);
}

// Resources hold a shared pointer to the clip, and Load returns the address of that pointer. A
// failed load therefore gives an empty clip instead of a null dereference, and the caller stores
// it as it is.
std::shared_ptr<const Engine::AudioClip> Clip(std::string_view name) {
    const std::string path = std::string(GeneratedAssets::kAudioClipsFolder) + "/" + std::string(name);
    auto* clip = Engine::Resources::Load<std::shared_ptr<const Engine::AudioClip>>(path);
    return clip != nullptr ? *clip : nullptr;
}

// Parented to the world root and not to the local world, so the scenery does not travel with the
// train.
void AddScenery(Engine::GameObject* root, const World::WorldMaterials& materials) {
    auto drawn = [root](std::string_view name, std::shared_ptr<Engine::Mesh> mesh, std::shared_ptr<Engine::Material> material) {
        auto* renderer = Child(name, root)->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMesh(std::move(mesh));
        renderer->SetSharedMaterial(std::move(material));
    };
    drawn("Plain", World::GroundPieces::Plain(kFarPlane * 0.8f), materials.World);
    // With a radius of 1000 the two distances come to 2400 and 3300, both inside the far plane of
    // 5000.
    drawn("Mountains", World::GroundPieces::Mountains(kCircleRadius + 1400.0f, kCircleRadius + 2300.0f), materials.Mountains);
}

// Sets up smoke, ride sounds and horns for steam, diesel and electric alike, whichever locomotive
// is in use; no vehicles are added here.
AI::Trains::AITrainBehaviour* AddTrain(Engine::GameObject* localWorld) {
    auto* train = Child(WorldScene::kTrain, localWorld)->AddComponent<AI::Trains::AITrainBehaviour>();
    train->SteamLocoSmokeTemplate = World::SmokeTemplates::SteamSmoke();
    train->SteamLocoSteamTemplate = World::SmokeTemplates::SteamSteam();
    train->DieselLocoSmokeTemplate = World::SmokeTemplates::DieselSmoke();
    train->SoundSteam = Clip(ClipNames::kRideSteam);
    train->SoundDiesel = Clip(ClipNames::kRideDiesel);
    train->SoundElectric = Clip(ClipNames::kRideElectric);
    train->HornSteam = Clip(ClipNames::kHornSteam);
    train->HornDiesel = Clip(ClipNames::kHornDiesel);
    train->HornElectric = Clip(ClipNames::kHornElectric);
    return train;
}

// The pose set here is only a first one: WorldCamera::Attach overwrites position and rotation on
// the camera it is given. The listener shares the object, so sound is heard from the viewpoint.
Engine::Camera* AddCamera(Engine::GameObject* localWorld) {
    Engine::GameObject* object = Child(WorldScene::kCamera, localWorld);
    object->SetTag(Engine::Camera::kMainCameraTag);
    object->GetTransform()->SetLocalPosition({24.0f, 5.5f, 6.0f});
    object->GetTransform()->LookAt({0.0f, 2.5f, -17.0f});
    auto* camera = object->AddComponent<Engine::Camera>();
    camera->SetFieldOfView(WorldScene::kCameraFieldOfView);
    camera->SetNearClipPlane(0.5f);
    camera->SetFarClipPlane(kFarPlane);
    object->AddComponent<Engine::AudioListener>();
    object->AddComponent<Engine::PhysicsRaycaster>();
    return camera;
}

}  // namespace

// Callers must be ready for an empty result, which is what they get when the presentation context
// or its game model is absent.
WorldScene::Objects WorldScene::Build() {
    PresentationContext* context = Corvane::Common::ContextBehavior<PresentationContext>::Context();
    if (context == nullptr || context->GameModel() == nullptr) {
        Corvane::Common::Log::Error("No game model: the world is left out of the scene", "WorldScene");
        return {};
    }
    // StartScreenBehaviour::Awake makes the same call, so this can be a repeat within one run.
    World::VehicleTemplates::Register(context->GameModel()->Definitions());
    const World::WorldMaterials& materials = World::WorldMaterials::Shared();
    // The same sky material is handed to the variations below, so the skybox and the component
    // that varies the look refer to one object.
    Engine::RenderSettings::SetSkybox(materials.Sky);

    Engine::GameObject* root = Child(kWorldRoot, nullptr);
    AddScenery(root, materials);

    Engine::GameObject* localWorldObject = Child(kLocalWorld, root);
    auto* localWorld = localWorldObject->AddComponent<Game::Presentation::World::LocalWorldBehaviour>();
    localWorld->Radius = kCircleRadius;
    // Must be set before the grass is wired, since its anchor is read back from this field.
    localWorld->Train = AddTrain(localWorldObject);

    auto* strip = Child(kGroundStrip, localWorldObject)->AddComponent<Game::Presentation::World::Segments::WorldSegmentsBehaviour>();
    strip->WorldSegmentTemplates = World::GroundPieces::StripTemplates();
    strip->WorldLength = kStripBehind;
    strip->SpawnAheadDistance = kStripAhead;
    localWorld->Segments.push_back(strip);

    Engine::Camera* camera = AddCamera(localWorldObject);

    auto* grass = Child("Grass", localWorldObject)->AddComponent<Game::Presentation::Rendering::ParallaxGrassBehaviour>();
    grass->GrassAnchor = localWorld->Train->GetTransform();
    grass->GrassMaterial = materials.World;
    grass->MainCamera = camera;

    // The sun travels with the train, so the side the player looks at keeps its light all round the circle.
    Engine::GameObject* sunObject = Child(kSun, localWorldObject);
    // Local angles: the sun is tilted 50 degrees and turned -55 relative to the local world, not
    // to the fixed scenery.
    sunObject->GetTransform()->SetLocalEulerAngles({50.0f, -55.0f, 0.0f});
    auto* sun = sunObject->AddComponent<Engine::Light>();

    auto* config = Child("WorldMaterialConfig", root)->AddComponent<Game::Presentation::Rendering::Doze_Material_Config>();
    // Only the ground and mountain materials go through the config; sky and smoke are given to the
    // variations directly.
    config->Materials = {materials.World, materials.Mountains};

    auto* variations = Child(kVariations, root)->AddComponent<Game::Presentation::World::WorldVariationsBehaviour>();
    variations->Variations = World::WorldLooks::Day();
    variations->MountainsFogDistance = World::WorldLooks::kMountainsFogDistance;
    variations->MountainsMaterial = materials.Mountains;
    variations->MaterialConfig = config;
    variations->WorldDirectionalLight = sun;
    variations->SkyMaterial = materials.Sky;
    variations->SmokeMaterial = materials.Smoke;

    // An event system that already exists is kept, so building the world does not add a second
    // one. A new one stands outside the world root.
    if (Engine::UI::EventSystem::Current() == nullptr) {
        Child("EventSystem", nullptr)->AddComponent<Engine::UI::EventSystem>();
    }
    return Objects{root, localWorldObject, localWorld->Train, camera};
}

}  // namespace Content
