// The local world's speed from the model, its easing, its run around the circle, and the ground
// strips that scroll and recycle their pieces.
#include "world/local_world_behaviour.h"

#include <gtest/gtest.h>

#include "engine/scene/math.h"
#include "engine/scene/object.h"
#include "world/ai_train_behaviour.h"
#include "world/world_segment_behaviour.h"
#include "world/world_segments_behaviour.h"
#include "world_fixture.h"

namespace {

using Game::Presentation::World::LocalWorldBehaviour;
using Game::Presentation::World::Segments::WorldSegmentBehaviour;
using Game::Presentation::World::Segments::WorldSegmentsBehaviour;

// Drives the local world and the ground strips with chosen speeds and frame counts and compares
// angles, positions and pool contents with worked numbers. In the first half the model's speed
// stat, boost and durability set a target in degrees a second, which the world eases towards and
// passes on to the train as it runs around a circle of radius 1000. In the second half a strip
// lays pieces up to a head position, moves them towards negative z and pools those left far
// behind. Durability has to be set before the frame whose speed is checked, since it decides
// between running and standing.
class LocalWorldTest : public WorldFixture {
protected:
    // The world and a train beside it; nothing is started until a frame runs.
    LocalWorldBehaviour* AddWorld() {
        // The locomotive a train falls back to when the model's own asset isn't registered, so the
        // train can be built without registering the one a new game starts with.
        RegisterVehicle({"Prussian_P8", 14.0f, 5.0f, -5.0f, 0.0f, true});
        train = Engine::GameObject::Create("Train")->AddComponent<AI::Trains::AITrainBehaviour>();
        auto* world = Engine::GameObject::Create("LocalWorld")->AddComponent<LocalWorldBehaviour>();
        world->Train = train;
        return world;
    }
    // Clears the locomotive's stats, reads the speed that remains and adds the difference as a
    // single stat. If 40 remained, asking for 100 would add 60. It changes the model's own
    // locomotive, so a later call replaces the earlier value instead of adding to it.
    void SetSpeedStat(int speed) {
        // The stat comes from the level's record plus the locomotive: pin the locomotive so the sum is `speed`.
        Train().TrainData().Locomotive->Stats.clear();
        const int base = Train().Speed();
        Train().TrainData().Locomotive->Stats.push_back({Game::Model::StatType::Speed, speed - base});
        ASSERT_EQ(Train().Speed(), speed);
    }

    AI::Trains::AITrainBehaviour* train = nullptr;
};

// The target is the stat divided by 100, doubled by the navigator and then capped at 5. A stat of
// 300 with the boost gives 3 x 2 = 6, cut to 5; 800 without it gives 8, also cut to 5; 200 with it
// gives 4, under the cap.
TEST_F(LocalWorldTest, TheTargetSpeedFollowsTheStatTheNavigatorAndTheCap) {
    struct Case {
        int stat;
        bool navigator;
        float degreesPerSecond;
    };
    const Case cases[] = {{100, false, 1.0f}, {300, true, 5.0f}, {800, false, 5.0f}, {200, true, 4.0f}};
    LocalWorldBehaviour* world = AddWorld();
    // Full durability, so that the train counts as running and the target isn't zero.
    Warehouse().SetCurrentDurability(Train().Durability());
    for (const Case& c : cases) {
        SetSpeedStat(c.stat);
        Game::Model::BoostData& navigator = Warehouse().GetBoostData(Game::Model::BoostType::Navigator);
        // Activating at the current time switches the boost on and a default time switches it off.
        // No frame runs in this loop, so the boost can't run out in between.
        navigator.ActivationTime = c.navigator ? clock.UtcNow() : Engine::DateTime();
        // Passing true takes the target at once; without that, easing would leave the speed short
        // of the expected value.
        world->UpdateSpeed(true);
        EXPECT_FLOAT_EQ(world->CurrentAngleSpeed(), c.degreesPerSecond) << c.stat;
        EXPECT_FLOAT_EQ(train->MaxSpeed(), c.degreesPerSecond) << "the undamaged target";
    }
    SetSpeedStat(100);
    Warehouse().GetBoostData(Game::Model::BoostType::Navigator).ActivationTime = Engine::DateTime();
    world->UpdateSpeed(true);
    // The same speed as distance along the circle: 1 degree is 0.0174533 radians, times the radius
    // of 1000.
    EXPECT_NEAR(world->WorldSpeed(), 17.453292f, 1e-4f);
}

// Durability below 1 counts as broken down, and 0.999 tests just under that edge. The target
// becomes 0 and the speed closes on it by 0.1 x 0.1 = 0.01 in the first frame, from 1 to 0.99.
TEST_F(LocalWorldTest, ABrokenDownTrainEasesToAStandstillAndARepairedOneBackUp) {
    LocalWorldBehaviour* world = AddWorld();
    SetSpeedStat(100);
    Warehouse().SetCurrentDurability(Train().Durability());
    Frames(1);  // starts at its target speed at once
    EXPECT_FLOAT_EQ(world->CurrentAngleSpeed(), 1.0f);

    Warehouse().SetCurrentDurability(0.999);
    Frames(1);  // a 0.1 s frame eases by 0.1 x 0.1
    EXPECT_FLOAT_EQ(world->CurrentAngleSpeed(), 0.99f);
    EXPECT_FLOAT_EQ(train->MaxSpeed(), 1.0f) << "the sound's reference keeps the undamaged value";
    EXPECT_FLOAT_EQ(train->Speed(), world->WorldSpeed());
    Frames(3000);
    EXPECT_LT(world->CurrentAngleSpeed(), 0.001f);

    Warehouse().SetCurrentDurability(Train().Durability());
    // Ten frames gain about 0.01 each, so the speed is near 0.1: clearly above the lower bound and
    // far from the full target.
    Frames(10);
    EXPECT_GT(world->CurrentAngleSpeed(), 0.05f) << "repaired, it picks up speed again";
    EXPECT_LT(world->CurrentAngleSpeed(), 1.0f) << "eased, not at once";
}

// Capping the easing step keeps one slow frame from changing the speed abruptly, while the
// distance has to cover the full time or the world would lag behind the clock.
TEST_F(LocalWorldTest, ALongFrameEasesByTheCappedStepButMovesByTheWholeFrame) {
    LocalWorldBehaviour* world = AddWorld();
    SetSpeedStat(100);
    Warehouse().SetCurrentDurability(Train().Durability());
    Frames(1);
    const float before = world->CurrentAngle();
    Warehouse().SetCurrentDurability(0.0);
    driver.SetFixedStep(0.5, &clock);
    Frames(1);
    EXPECT_FLOAT_EQ(world->CurrentAngleSpeed(), 0.99f) << "eased with 0.1 x 0.1, not 0.5 x 0.1";
    // The angle grows by 0.99 x 0.5 = 0.495, not by 0.5, so the speed is eased before it is used
    // to move in the same frame.
    EXPECT_NEAR(world->CurrentAngle() - before, 0.99f * 0.5f, 1e-5f);
}

TEST_F(LocalWorldTest, TheFrameRunsAroundTheCircleFacingTheWayItGoes) {
    LocalWorldBehaviour* world = AddWorld();
    Warehouse().SetCurrentDurability(0.0);  // standing still, so only the set angle counts
    Frames(1);
    struct Case {
        float angle;
        float advance;
        float expected;
    };
    for (const Case c : {Case{359.5f, 1.0f, 0.5f}, Case{90.0f, 0.0f, 90.0f}, Case{30.0f, 0.0f, 30.0f}}) {
        // 359.5 + 1 is 360.5, which has to come back as 0.5: the angle stays within one turn.
        world->SetCurrentAngle(c.angle + c.advance);
        world->Animate();
        EXPECT_NEAR(world->CurrentAngle(), c.expected, 1e-4f) << c.angle;
        const float a = glm::radians(c.expected);
        const glm::vec3 at = world->GetTransform()->LocalPosition();
        // The position is (-1000 cos a, 1000 sin a) in x and z, and its direction of change is
        // (sin a, cos a), the expected facing. At 90 degrees the world is at z = 1000 and looks
        // along +x. Positions get the wider tolerance because float error grows with the radius.
        EXPECT_NEAR(at.x, -1000.0f * std::cos(a), 1e-2f);
        EXPECT_NEAR(at.z, 1000.0f * std::sin(a), 1e-2f);
        const glm::vec3 forward = world->GetTransform()->Forward();
        EXPECT_NEAR(forward.x, std::sin(a), 1e-4f);
        EXPECT_NEAR(forward.z, std::cos(a), 1e-4f);
    }
}

// A strip of pieces of one template; built inactive so the fields are in before its creation hook.
class SegmentsTest : public WorldFixture {
protected:
    // The strip starts with its head at -worldLength and lays pieces until the head has reached
    // `ahead`. Both values must be set before activation, which is what sets the head.
    WorldSegmentsBehaviour* AddStrip(float pieceLength, float worldLength = 100.0f, float ahead = 10.0f) {
        Engine::GameObject* object = Engine::GameObject::Create("Strip");
        object->SetActive(false);
        auto* strip = object->AddComponent<WorldSegmentsBehaviour>();
        strip->WorldLength = worldLength;
        strip->SpawnAheadDistance = ahead;
        // The length is captured by value because the template goes on making pieces after this
        // function has returned.
        strip->WorldSegmentTemplates.push_back(Engine::Template("Meadow", [pieceLength](Engine::Transform* parent) {
            Engine::GameObject* piece = Engine::GameObject::Create("Meadow", parent);
            piece->AddComponent<WorldSegmentBehaviour>()->Length = pieceLength;
            return piece;
        }));
        object->SetActive(true);
        return strip;
    }
    // Gives the pieces in the order the strip holds them, rearmost first, so the comparisons check
    // the order as well as the places.
    static std::vector<float> Positions(const WorldSegmentsBehaviour& strip) {
        std::vector<float> at;
        for (const WorldSegmentBehaviour* piece : strip.WorldSegmentInstancesVisible) {
            at.push_back(piece->GetTransform()->LocalPosition().z);
        }
        return at;
    }
};

// Each piece goes at the head, which then moves on by 30: -100, -70, -40, -10. At 20 the head is
// no longer below 10 and the fill stops.
TEST_F(SegmentsTest, TheFirstFillRunsFromBehindToAheadOfTheOrigin) {
    WorldSegmentsBehaviour* strip = AddStrip(30.0f);
    EXPECT_FLOAT_EQ(strip->HeadPosition(), -100.0f);
    strip->Move(0.0f);
    EXPECT_EQ(Positions(*strip), (std::vector<float>{-100, -70, -40, -10}));
    EXPECT_FLOAT_EQ(strip->HeadPosition(), 20.0f);
}

// Pieces of 0.5 are laid 1 apart: -3, -2, -1, and then the head is at 0. Without the minimum step,
// a piece of no length would leave the head where it was and the fill could not reach its end.
TEST_F(SegmentsTest, AShortPieceStillAdvancesTheHeadByOne) {
    WorldSegmentsBehaviour* strip = AddStrip(0.5f, 3.0f, 0.0f);
    strip->Move(0.0f);
    EXPECT_EQ(Positions(*strip), (std::vector<float>{-3, -2, -1}));
    EXPECT_FLOAT_EQ(strip->HeadPosition(), 0.0f);
}

// A piece is pooled when its distance behind the origin less its length is more than the world
// length. Moving the strip also moves the head back, and a new piece is due once the head is below
// the spawn distance.
TEST_F(SegmentsTest, PiecesFarBehindGoBackToThePoolOneAFrameAndAreReused) {
    WorldSegmentsBehaviour* strip = AddStrip(30.0f);
    strip->Move(0.0f);
    // The first piece at -129: 129 - 30 is not beyond 100. The head fell to -9 and got a piece.
    strip->Move(29.0f);
    EXPECT_EQ(Positions(*strip), (std::vector<float>{-129, -99, -69, -39, -9}));
    EXPECT_EQ(strip->WorldSegmentInstancesPool.size(), 0u);
    // At -131 it is.
    strip->Move(2.0f);
    EXPECT_EQ(Positions(*strip), (std::vector<float>{-101, -71, -41, -11}));
    ASSERT_EQ(strip->WorldSegmentInstancesPool.size(), 1u);
    EXPECT_FALSE(strip->WorldSegmentInstancesPool[0]->GetGameObject()->ActiveSelf());
    // The head (19) falls below 10 again: the pooled piece comes back, active, at the front.
    strip->Move(10.0f);
    EXPECT_EQ(Positions(*strip), (std::vector<float>{-111, -81, -51, -21, 9}));
    EXPECT_EQ(strip->WorldSegmentInstancesPool.size(), 0u);
    EXPECT_TRUE(strip->WorldSegmentInstancesVisible.back()->GetGameObject()->ActiveSelf());
    // Four pieces came from the first fill and one from the move by 29. Pooled pieces remain
    // children of the strip, so the count stays at 5 while the first one goes out and comes back.
    EXPECT_EQ(strip->GetTransform()->ChildCount(), 5) << "no piece was made or destroyed for it";
    EXPECT_EQ(strip->WorldSegmentInstancesVisible.back()->GetGameObject()->Name(), "Meadow");
}

TEST_F(SegmentsTest, AStandingStripStaysAsItWasFilled) {
    WorldSegmentsBehaviour* strip = AddStrip(30.0f);
    // No Move is called by hand here: the strip fills itself in its frames, and at speed 0 further
    // frames neither shift it nor add to it.
    Frames(5);  // speed 0
    EXPECT_EQ(Positions(*strip), (std::vector<float>{-100, -70, -40, -10}));
    strip->SetSpeed(10.0f);
    strip->ParallaxSpeedCoefficient = 0.5f;
    Frames(2);
    EXPECT_NEAR(Positions(*strip).front(), -101.0f, 1e-4f) << "10 a second at half speed for 0.2 s";
}

}  // namespace
