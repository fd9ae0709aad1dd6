/*
 * Turns vehicle blueprints into object trees with wheels, bodies, pins, a tap collider and a
 * looping wheel animation. Register walks the asset tables and stores one template per name; the
 * heavy work waits until a template is instantiated, when Build makes the blueprint and its wheel
 * clip and normally keeps both for later copies. The clip finds its targets by object path, so the
 * names given in Build and AddAxles must match those WheelClip writes.
 */
#include "content/world/vehicle_templates.h"

#include <limits>
#include <memory>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "content/world/vehicle_blueprint.h"
#include "content/world/vehicle_parts.h"
#include "content/world/world_materials.h"
#include "definitions/definitions.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/clip_player.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/transform.h"
#include "world/ai_train_behaviour.h"
#include "world/ai_train_vehicle_kinds.h"

namespace Content::World {

namespace {

using AI::Trains::AITrainVehicleBehaviour;

// Neither 2 (diesel) nor 3 (electric), so LocomotiveBlueprint makes a steam engine.
constexpr int kFallbackEra = 1;

// The blueprint of one asset, built on first use: a game start registers all 187 names, while a
// train shows a handful.
struct LazyBlueprint {
    std::string name;
    bool locomotive = false;
    // The era for a locomotive, the cargo material for a wagon; the flag above decides which.
    int eraOrMaterial = 0;
    // Null until a build outside any OneOffBuilds scope. The clip is stored together with it, so
    // Build tests only this one.
    std::shared_ptr<const VehicleBlueprint> built;
    std::shared_ptr<const Engine::AnimationClip> clip;
};

// With a far mesh, the object carries two renderers: the mesh near, the far one from farFrom on.
Engine::GameObject* Drawn(const std::string& name, Engine::Transform* parent, const std::shared_ptr<Engine::Mesh>& mesh,
                          const std::shared_ptr<Engine::Mesh>& far = nullptr, float farFrom = 0.0f) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    // Without a mesh the object is still made, empty: a wheel set with no frame must still hold
    // its axles.
    if (mesh != nullptr) {
        auto* renderer = object->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMesh(mesh);
        renderer->SetSharedMaterial(WorldMaterials::Shared().World);
        if (far != nullptr) {
            renderer->SetDrawDistance(0.0f, farFrom);
            auto* farRenderer = object->AddComponent<Engine::MeshRenderer>();
            farRenderer->SetSharedMesh(far);
            farRenderer->SetSharedMaterial(WorldMaterials::Shared().World);
            farRenderer->SetDrawDistance(farFrom, std::numeric_limits<float>::infinity());
        }
    }
    return object;
}

// For example PartName(0, "Front") gives "Part0Front". Build names the objects with it and
// WheelClip writes its paths with it, so both change together.
std::string PartName(std::size_t index, const char* role) {
    return "Part" + std::to_string(index) + role;
}

// One turn of every axle per loop: an axle of radius r turns loopDistance / (2 pi r) times, a whole
// number for every model (small wheels are half the size of the drivers), so the loop has no seam.
Engine::ClipCurve Spin(std::string path, float turns) {
    Engine::ClipCurve curve{std::move(path), Engine::ClipProperty::LocalEulerAngles, {}};
    constexpr int kSteps = 8;
    // Nine keys, both ends included. With turns = 2 they lie 90 degrees apart, from 0 to 720, and
    // the last pose equals the first. The angles keep growing instead of wrapping at 360, so no
    // step between keys runs backwards.
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        curve.keys.push_back({t, glm::vec3(360.0f * turns * t, 0.0f, 0.0f)});
    }
    return curve;
}

std::shared_ptr<const Engine::AnimationClip> WheelClip(const VehicleBlueprint& blueprint) {
    std::vector<Engine::ClipCurve> curves;
    // loopDistance is one turn of the largest wheel, so this gives back that wheel's radius: 3.14
    // gives about 0.5.
    const float largest = blueprint.loopDistance / (2.0f * glm::pi<float>());
    for (std::size_t p = 0; p < blueprint.parts.size(); ++p) {
        const PartBlueprint& part = blueprint.parts[p];
        // Rounded so that the wheels end the loop as they began it: a largest radius of 0.9 over a
        // bogie radius of 0.46 gives 1.96, played as 2 turns.
        const float bogieTurns = std::round(largest / part.bogieAxles.radius);
        for (const char* end : {"Front", "Rear"}) {
            for (std::size_t a = 0; a < part.bogieAxles.z.size(); ++a) {
                curves.push_back(Spin(PartName(p, end) + "/Axle" + std::to_string(a), bogieTurns));
            }
        }
        // Body axles turn once per loop, which matches the ground covered when they are the
        // largest wheels.
        for (std::size_t a = 0; a < part.bodyAxles.z.size(); ++a) {
            curves.push_back(Spin(PartName(p, "Body") + "/Axle" + std::to_string(a), 1.0f));
        }
        if (part.rods != nullptr) {
            // The rods ride round on the cranks: a circle of the crank's radius, in step with the drivers.
            Engine::ClipCurve rods{PartName(p, "Body") + "/Rods", Engine::ClipProperty::LocalPosition, {}};
            constexpr int kSteps = 12;
            for (int i = 0; i <= kSteps; ++i) {
                const float angle = 2.0f * glm::pi<float>() * static_cast<float>(i) / kSteps;
                // This is the point (0, 0, crank) turned about the axle's centre, which lies one
                // radius above the rail. At the start it is level with the axle and one crank
                // ahead; a quarter turn later it is one crank below. The rods shift without
                // rotating, so they stay level.
                rods.keys.push_back({static_cast<float>(i) / kSteps,
                                     glm::vec3(0.0f, part.bodyAxles.radius - part.crank * std::sin(angle),
                                               part.crank * std::cos(angle))});
            }
            curves.push_back(std::move(rods));
        }
    }
    return std::make_shared<const Engine::AnimationClip>("Wheels", 1.0f, std::move(curves));
}

void AddAxles(const AxleRow& row, Engine::Transform* holder) {
    for (std::size_t a = 0; a < row.z.size(); ++a) {
        // Each row changes detail at its own distance: a radius of 0.5 switches at 50 units.
        Engine::GameObject* axle = Drawn("Axle" + std::to_string(a), holder, row.mesh, row.farMesh, FarDetailDistance(row.radius));
        // The mesh is centred on its axle, so lifting it by the radius rests the wheel on the
        // holder's y = 0.
        axle->GetTransform()->SetLocalPosition({0.0f, row.radius, row.z[a]});
    }
}

Engine::GameObject* Pin(const char* name, Engine::Transform* parent, glm::vec3 at) {
    Engine::GameObject* pin = Engine::GameObject::Create(name, parent);
    pin->GetTransform()->SetLocalPosition(at);
    return pin;
}

// How many VehicleTemplates::OneOffBuilds are alive.
int oneOffScopes = 0;

// Makes one copy of the vehicle under parent. The blueprint and the clip are taken from the lazy
// record if it has them, else built here; the tree is then put together from them the same way in
// either case.
Engine::GameObject* Build(LazyBlueprint& lazy, Engine::Transform* parent) {
    std::shared_ptr<const VehicleBlueprint> built = lazy.built;
    std::shared_ptr<const Engine::AnimationClip> clip = lazy.clip;
    if (built == nullptr) {
        built = std::make_shared<const VehicleBlueprint>(lazy.locomotive ? LocomotiveBlueprint(lazy.name, lazy.eraOrMaterial)
                                                                         : WagonBlueprint(lazy.name, lazy.eraOrMaterial));
        clip = WheelClip(*built);
        // Inside a OneOffBuilds scope the record stays empty, so the next copy builds again.
        if (oneOffScopes == 0) {
            lazy.built = built;
            lazy.clip = clip;
        }
    }
    // The copy's renderers and clip player hold what it draws and plays; a one-off build is freed
    // with the copy.
    const VehicleBlueprint& blueprint = *built;

    Engine::GameObject* root = Engine::GameObject::Create(lazy.name, parent);
    // The two behaviours are different types; casting one branch to their base gives the
    // conditional a common type.
    AITrainVehicleBehaviour* vehicle =
        blueprint.locomotive ? static_cast<AITrainVehicleBehaviour*>(root->AddComponent<AI::Trains::AITrainLocomotiveBehaviour>())
                             : root->AddComponent<AI::Trains::AITrainWagonBehaviour>();
    vehicle->Length = blueprint.length;
    vehicle->LoopDistance = blueprint.loopDistance;
    // Together with LoopDistance this tells the vehicle how much ground one play of the clip
    // stands for.
    vehicle->LoopTime = clip->Length();

    for (std::size_t p = 0; p < blueprint.parts.size(); ++p) {
        const PartBlueprint& part = blueprint.parts[p];
        AITrainVehicleBehaviour::AlignedPart aligned;
        // The frame uses the same distance as the axles it holds, so both change detail together.
        const float farFrom = FarDetailDistance(part.bogieAxles.radius);
        aligned.GoFrontWheel = Drawn(PartName(p, "Front"), root->GetTransform(), part.bogieFrame, part.farBogieFrame, farFrom);
        aligned.GoRearWheel = Drawn(PartName(p, "Rear"), root->GetTransform(), part.bogieFrame, part.farBogieFrame, farFrom);
        aligned.GoPivot = Drawn(PartName(p, "Body"), root->GetTransform(), part.body);
        // The front, rear and pivot objects get no position here; the vehicle receives their
        // places along the track as numbers instead.
        aligned.RelPositionFrontWheel = part.front;
        aligned.RelPositionRearWheel = part.rear;
        aligned.RelPositionPivot = part.pivot;
        AddAxles(part.bogieAxles, aligned.GoFrontWheel->GetTransform());
        AddAxles(part.bogieAxles, aligned.GoRearWheel->GetTransform());
        AddAxles(part.bodyAxles, aligned.GoPivot->GetTransform());
        if (part.rods != nullptr) {
            // The same place as the clip's first rods key, so the rods do not jump when the loop
            // starts.
            Drawn("Rods", aligned.GoPivot->GetTransform(), part.rods)
                ->GetTransform()
                ->SetLocalPosition({0.0f, part.bodyAxles.radius, part.crank});
        }
        auto* collider = aligned.GoPivot->AddComponent<Engine::BoxCollider>();
        collider->SetCenter(part.colliderCenter);
        collider->SetSize(part.colliderSize);
        vehicle->AlignedParts.push_back(aligned);
    }
    // Cargo and pins hang on the first part's body, so a blueprint must have at least one part.
    Engine::Transform* mainPivot = vehicle->AlignedParts.front().GoPivot->GetTransform();
    if (blueprint.cargo != nullptr) {
        vehicle->Cargo = Drawn("Cargo", mainPivot, blueprint.cargo);
    }
    for (const glm::vec3& at : blueprint.smokePins) {
        vehicle->SmokePins.push_back(Pin("SmokePin", mainPivot, at));
    }
    for (const glm::vec3& at : blueprint.steamPins) {
        vehicle->SteamPins.push_back(Pin("SteamPin", mainPivot, at));
    }
    for (const glm::vec3& at : blueprint.dieselPins) {
        vehicle->DieselPins.push_back(Pin("DieselPin", mainPivot, at));
    }

    auto* player = root->AddComponent<Engine::ClipPlayer>();
    // The train starts the loop and sets its rate from the speed.
    player->SetPlayAutomatically(false);
    // The clip's paths, such as "Part0Front/Axle1", start below the root, so the player must sit
    // on the root itself.
    player->AddClip(clip);
    return root;
}

void RegisterOnce(std::string_view folder, const std::string& name, bool locomotive, int eraOrMaterial) {
    std::string path = std::string(folder) + name;
    // Tables may leave a name empty or repeat it. The first registration of a path stands, and one
    // already held by the engine is not replaced.
    if (name.empty() || Engine::Resources::Contains(path)) {
        return;
    }
    Engine::Resources::Register(std::move(path), VehicleTemplates::Make(name, locomotive, eraOrMaterial));
}

}  // namespace

// A count and not a flag, so scopes may nest: blueprints are kept again only when the last one
// ends.
VehicleTemplates::OneOffBuilds::OneOffBuilds() { ++oneOffScopes; }

VehicleTemplates::OneOffBuilds::~OneOffBuilds() { --oneOffScopes; }

Engine::Template VehicleTemplates::Make(std::string name, bool locomotive, int eraOrMaterial) {
    auto lazy = std::make_shared<LazyBlueprint>();
    // Copied here because the name itself is moved into the template below.
    lazy->name = name;
    lazy->locomotive = locomotive;
    lazy->eraOrMaterial = eraOrMaterial;
    // Shared by the template's copies: the meshes are built once, whichever copy builds first.
    return Engine::Template(std::move(name), [lazy](Engine::Transform* parent) { return Build(*lazy, parent); });
}

void VehicleTemplates::Register(const Game::Model::Definitions& definitions) {
    using AI::Trains::AITrainBehaviour;
    for (const auto& loco : definitions.LocomotiveAssets()) {
        RegisterOnce(AITrainBehaviour::kLocomotivesFolder, loco.AssetName, true, loco.Era);
    }
    // Registered after the table's locomotives, so if the table lists this name too, the table's
    // era wins.
    RegisterOnce(AITrainBehaviour::kLocomotivesFolder, std::string(AITrainBehaviour::kFallbackLocomotive), true, kFallbackEra);
    for (const auto& wagon : definitions.WagonAssets()) {
        RegisterOnce(AITrainBehaviour::kWagonsFolder, wagon.AssetName, false, wagon.Material);
    }
}

}  // namespace Content::World
