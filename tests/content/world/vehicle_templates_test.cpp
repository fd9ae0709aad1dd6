// Every asset name of the shipped tables has a vehicle the train can lay out, animate and tap.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/world/ground_pieces.h"
#include "content/world/vehicle_templates.h"
#include "definitions/definitions.h"
#include "engine/anim/clip_player.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "world/ai_train_behaviour.h"
#include "world/ai_train_vehicle_kinds.h"
#include "world/world_segment_behaviour.h"

namespace {

using AI::Trains::AITrainBehaviour;
using AI::Trains::AITrainVehicleBehaviour;

struct Asset {
    std::string path;
    bool locomotive;
    int kind;  // era or cargo material
};

// The largest radius of the turning wheel sets under the vehicle.
float LargestWheel(Engine::GameObject& root) {
    float radius = 0.0f;
    for (Engine::MeshRenderer* renderer : root.GetComponentsInChildren<Engine::MeshRenderer>()) {
        if (renderer->GetGameObject()->Name().rfind("Axle", 0) == 0) {
            radius = std::max(radius, renderer->SharedMesh()->GetBounds().extents.y);
        }
    }
    return radius;
}

TEST(VehicleTemplates, EveryAssetNameOfTheTablesBuildsAVehicleTheTrainCanUse) {
    Engine::Runtime runtime;
    const Game::Model::Definitions definitions;
    Content::World::VehicleTemplates::Register(definitions);

    std::vector<Asset> assets;
    for (const auto& loco : definitions.LocomotiveAssets()) {
        assets.push_back({std::string(AITrainBehaviour::kLocomotivesFolder) + loco.AssetName, true, loco.Era});
    }
    for (const auto& wagon : definitions.WagonAssets()) {
        assets.push_back({std::string(AITrainBehaviour::kWagonsFolder) + wagon.AssetName, false, wagon.Material});
    }
    ASSERT_EQ(definitions.LocomotiveAssets().size(), 124u);
    ASSERT_EQ(definitions.WagonAssets().size(), 63u);
    EXPECT_TRUE(Engine::Resources::Contains(std::string(AITrainBehaviour::kLocomotivesFolder) +
                                            std::string(AITrainBehaviour::kFallbackLocomotive)));

    std::set<std::pair<int, int>> looks;
    for (const Asset& asset : assets) {
        SCOPED_TRACE(asset.path);
        const Engine::Template* vehicleTemplate = Engine::Resources::Load<Engine::Template>(asset.path);
        ASSERT_NE(vehicleTemplate, nullptr);
        Engine::GameObject* root = Engine::Object::Instantiate(*vehicleTemplate, nullptr);
        auto* vehicle = root->GetComponent<AITrainVehicleBehaviour>();
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(root->GetComponent<AI::Trains::AITrainLocomotiveBehaviour>() != nullptr, asset.locomotive);
        EXPECT_GE(vehicle->Length, 9.0f);
        EXPECT_LE(vehicle->Length, 23.0f);

        ASSERT_FALSE(vehicle->AlignedParts.empty());
        for (const AITrainVehicleBehaviour::AlignedPart& part : vehicle->AlignedParts) {
            EXPECT_LE(part.RelPositionFrontWheel, vehicle->Length / 2.0f);
            EXPECT_GE(part.RelPositionRearWheel, -vehicle->Length / 2.0f);
            EXPECT_GE(part.RelPositionPivot, part.RelPositionRearWheel);
            EXPECT_LE(part.RelPositionPivot, part.RelPositionFrontWheel);
            EXPECT_NE(part.GoPivot->GetComponent<Engine::BoxCollider>(), nullptr) << "a tap target on every body";
        }

        // One loop of the wheel animation rolls the largest wheel once round.
        auto* player = root->GetComponent<Engine::ClipPlayer>();
        ASSERT_NE(player, nullptr);
        EXPECT_FALSE(player->PlayAutomatically()) << "the train starts the loop at its own rate";
        const float wheel = LargestWheel(*root);
        ASSERT_GT(wheel, 0.2f);
        EXPECT_NEAR(vehicle->LoopDistance, 2.0f * glm::pi<float>() * wheel, 1e-3f);
        EXPECT_FLOAT_EQ(vehicle->LoopTime, 1.0f);

        if (asset.locomotive) {
            EXPECT_EQ(vehicle->Cargo, nullptr);
            const bool steam = asset.kind != 2 && asset.kind != 3;
            EXPECT_EQ(!vehicle->SmokePins.empty(), steam);
            EXPECT_EQ(!vehicle->SteamPins.empty(), steam);
            EXPECT_EQ(!vehicle->DieselPins.empty(), asset.kind == 2);
            const auto* body = vehicle->MainPivot()->GetComponent<Engine::MeshRenderer>();
            looks.insert({static_cast<int>(std::lround(vehicle->Length * 100.0f)),
                          static_cast<int>(body->SharedMesh()->Positions().size())});
        } else {
            EXPECT_NE(vehicle->Cargo, nullptr) << "every wagon shows its load";
        }
        Engine::Object::Destroy(root);
    }
    // Lengths and shapes vary by model: hardly two locomotives are alike.
    EXPECT_GE(looks.size(), definitions.LocomotiveAssets().size() * 9 / 10);
}

TEST(GroundPieces, EveryKindIsAPieceOfItsLengthWithItsOwnMesh) {
    Engine::Runtime runtime;
    const std::vector<Engine::Template> templates = Content::World::GroundPieces::StripTemplates();
    std::set<std::string> names;
    std::set<const Engine::Mesh*> meshes;
    for (const Engine::Template& piece : templates) {
        Engine::GameObject* root = Engine::Object::Instantiate(piece, nullptr);
        auto* segment = root->GetComponent<Game::Presentation::World::Segments::WorldSegmentBehaviour>();
        ASSERT_NE(segment, nullptr);
        EXPECT_FLOAT_EQ(segment->Length, Content::World::GroundPieces::kPieceLength);
        EXPECT_EQ(root->Name(), piece.Name()) << "pooled pieces are found by name";
        meshes.insert(root->GetComponent<Engine::MeshRenderer>()->SharedMesh().get());
        names.insert(piece.Name());
    }
    EXPECT_GE(names.size(), 12u) << "six kinds in two layouts each";
    EXPECT_EQ(meshes.size(), names.size()) << "one shared mesh per layout, built once";
}

}  // namespace
