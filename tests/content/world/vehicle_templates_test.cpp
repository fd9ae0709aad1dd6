// Every asset name of the shipped tables has a vehicle the train can lay out, animate and tap, and a
// thumbnail of it for the screens.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <glm/gtc/constants.hpp>
#include <limits>
#include <set>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "content/world/ground_pieces.h"
#include "content/world/vehicle_templates.h"
#include "content/world/vehicle_thumbnails.h"
#include "definitions/definitions.h"
#include "engine/anim/clip_player.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/life_cycle.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "engine/sprite/sprite_atlas.h"
#include "support/offscreen_gl.h"
#include "world/ai_train_behaviour.h"
#include "world/ai_train_vehicle_kinds.h"
#include "world/world_segment_behaviour.h"

namespace {

using AI::Trains::AITrainBehaviour;
using AI::Trains::AITrainVehicleBehaviour;

// One row of the shipped tables. The path is the key the template is loaded by, and its last part,
// after the final slash, is the name of the thumbnail.
struct Asset {
    std::string path;
    bool locomotive;
    int kind;  // era or cargo material
};

// The largest radius of the turning wheel sets under the vehicle.
float LargestWheel(Engine::GameObject& root) {
    // Extents are half sizes, so the height extent of an upright wheel is its radius. The result
    // stays 0 when no renderer's object has a name starting with "Axle", which the caller rules
    // out before using it.
    float radius = 0.0f;
    for (Engine::MeshRenderer* renderer : root.GetComponentsInChildren<Engine::MeshRenderer>()) {
        if (renderer->GetGameObject()->Name().rfind("Axle", 0) == 0) {
            radius = std::max(radius, renderer->SharedMesh()->GetBounds().extents.y);
        }
    }
    return radius;
}

// The transform and all below it.
std::vector<Engine::Transform*> AllUnder(Engine::Transform* top) {
    // The list is its own queue: children are appended while the loop walks it, so parents come
    // before their children. It goes by index because push_back may move the storage and would
    // invalidate an iterator.
    std::vector<Engine::Transform*> all{top};
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (int c = 0; c < all[i]->ChildCount(); ++c) {
            all.push_back(all[i]->GetChild(c));
        }
    }
    return all;
}

// What one thumbnail's cell holds. The digest stands in for the whole picture, so that pictures
// can be compared through a set of numbers.
struct Coverage {
    float drawn = 0.0f;       // share of the cell's pixels the vehicle covers
    int edgeAlpha = 0;        // the most opaque pixel on the cell's outer ring
    uint64_t digest = 14695981039346656037ull;
};

// Walks only the sprite's own rectangle inside the atlas. The pixels must be those of the sprite's
// texture, four bytes each with alpha last, because offsets are worked out from that texture's
// width.
Coverage Measure(const Engine::Sprite& sprite, const std::vector<uint8_t>& pixels) {
    Coverage c;
    int opaque = 0;
    const Engine::SpriteRect& r = sprite.Rect;
    for (int y = r.Y; y < r.Y + r.Height; ++y) {
        for (int x = r.X; x < r.X + r.Width; ++x) {
            // The row step is the width of the atlas, not of the cell: in an atlas 1000 pixels
            // wide, x = 3, y = 2 is pixel 2003 and starts at byte 8012.
            const std::size_t at = (static_cast<std::size_t>(y) * sprite.Texture->Width + x) * 4;
            const uint8_t alpha = pixels[at + 3];
            opaque += alpha > 128 ? 1 : 0;
            // True on the first and last row and column of the cell, so edgeAlpha ends as the
            // strongest alpha on that one-pixel ring.
            if (x == r.X || y == r.Y || x == r.X + r.Width - 1 || y == r.Y + r.Height - 1) {
                c.edgeAlpha = std::max<int>(c.edgeAlpha, alpha);
            }
            for (int k = 0; k < 4; ++k) {
                // The multiplication after each byte makes the order count, so the same bytes in
                // other places give another digest. Overflow simply wraps, as the type is
                // unsigned.
                c.digest = (c.digest ^ pixels[at + k]) * 1099511628211ull;
            }
        }
    }
    c.drawn = static_cast<float>(opaque) / static_cast<float>(r.Width * r.Height);
    return c;
}

TEST(VehicleTemplates, EveryAssetNameOfTheTablesBuildsAVehicleTheTrainCanUseAndHasItsThumbnail) {
    // Declared first so that they are destroyed last: the atlas and the runtime below go before
    // the renderer, and the renderer before its window.
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::GlRenderer> renderer;
    // An empty answer means GL is ready. Otherwise it holds the reason, the thumbnail checks are
    // passed over and the reason is reported at the end.
    const std::string noGl = OpenOffscreenGl(64, 64, window, renderer);
    Engine::Runtime runtime;
    const Game::Model::Definitions definitions;
    // Has to come before the loads below, which look the vehicles up by their asset path.
    Content::World::VehicleTemplates::Register(definitions);

    // Drawn afresh: the cache file is this run's own.
    const std::filesystem::path cache =
        std::filesystem::temp_directory_path() / ("dozeline-thumbnails-" + std::to_string(::getpid()) + ".bin");
    // A file left by an earlier process with the same id would otherwise stand in the way of the
    // Drawn outcome expected below.
    std::filesystem::remove(cache);
    std::shared_ptr<const Engine::SpriteAtlas> thumbnails;
    if (noGl.empty()) {
        Content::World::VehicleThumbnails maker(definitions, renderer.get(), cache);
        EXPECT_EQ(maker.MakeAll(), Content::World::VehicleThumbnails::Outcome::Drawn);
        // The atlas is shared, so it outlives the maker, which ends with this block.
        thumbnails = maker.Atlas();
        ASSERT_NE(thumbnails, nullptr);
    }
    std::filesystem::remove(cache);
    std::set<uint64_t> pictures;
    std::vector<uint8_t> thumbnailPixels;  // read once: every thumbnail lives in the same atlas

    std::vector<Asset> assets;
    for (const auto& loco : definitions.LocomotiveAssets()) {
        assets.push_back({std::string(AITrainBehaviour::kLocomotivesFolder) + loco.AssetName, true, loco.Era});
    }
    for (const auto& wagon : definitions.WagonAssets()) {
        assets.push_back({std::string(AITrainBehaviour::kWagonsFolder) + wagon.AssetName, false, wagon.Material});
    }
    // Exact counts, so that a table that loads short or empty cannot pass by giving the loop less
    // to check. Together they make 187 assets.
    ASSERT_EQ(definitions.LocomotiveAssets().size(), 124u);
    ASSERT_EQ(definitions.WagonAssets().size(), 63u);
    EXPECT_TRUE(Engine::Resources::Contains(std::string(AITrainBehaviour::kLocomotivesFolder) +
                                            std::string(AITrainBehaviour::kFallbackLocomotive)));

    // Pairs of length in hundredths and number of body vertices, one for each locomotive. Equal
    // pairs fall together, so the size of the set tells how many locomotives differ.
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
            // Positions are measured from the vehicle's middle, with the front positive: at a
            // length of 20 they must keep the order -10 <= rear <= pivot <= front <= 10.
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
        // Catches the 0 that LargestWheel returns when it finds no wheels; the next check would
        // then compare against a distance of 0.
        ASSERT_GT(wheel, 0.2f);
        // The distance is the wheel's circumference: a radius of 0.5 gives about 3.142 units for a
        // loop. Any other value would make the wheels slip against the track.
        EXPECT_NEAR(vehicle->LoopDistance, 2.0f * glm::pi<float>() * wheel, 1e-3f);
        EXPECT_FLOAT_EQ(vehicle->LoopTime, 1.0f);

        // Running gear with a far detail: near up to a distance, far from exactly there on, never both
        // and never neither; the far one lighter and standing where the near one does; and the switch
        // well beyond the closest the game's camera comes to the train (some fifteen units).
        int farDetails = 0;
        for (Engine::Transform* t : AllUnder(root->GetTransform())) {
            const std::vector<Engine::MeshRenderer*> drawn = t->GetGameObject()->GetComponents<Engine::MeshRenderer>();
            // An object with two renderers has a near and a far detail, in that order. One with
            // fewer has nothing to switch and is passed over.
            if (drawn.size() < 2) {
                continue;
            }
            ++farDetails;
            ASSERT_EQ(drawn.size(), 2u) << t->GetGameObject()->Name();
            const Engine::MeshRenderer& near = *drawn[0];
            const Engine::MeshRenderer& far = *drawn[1];
            EXPECT_EQ(near.DrawDistanceMin(), 0.0f);
            EXPECT_EQ(near.DrawDistanceMax(), far.DrawDistanceMin());
            EXPECT_EQ(far.DrawDistanceMax(), std::numeric_limits<float>::infinity());
            EXPECT_GE(far.DrawDistanceMin(), 30.0f);
            EXPECT_LT(far.SharedMesh()->TriangleCount(), near.SharedMesh()->TriangleCount());
            const Engine::Bounds& a = near.SharedMesh()->GetBounds();
            const Engine::Bounds& b = far.SharedMesh()->GetBounds();
            // Centre and half size are compared on each axis, so the switch to the lighter mesh
            // neither moves the part nor changes its size by more than a few hundredths.
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(a.center[axis], b.center[axis], 0.05f) << t->GetGameObject()->Name();
                EXPECT_NEAR(a.extents[axis], b.extents[axis], 0.05f) << t->GetGameObject()->Name();
            }
        }
        EXPECT_GT(farDetails, 0) << "wheels and bogies are lighter from afar";

        if (asset.locomotive) {
            EXPECT_EQ(vehicle->Cargo, nullptr);
            // Eras 2 and 3 are the ones without steam: 2 must have diesel pins, and 3 has none of
            // the three sorts.
            const bool steam = asset.kind != 2 && asset.kind != 3;
            EXPECT_EQ(!vehicle->SmokePins.empty(), steam);
            EXPECT_EQ(!vehicle->SteamPins.empty(), steam);
            EXPECT_EQ(!vehicle->DieselPins.empty(), asset.kind == 2);
            const auto* body = vehicle->MainPivot()->GetComponent<Engine::MeshRenderer>();
            // Rounding to whole hundredths keeps tiny float differences from counting as another
            // look: a length of 18.5 is stored as 1850.
            looks.insert({static_cast<int>(std::lround(vehicle->Length * 100.0f)),
                          static_cast<int>(body->SharedMesh()->Positions().size())});
        } else {
            EXPECT_NE(vehicle->Cargo, nullptr) << "every wagon shows its load";
        }
        Engine::Object::Destroy(root);

        if (thumbnails != nullptr) {
            // Drops the folder, since the atlas knows its sprites by the bare asset name.
            const std::string name = asset.path.substr(asset.path.rfind('/') + 1);
            const Engine::Sprite* thumbnail = thumbnails->GetSprite(name);
            ASSERT_NE(thumbnail, nullptr) << "a thumbnail under the asset name";
            // An empty vector means not read yet. The size is asserted right after the read
            // because Measure indexes the pixels without a check.
            if (thumbnailPixels.empty()) {
                thumbnailPixels = thumbnail->Texture->ReadPixels();
                ASSERT_EQ(thumbnailPixels.size(), thumbnail->Texture->ByteSize()) << "every pixel can be read";
            }
            const Coverage c = Measure(*thumbnail, thumbnailPixels);
            // The whole vehicle, framed: it fills a fair share of the picture and nothing of it is cut
            // off at the edges, which stay transparent for the card behind.
            EXPECT_GT(c.drawn, 0.15f);
            // The upper limit catches a vehicle that overfills its cell or a background that was
            // drawn opaque.
            EXPECT_LT(c.drawn, 0.80f);
            EXPECT_LT(c.edgeAlpha, 40);
            pictures.insert(c.digest);
        }
    }
    // Lengths and shapes vary by model: hardly two locomotives are alike.
    EXPECT_GE(looks.size(), definitions.LocomotiveAssets().size() * 9 / 10);
    // The skip returns from the test, so it stands after the loop: without GL the vehicles
    // themselves have still been checked in full.
    if (thumbnails == nullptr) {
        GTEST_SKIP() << "the templates are checked; the thumbnails need GL: " << noGl;
    }
    EXPECT_NE(thumbnails->GetSprite(AITrainBehaviour::kFallbackLocomotive), nullptr);
    // Every model's picture is its own.
    EXPECT_EQ(pictures.size(), assets.size());
}

// What a vehicle copy draws, held weakly.
std::vector<std::weak_ptr<Engine::Mesh>> MeshesOf(Engine::GameObject& root) {
    // The pointers have to be weak: shared ones would keep the meshes alive themselves, and
    // AllGone could then not tell whether anybody else still does.
    std::vector<std::weak_ptr<Engine::Mesh>> meshes;
    for (Engine::MeshRenderer* renderer : root.GetComponentsInChildren<Engine::MeshRenderer>()) {
        meshes.push_back(renderer->SharedMesh());
    }
    return meshes;
}

// Also true for an empty list, so a caller that expects the meshes to be gone must first make sure
// that there were some.
bool AllGone(const std::vector<std::weak_ptr<Engine::Mesh>>& meshes) {
    return std::all_of(meshes.begin(), meshes.end(), [](const auto& mesh) { return mesh.expired(); });
}

// Goes through three copies of one template: one built inside a one-off scope, one built outside
// it, and one made in a new scope after that. Weak pointers show after each copy is destroyed
// whether its meshes went with it.
TEST(VehicleTemplates, AOneOffBuildLetsItsMeshesGoWithItsCopyAndAVehicleBuiltBeforeIsShared) {
    Engine::Runtime runtime;
    const Game::Model::Definitions definitions;
    const auto entries = Content::World::VehicleThumbnails::Entries(definitions);
    ASSERT_GE(entries.size(), 2u);
    const auto& a = entries[0];
    const Engine::Template vehicle = Content::World::VehicleTemplates::Make(a.name, a.locomotive, a.eraOrMaterial);
    // Destroy alone leaves the object waiting for its turn. Running the due destroys at once lets
    // go of the copy's meshes before the next check looks at them.
    auto destroyNow = [&](Engine::GameObject* object) {
        Engine::Object::Destroy(object);
        runtime.Life().RunDueDestroys();
    };

    std::vector<std::weak_ptr<Engine::Mesh>> oneOff;
    {
        // The scope works through its lifetime, so it needs a name and the braces around it: it
        // has to cover the moment the copy is made.
        const Content::World::VehicleTemplates::OneOffBuilds scope;
        Engine::GameObject* copy = Engine::Object::Instantiate(vehicle);
        oneOff = MeshesOf(*copy);
        ASSERT_FALSE(oneOff.empty());
        EXPECT_FALSE(AllGone(oneOff));
        destroyNow(copy);
    }
    // The template itself is still alive here, so expired meshes show that it did not hold on to
    // them.
    EXPECT_TRUE(AllGone(oneOff)) << "the template kept a one-off build";

    // Outside the scope the first copy builds for all later ones, and a one-off copy then shares it.
    Engine::GameObject* kept = Engine::Object::Instantiate(vehicle);
    // Also the reference for the last part, which compares the meshes of a later copy with these
    // one by one.
    const auto keptMeshes = MeshesOf(*kept);
    ASSERT_EQ(keptMeshes.size(), oneOff.size()) << "a one-off copy has the same parts";
    destroyNow(kept);
    // The copy that drew them is destroyed, so whatever still holds them is kept outside it.
    EXPECT_FALSE(AllGone(keptMeshes)) << "kept for the next copy";
    {
        const Content::World::VehicleTemplates::OneOffBuilds scope;
        Engine::GameObject* copy = Engine::Object::Instantiate(vehicle);
        const auto shared = MeshesOf(*copy);
        // Asserted because the loop below uses one index for both lists.
        ASSERT_EQ(shared.size(), keptMeshes.size());
        for (std::size_t i = 0; i < shared.size(); ++i) {
            // Compares the objects themselves, not their contents: an equal mesh built a second
            // time would fail. The copy is still alive here, so its own pointers have not expired.
            EXPECT_EQ(shared[i].lock(), keptMeshes[i].lock()) << "part " << i;
        }
        destroyNow(copy);
    }
    // The end of a one-off scope must not take away meshes that were built before it.
    EXPECT_FALSE(AllGone(keptMeshes));
}

// Looks at direct children only and returns the first match, or nullptr. Callers need that limit:
// a part beyond the line hangs under the near root and another under the far object, both with the
// same name.
Engine::Transform* ChildNamed(Engine::Transform* parent, std::string_view name) {
    for (int i = 0; i < parent->ChildCount(); ++i) {
        if (parent->GetChild(i)->GetGameObject()->Name() == name) {
            return parent->GetChild(i);
        }
    }
    return nullptr;
}

TEST(GroundPieces, EveryKindIsAPieceOfItsLengthWithItsOwnMesh) {
    Engine::Runtime runtime;
    const std::vector<Engine::Template> templates = Content::World::GroundPieces::StripTemplates();
    std::set<std::string> names;
    std::set<const Engine::Mesh*> meshes;
    // Gathered over all the pieces and checked after the loop, so that the tests for optional
    // parts cannot pass merely because no piece had one.
    int beyondParts = 0;
    bool sawRiverBanks = false;
    for (const Engine::Template& piece : templates) {
        Engine::GameObject* root = Engine::Object::Instantiate(piece, nullptr);
        auto* segment = root->GetComponent<Game::Presentation::World::Segments::WorldSegmentBehaviour>();
        ASSERT_NE(segment, nullptr);
        EXPECT_FLOAT_EQ(segment->Length, Content::World::GroundPieces::kPieceLength);
        EXPECT_EQ(root->Name(), piece.Name()) << "pooled pieces are found by name";
        auto* near = root->GetComponent<Engine::MeshRenderer>();
        ASSERT_NE(near, nullptr);
        // Addresses can stand for meshes because the copies are not destroyed inside the loop: a
        // freed mesh's address could be used again and make two look like one.
        meshes.insert(near->SharedMesh().get());
        names.insert(piece.Name());

        // Far away the same piece without its small things: never both drawn, never neither.
        Engine::Transform* farObject = ChildNamed(root->GetTransform(), Content::World::GroundPieces::kFarName);
        ASSERT_NE(farObject, nullptr);
        auto* far = farObject->GetGameObject()->GetComponent<Engine::MeshRenderer>();
        ASSERT_NE(far, nullptr);
        EXPECT_EQ(near->DrawDistanceMin(), 0.0f);
        EXPECT_EQ(near->DrawDistanceMax(), far->DrawDistanceMin());
        EXPECT_EQ(far->DrawDistanceMax(), std::numeric_limits<float>::infinity());
        EXPECT_EQ(farObject->Position(), root->GetTransform()->Position()) << "both measure from one point";
        // What lies beyond the camera's side is a mesh of its own under each detail, switching with it
        // and measured from the same point; all of it wholly beyond that line.
        std::vector<glm::vec3> nearPositions = near->SharedMesh()->Positions();
        // Copies, because the corners of the split-off part are added to them below. Near and far
        // are then compared as whole pieces, wherever the line divides them.
        std::vector<glm::vec3> farPositions = far->SharedMesh()->Positions();
        int nearTriangles = near->SharedMesh()->TriangleCount(), farTriangles = far->SharedMesh()->TriangleCount();
        // Runs once for the near detail and once for the far. The tuples carry pointers to the
        // positions and counts, so what the body adds reaches the variables above and not a copy.
        for (auto [owner, renderer, positions, triangles] :
             {std::tuple(root->GetTransform(), near, &nearPositions, &nearTriangles), std::tuple(farObject, far, &farPositions, &farTriangles)}) {
            Engine::Transform* beyondObject = ChildNamed(owner, Content::World::GroundPieces::kBeyondName);
            // The part is optional: a detail with nothing beyond the line has no such child.
            if (beyondObject == nullptr) {
                continue;
            }
            ++beyondParts;
            auto* beyond = beyondObject->GetGameObject()->GetComponent<Engine::MeshRenderer>();
            ASSERT_NE(beyond, nullptr);
            EXPECT_EQ(beyond->DrawDistanceMin(), renderer->DrawDistanceMin());
            EXPECT_EQ(beyond->DrawDistanceMax(), renderer->DrawDistanceMax());
            EXPECT_EQ(beyondObject->Position(), root->GetTransform()->Position());
            for (const glm::vec3& p : beyond->SharedMesh()->Positions()) {
                ASSERT_GE(p.x, Content::World::GroundPieces::kBeyondX) << piece.Name();
            }
            positions->insert(positions->end(), beyond->SharedMesh()->Positions().begin(), beyond->SharedMesh()->Positions().end());
            *triangles += beyond->SharedMesh()->TriangleCount();
        }
        EXPECT_LT(farTriangles, nearTriangles) << "far is lighter";
        // The ground's ends: open at the piece's own ends, where the next piece's ground meets them,
        // closed where the ground stops inside the piece (a river's banks), where they are seen.
        for (const Engine::MeshRenderer* detail : {near, far}) {
            // Counted for each detail by itself, so that a bank closed only in the near mesh would
            // be noticed in the far one.
            int bankEnds = 0;
            const auto& p = detail->SharedMesh()->Positions();
            const auto& idx = detail->SharedMesh()->Indices();
            for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
                const glm::vec3 a = p[idx[t]], b = p[idx[t + 1]], c = p[idx[t + 2]];
                const glm::vec3 facing = glm::normalize(glm::cross(b - a, c - a));
                // Picks the triangles that close the ground: they face along the track, reach the
                // piece's outer edge sideways and have their first corner close to ground height.
                // The faces of houses or stones further in fail the width test.
                const bool groundEnd = std::abs(facing.z) > 0.99f && std::max({std::abs(a.x), std::abs(b.x), std::abs(c.x)}) >=
                                                                         Content::World::GroundPieces::kHalfWidth - 0.01f &&
                                       std::abs(a.y - Content::World::GroundPieces::kGroundHeight) < 0.12f;
                if (!groundEnd) {
                    continue;
                }
                // One corner is enough, as a triangle that faces along z has nearly the same z at
                // all three.
                const float z = a.z;
                EXPECT_TRUE(z > 0.01f && z < Content::World::GroundPieces::kPieceLength - 0.01f)
                    << piece.Name() << ": the ground's end at the piece's end z = " << z << " is drawn";
                // A bank's end looks out over the river, away from its own ground.
                EXPECT_EQ(facing.z > 0.0f, z < Content::World::GroundPieces::kPieceLength / 2.0f) << piece.Name();
                ++bankEnds;
            }
            // Compares only the start of the name, so each layout of the bridge counts.
            if (piece.Name().rfind("Bridge", 0) == 0) {
                EXPECT_EQ(bankEnds, 4) << piece.Name() << ": both banks' ends, two triangles each";
                sawRiverBanks = true;
            } else {
                EXPECT_EQ(bankEnds, 0) << piece.Name();
            }
        }
        // Trees, houses, fields and big stones stand where the near piece has them: all but the
        // track's bed (which stands in for its sleepers) is found in the near mesh.
        std::set<std::tuple<int, int, int>> nearCorners;
        // Corners are rounded to whole hundredths so that they can be looked up exactly: x = 1.234
        // becomes 123. Comparing the floats themselves would fail on the smallest difference.
        for (const glm::vec3& p : nearPositions) {
            nearCorners.insert({static_cast<int>(std::lround(p.x * 100)), static_cast<int>(std::lround(p.y * 100)),
                                static_cast<int>(std::lround(p.z * 100))});
        }
        std::size_t missing = 0;
        for (const glm::vec3& p : farPositions) {
            // A low, narrow box around the middle of the track. Far corners inside it are excused,
            // as the near mesh need not have them.
            const bool bed = std::abs(p.x) <= 1.31f && p.y > -0.24f && p.y < -0.10f;
            // The condition covers everything before the question mark: a corner adds 0 when it
            // lies in the bed or is found among the near ones, and 1 otherwise.
            missing += bed || nearCorners.count({static_cast<int>(std::lround(p.x * 100)),
                                                 static_cast<int>(std::lround(p.y * 100)),
                                                 static_cast<int>(std::lround(p.z * 100))}) != 0
                           ? 0
                           : 1;
        }
        EXPECT_EQ(missing, 0u);
    }
    EXPECT_GE(names.size(), 12u) << "six kinds in two layouts each";
    EXPECT_TRUE(sawRiverBanks) << "the bridge's piece was among them";
    // Fewer meshes than names would mean that two layouts share one; more would mean that one
    // layout was built twice.
    EXPECT_EQ(meshes.size(), names.size()) << "one shared mesh per layout, built once";
    EXPECT_GT(beyondParts, 0) << "trees, stones and fields beyond the camera's side are split off";
}

}  // namespace
