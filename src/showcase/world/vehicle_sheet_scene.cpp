/*
 * Shows a fixed list of vehicles side by side in one picture, each with its own stand, piece of
 * track and camera. Build places the stands far apart along x, loads each vehicle's template and
 * gives the camera one tile of the screen. The stands share a single track mesh, the world
 * material, one sun and the noon look that ApplyNoon writes. The order of Entries decides both the
 * place in the world and the tile. Without a presentation context or game model the scene stays
 * empty.
 */
#include "showcase/world/vehicle_sheet_scene.h"

#include <string>

#include "app/presentation/presentation_context.h"
#include "content/world/part_kit.h"
#include "content/world/vehicle_templates.h"
#include "content/world/world_looks.h"
#include "content/world/world_materials.h"
#include "engine/input/rect.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/math.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "framework/context_behavior.h"
#include "model/i_game_model_context.h"
#include "world/ai_train_behaviour.h"
#include "world/ai_train_vehicle_behaviour.h"

namespace Game::Showcase {

namespace {

// Far enough apart that no camera sees a neighbour.
constexpr float kSpacing = 3000.0f;

// The rails' tops are at y 0, the height the vehicles stand on: -0.07 plus half of 0.14. The
// ground's surface is at -0.55, and the ballast rises from there to -0.15.
std::shared_ptr<Engine::Mesh> TrackPiece() {
    Engine::MeshBuilder builder("SheetTrack");
    Content::World::PartKit kit(builder);
    kit.Box({0.0f, -0.6f, 0.0f}, {60.0f, 0.1f, 60.0f}, Engine::Color(0.34f, 0.48f, 0.22f, 1.0f));
    kit.Box({0.0f, -0.35f, 0.0f}, {4.0f, 0.4f, 30.0f}, Engine::Color(0.45f, 0.42f, 0.38f, 1.0f));
    for (float side : {-0.75f, 0.75f}) {
        kit.Box({side, -0.07f, 0.0f}, {0.1f, 0.14f, 30.0f}, Engine::Color(0.55f, 0.55f, 0.58f, 1.0f));
    }
    return builder.Build();
}

// Writes into the shared world and sky materials, not into copies, so the noon look also reaches
// whatever else uses them until someone sets these values again.
void ApplyNoon(const Content::World::WorldMaterials& materials, Engine::Light& sun) {
    const auto day = Content::World::WorldLooks::Day();
    // Held in a local because noon refers to an element inside it. The index relies on the fourth
    // look in the list being noon.
    const auto& noon = day[3];
    materials.World->SetColor("_AmbientLight", noon.AmbientLight);
    materials.World->SetFloat("_Saturation", noon.Saturation);
    materials.World->SetFloat("_ToneCorrection", noon.ToneCorrection);
    materials.Sky->SetColor("_TopColor", noon.SkyTopColor);
    materials.Sky->SetColor("_MiddleColor", noon.SkyMiddleColor);
    // The sky's horizon takes the far fog colour, so that distance and sky meet without a seam.
    materials.Sky->SetColor("_HorizonColor", noon.FogColorFar);
    materials.Sky->SetFloat("_MiddlePosition", noon.SkyMiddlePosition);
    sun.SetColor(noon.LightColor);
    sun.SetIntensity(noon.LightIntensity);
}

void Build(Engine::Scene&) {
    auto* context = Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext>::Context();
    if (context == nullptr || context->GameModel() == nullptr) {
        return;
    }
    // Has to happen before the loop, which loads the vehicles as templates by path.
    Content::World::VehicleTemplates::Register(context->GameModel()->Definitions());
    const Content::World::WorldMaterials& materials = Content::World::WorldMaterials::Shared();
    Engine::RenderSettings::SetSkybox(materials.Sky);
    Engine::GameObject* sunObject = Engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetLocalEulerAngles({45.0f, -60.0f, 0.0f});
    ApplyNoon(materials, *sunObject->AddComponent<Engine::Light>());

    const std::shared_ptr<Engine::Mesh> track = TrackPiece();
    const auto& entries = VehicleSheetScene::Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const VehicleSheetScene::Entry& entry = entries[i];
        const glm::vec3 place(static_cast<float>(i) * kSpacing, 0.0f, 0.0f);
        Engine::GameObject* stand = Engine::GameObject::Create(std::string(entry.assetName));
        stand->GetTransform()->SetLocalPosition(place);
        auto* ground = Engine::GameObject::Create("Track", stand->GetTransform())->AddComponent<Engine::MeshRenderer>();
        ground->SetSharedMesh(track);
        ground->SetSharedMaterial(materials.World);

        const std::string folder(entry.locomotive ? AI::Trains::AITrainBehaviour::kLocomotivesFolder
                                                  : AI::Trains::AITrainBehaviour::kWagonsFolder);
        // The flag in the entry picks the folder, so a wagon marked as a locomotive would be
        // looked up in the wrong place. When nothing is found, the stand keeps its track and
        // camera and the tile shows an empty line, with no shift of the others.
        const auto* vehicleTemplate = Engine::Resources::Load<Engine::Template>(folder + std::string(entry.assetName));
        // Used for framing when the template or its vehicle component is absent.
        float length = 12.0f;
        if (vehicleTemplate != nullptr) {
            Engine::GameObject* root = Engine::Object::Instantiate(*vehicleTemplate, stand->GetTransform());
            if (auto* vehicle = root->GetComponent<AI::Trains::AITrainVehicleBehaviour>()) {
                length = vehicle->Length;
                // Centred on its stand: the chain's offset is the vehicle's front.
                vehicle->UpdateVehiclesChainTransformation(Engine::Math::kForward, length / 2.0f);
            }
        }

        Engine::GameObject* cameraObject = Engine::GameObject::Create("Camera", stand->GetTransform());
        // Distance grows with length, so long and short vehicles fill their tiles about equally. A
        // length of 12 gives (12.6, 4.64, 6.6), a raised view from the front and side.
        cameraObject->GetTransform()->SetLocalPosition({length * 1.05f, 3.2f + length * 0.12f, length * 0.55f});
        // The target is a world position, unlike the local position above, so the stand's place
        // has to be added.
        cameraObject->GetTransform()->LookAt(place + glm::vec3(0.0f, 1.9f, 0.0f));
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetFieldOfView(32.0f);
        const int column = static_cast<int>(i) % VehicleSheetScene::kColumns;
        const int row = static_cast<int>(i) / VehicleSheetScene::kColumns;
        const float w = 1.0f / VehicleSheetScene::kColumns, h = 1.0f / VehicleSheetScene::kRows;
        // Viewport y counts from the bottom, while row 0 belongs at the top: its tile starts at 1
        // - h. The entries must fit into kColumns * kRows, because the row after the last would
        // start at -h, below the screen.
        camera->SetViewportRect(Engine::Rect(static_cast<float>(column) * w,
                                             1.0f - static_cast<float>(row + 1) * h, w, h));
    }
}

}  // namespace

const std::vector<VehicleSheetScene::Entry>& VehicleSheetScene::Entries() {
    // Names must match the template names in the locomotive or wagon folder. Adding an entry in
    // the middle moves every later one to the next tile and stand.
    static const std::vector<Entry> entries = {
        {"Prussian_P8", true},       {"Aldermoor_A8", true},     {"Tarnwick_T13", true},     {"Cindervale_C18", true},
        {"Aldermoor_AD30", true},    {"Tarnwick_TD50", true},    {"Ironhollow_ID20", true},  {"Stavenport_SD70", true},
        {"Aldermoor_AE20", true},    {"Tarnwick_TE60", true},    {"Brackwater_BE50", true},  {"Log_Bolster_1", false},
        {"Timber_Flat_2", false},    {"Coal_Hopper_1", false},   {"Mineral_Wagon_2", false}, {"Coil_Carrier_1", false},
        {"Girder_Wagon_2", false},   {"Tank_Wagon_1", false},    {"Covered_Van_1", false},   {"Container_Flat_2", false},
    };
    return entries;
}

void VehicleSheetScene::Register() {
    if (!Engine::SceneManager::IsRegistered(kName)) {
        Engine::SceneManager::RegisterScene(std::string(kName), &Build);
    }
}

}  // namespace Game::Showcase
