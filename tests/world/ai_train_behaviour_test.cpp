// The visible train: what Respawn builds from the model, the chain laid along the track, the wheel
// rate, the ride sound and the taps.
#include "world/ai_train_behaviour.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/scene/math.h"
#include "world/ai_train_vehicle_behaviour.h"
#include "world_fixture.h"

namespace {

using AI::Trains::AITrainBehaviour;
using AI::Trains::AITrainVehicleBehaviour;
using Game::Model::LocomotiveAssetDefinition;
using Game::Model::WagonAssetDefinition;

// Fills the model's train with assets of known lengths, lets the train component build its
// vehicles from them, and checks places, links, clip speeds and sounds against hand-worked
// numbers. SetTrain has to come before AddTrain, because activating the train object builds the
// vehicles from the model; a later change to the model needs a Respawn to be seen. The front of
// the train is at z = 0 and the vehicles reach into negative z. Frames then carry the speed on to
// the wheel clips and the ride volume. The two AlignedPart tests need no model and set up a
// runtime of their own.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Compares whole lines, so a log message has to match the text exactly; a line that merely
// contains it doesn't count.
bool HasLine(const std::vector<std::string>& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// Adds three sizes of vehicle whose half lengths are easy to sum (7, 5 and 6), and one wagon
// definition whose asset is deliberately not registered.
class AITrainTest : public WorldFixture {
protected:
    AITrainTest() {
        // The fallback locomotive is always there.
        RegisterVehicle({"Prussian_P8", 14.0f, 5.0f, -5.0f, 0.0f, true, 1});
        RegisterVehicle({"Loco14", 14.0f, 5.0f, -5.0f, 0.0f, true, 1});
        RegisterVehicle({"Wagon10", 10.0f, 3.0f, -3.0f, 0.0f});
        RegisterVehicle({"Wagon12", 12.0f, 4.0f, -4.0f, 0.0f});
        loco.Id = 900;
        loco.AssetName = "Loco14";
        loco.Era = 1;
        wagon10.AssetName = "Wagon10";
        wagon12.AssetName = "Wagon12";
        missingWagon.AssetName = "NoSuchWagon";
        // AddTrain loads this template by the same path and dereferences the result at once, so it
        // has to be registered before any train is added.
        Engine::Resources::Register("Effects/Smoke", Engine::Template("Smoke", [](Engine::Transform* parent) {
                                        return Engine::GameObject::Create("Smoke", parent);
                                    }));
    }

    // The model's train with those wagons; the locomotive "Loco14" unless said otherwise.
    void SetTrain(std::vector<const WagonAssetDefinition*> wagons,
                  const LocomotiveAssetDefinition* locomotive = nullptr) {
        // Writes only the model. A train that already exists keeps its old vehicles until Respawn
        // is called. The items point at the definitions passed in, so a definition local to a test
        // must live as long as the train reads it.
        Train().TrainData().Locomotive = LocoShowing(locomotive != nullptr ? *locomotive : loco);
        Train().TrainData().Wagons.clear();
        for (const WagonAssetDefinition* def : wagons) {
            Train().TrainData().Wagons.push_back(WagonShowing(*def));
        }
    }
    // Builds a train from whatever the model holds at that moment. The vehicles are there when
    // this returns, but the ride and horn sounds need frames to run first.
    AITrainBehaviour* AddTrain() {
        Engine::GameObject* object = Engine::GameObject::Create("Train");
        object->SetActive(false);  // the scene's fields first, as a scene builder sets them
        auto* train = object->AddComponent<AITrainBehaviour>();
        train->SteamLocoSmokeTemplate = *Engine::Resources::Load<Engine::Template>("Effects/Smoke");
        train->SoundSteam = rideSteam;
        train->HornSteam = hornSteam;
        train->HornDiesel = hornDiesel;
        // Activation comes last because it starts the build, which needs the smoke template and
        // the clips set above.
        object->SetActive(true);
        return train;
    }
    // Reads the body's z. This equals the vehicle's centre only because the registered assets have
    // a pivot of 0 with their wheel sets placed evenly around it; an asset with another pivot
    // would need its own sum.
    static float CentreOf(const AITrainVehicleBehaviour* vehicle) {
        return vehicle->MainPivot()->GetTransform()->LocalPosition().z;
    }

    LocomotiveAssetDefinition loco;
    WagonAssetDefinition wagon10, wagon12, missingWagon;
};

// Each centre is the end of the vehicle in front minus half the vehicle's own length. The
// locomotive covers 0 to -14, centre -7; the 10 long wagon ends at -24, centre -19; the 12 long
// one ends at -36, centre -30.
TEST_F(AITrainTest, VehiclesTrailBehindTheLocomotiveEndToEnd) {
    SetTrain({&wagon10, &wagon12});
    AITrainBehaviour* train = AddTrain();
    Frames(1);
    // An ASSERT rather than an EXPECT, because the lines below index the list and would read past
    // its end if it were shorter.
    ASSERT_EQ(train->Vehicles().size(), 3u);
    EXPECT_EQ(train->Locomotive(), train->Vehicles()[0]);
    EXPECT_NEAR(CentreOf(train->Vehicles()[0]), -7.0f, 1e-4f);
    EXPECT_NEAR(CentreOf(train->Vehicles()[1]), -19.0f, 1e-4f);
    EXPECT_NEAR(CentreOf(train->Vehicles()[2]), -30.0f, 1e-4f);
    EXPECT_NEAR(CentreOf(train->Vehicles()[2]) - 12.0f / 2.0f, -36.0f, 1e-4f) << "where the last wagon ends";
    // The second wagon's wheel sets 4 ahead of and behind its centre, all facing forwards.
    const AITrainVehicleBehaviour::AlignedPart& part = train->Vehicles()[2]->AlignedParts[0];
    ExpectNear(part.GoFrontWheel->GetTransform()->LocalPosition(), {0, 0, -26});
    ExpectNear(part.GoRearWheel->GetTransform()->LocalPosition(), {0, 0, -34});
    ExpectNear(part.GoPivot->GetTransform()->Forward(), {0, 0, 1});
    // The links run from front to back, and the last vehicle ends the chain with null.
    EXPECT_EQ(train->Vehicles()[0]->NextVehicle, train->Vehicles()[1]);
    EXPECT_EQ(train->Vehicles()[2]->NextVehicle, nullptr);
}

TEST_F(AITrainTest, ALocomotiveAloneHasItsFrontAtTheOrigin) {
    SetTrain({});
    AITrainBehaviour* train = AddTrain();
    Frames(1);
    ASSERT_EQ(train->Vehicles().size(), 1u);
    EXPECT_NEAR(CentreOf(train->Vehicles()[0]) + 14.0f / 2.0f, 0.0f, 1e-4f);
}

// A locomotive that can't be loaded is replaced, since the train needs one, while a wagon that
// can't be loaded is dropped. Both leave an error line with the asset's name.
TEST_F(AITrainTest, MissingAssetsFallBackOrAreLeftOut) {
    LocomotiveAssetDefinition unknown = loco;
    unknown.AssetName = "NoSuchLoco";
    SetTrain({&wagon10, &missingWagon, &wagon12}, &unknown);
    AITrainBehaviour* train = AddTrain();
    Frames(1);
    EXPECT_TRUE(HasLine(log.Errors(), "INVALID LOCOMOTIVE! NoSuchLoco"));
    EXPECT_TRUE(HasLine(log.Errors(), "INVALID WAGON! NoSuchWagon"));
    ASSERT_EQ(train->Vehicles().size(), 3u) << "the fallback locomotive and the two wagons that loaded";
    EXPECT_EQ(train->Vehicles()[0]->GetGameObject()->Name(), "Prussian_P8");
    EXPECT_EQ(train->Vehicles()[2]->GetGameObject()->Name(), "Wagon12");
    // Prussian_P8 is 14 long like Loco14, so the last centre is again -14 - 10 - 6 = -30: the
    // dropped wagon takes up no length and leaves no hole in the chain.
    EXPECT_NEAR(CentreOf(train->Vehicles()[2]), -30.0f, 1e-4f) << "the gap closes";
}

TEST_F(AITrainTest, RespawnRebuildsFromTheModelAndPlacesTheSmoke) {
    SetTrain({&wagon10});
    AITrainBehaviour* train = AddTrain();
    Frames(1);
    EXPECT_TRUE(HasLine(log.Debugs(), "Spawning particles: Smoke"));
    // This pin belongs to the first locomotive. Respawn replaces the vehicles, so the pointer must
    // not be used after that call.
    Engine::GameObject* pin = train->Vehicles()[0]->SmokePins[0];
    ASSERT_EQ(pin->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(pin->GetTransform()->GetChild(0)->GetGameObject()->Name(), "Smoke");

    SetTrain({&wagon12, &wagon10});
    train->Respawn();
    // The frame after Respawn lets the removal of the old vehicles finish before the children are
    // counted. With the old locomotive and wagon still attached the count would be 5, not 3.
    Frames(1);
    ASSERT_EQ(train->Vehicles().size(), 3u);
    EXPECT_EQ(train->Vehicles()[1]->GetGameObject()->Name(), "Wagon12");
    EXPECT_EQ(train->GetTransform()->ChildCount(), 3) << "the old vehicles are gone";
    ASSERT_NE(train->HornObject(), nullptr);
    // The horn has to hang on the new locomotive's body; if it stayed with the old one it would be
    // gone together with it.
    EXPECT_EQ(train->HornObject()->GetTransform()->Parent(), train->Locomotive()->MainPivot()->GetTransform());
}

// The pivot keeps its relative place between the wheel sets. They land at -10 + 4 = -6 and -10 - 2
// = -12; a pivot of 1 is halfway from -2 to 4 and so comes out halfway between them, at -9, while
// pivots of 4 and -2 coincide with a wheel set.
TEST(AlignedPart, ThePivotLiesBetweenTheWheelSetsByItsPosition) {
    // Declared before the objects so that they are created, used and left behind while a runtime
    // exists.
    Engine::Runtime runtime;
    struct Case {
        float pivot;
        float expectedZ;
    };
    // Wheel sets at +4 and -2 around a vehicle centred at -10.
    for (const Case c : {Case{4.0f, -6.0f}, Case{-2.0f, -12.0f}, Case{1.0f, -9.0f}}) {
        AITrainVehicleBehaviour::AlignedPart part;
        part.GoFrontWheel = Engine::GameObject::Create("front");
        part.GoRearWheel = Engine::GameObject::Create("rear");
        part.GoPivot = Engine::GameObject::Create("pivot");
        part.RelPositionFrontWheel = 4.0f;
        part.RelPositionRearWheel = -2.0f;
        part.RelPositionPivot = c.pivot;
        part.AlignToPath({0, 0, 1}, -10.0f);
        EXPECT_NEAR(part.GoPivot->GetTransform()->LocalPosition().z, c.expectedZ, 1e-4f) << c.pivot;
    }
}

// Each wheel set goes to its own relative position plus the offset, measured along the way it
// faces. The front set gives 2 + 1 = 3 along x, the rear set -2 + 1 = -1 along z, and the pivot
// lies midway between the two points, at x = 1.5 and z = -0.5.
TEST(AlignedPart, AnOffsetShiftsTheWheelsAlongTheirFacingAndRotationsResetAfterwards) {
    Engine::Runtime runtime;
    Engine::GameObject* root = Engine::GameObject::Create("vehicle");
    auto* vehicle = root->AddComponent<AI::Trains::AITrainWagonBehaviour>();
    AITrainVehicleBehaviour::AlignedPart part;
    part.GoFrontWheel = Engine::GameObject::Create("front", root->GetTransform());
    part.GoRearWheel = Engine::GameObject::Create("rear", root->GetTransform());
    part.GoPivot = Engine::GameObject::Create("pivot", root->GetTransform());
    part.RelPositionFrontWheel = 2.0f;
    part.RelPositionRearWheel = -2.0f;
    part.RelPositionPivot = 0.0f;
    // The front set faces right: its offset goes that way.
    part.GoFrontWheel->GetTransform()->SetLocalRotation(Engine::Math::Euler(0, 90, 0));
    // The vehicle gets a copy of the part, but the copy names the same three objects, so the
    // checks below can go on reading them through the local one.
    vehicle->AlignedParts.push_back(part);
    vehicle->SetLocalPositionOffset(1.0f);
    ExpectNear(part.GoFrontWheel->GetTransform()->LocalPosition(), {3, 0, 0});
    ExpectNear(part.GoRearWheel->GetTransform()->LocalPosition(), {0, 0, -1});
    ExpectNear(part.GoPivot->GetTransform()->LocalPosition(), {1.5f, 0, -0.5f});
    // The rotation is cleared only after it has been used to place the wheel; cleared earlier, the
    // front set would have ended at z = 3 instead of x = 3.
    ExpectNear(part.GoFrontWheel->GetTransform()->Forward(), {0, 0, 1});
}

TEST_F(AITrainTest, WheelsTurnInStepWithTheTrain) {
    SetTrain({&wagon10});
    AITrainBehaviour* train = AddTrain();
    for (AITrainVehicleBehaviour* vehicle : train->Vehicles()) {
        // A loop of 2 units in 0.5 s covers 4 units a second at normal playback, so a train speed
        // of 8 needs the clips to run at 2.
        vehicle->LoopDistance = 2.0f;
        vehicle->LoopTime = 0.5f;
    }
    train->SetSpeed(8.0f);
    Frames(1);
    for (AITrainVehicleBehaviour* vehicle : train->Vehicles()) {
        auto* animation = vehicle->GetComponent<Engine::ClipPlayer>();
        // The assets' players don't start by themselves, so this shows that the train has started
        // them.
        ASSERT_TRUE(animation->IsPlaying());
        EXPECT_EQ(animation->GetWrapMode(), Engine::WrapMode::Loop);
        for (const Engine::ClipPlayer::State& state : animation->States()) {
            EXPECT_FLOAT_EQ(state.speed, 2.0f);
        }
    }
    // A vehicle without an animation or cargo takes both calls quietly.
    Engine::Object::Destroy(train->Vehicles()[1]->GetComponent<Engine::ClipPlayer>());
    // The frame lets the destruction take effect, so the next calls meet a vehicle that really has
    // no player.
    Frames(1);
    train->Vehicles()[1]->SetAnimationSpeed(3.0f);
    // There is no result to compare here; the test passes if both calls return.
    train->Vehicles()[1]->SwitchCargo(AITrainVehicleBehaviour::CargoState::Visible);
}

// The volume is the speed divided by the maximum speed, held at 1: 50 of 100 gives 0.5, and 250 of
// 100 would be 2.5 but gives 1. A maximum of 0 gives 0 whatever the speed.
TEST_F(AITrainTest, TheRideVolumeFollowsTheSpeed) {
    struct Case {
        float speed;
        float maxSpeed;
        float volume;
    };
    SetTrain({});
    // Added before the train, so that the sound component is already there when the ride sound is
    // due to start.
    AddSoundManager();
    AITrainBehaviour* train = AddTrain();
    Frames(1);
    Engine::AudioSource* ride = train->Locomotive()->MainPivot()->GetComponent<Engine::AudioSource>();
    ASSERT_NE(ride, nullptr);
    EXPECT_FALSE(ride->IsPlaying()) << "the ride sound waits for the second frame";
    Frames(1);
    EXPECT_TRUE(ride->IsPlaying());
    EXPECT_EQ(ride->Clip(), rideSteam);
    EXPECT_TRUE(ride->Loop());
    EXPECT_FLOAT_EQ(ride->MinDistance(), 10.0f);
    EXPECT_FLOAT_EQ(ride->MaxDistance(), 1500.0f);
    EXPECT_FLOAT_EQ(ride->SpatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(ride->DopplerLevel(), 0.0f);
    // A speed of nothing to compare with is silent, not a division by zero.
    for (const Case c : {Case{50, 100, 0.5f}, Case{100, 100, 1}, Case{250, 100, 1}, Case{0, 100, 0}, Case{5, 0, 0}}) {
        train->SetSpeed(c.speed);
        train->SetMaxSpeed(c.maxSpeed);
        // The volume is worked out during a frame, not in the setters, so one has to run before it
        // is read.
        Frames(1);
        EXPECT_FLOAT_EQ(ride->Volume(), c.volume) << c.speed << " of " << c.maxSpeed;
    }
}

TEST_F(AITrainTest, TappingTheLocomotiveSoundsTheHornAndAWagonAsksForTheWarehouse) {
    SetTrain({&wagon10, &wagon12});
    AddSoundManager();
    AITrainBehaviour* train = AddTrain();
    // Two frames, as with the ride sound, so that the train's sounds are set up before the tap.
    Frames(2);
    Engine::AudioSource* horn = train->HornObject()->GetComponent<Engine::AudioSource>();
    ASSERT_NE(horn, nullptr);
    EXPECT_FALSE(horn->PlayOnAwake());

    train->Vehicles()[0]->OnClick();
    EXPECT_TRUE(horn->IsPlaying());
    EXPECT_EQ(horn->Clip(), hornSteam) << "era 1 is steam";
    EXPECT_FALSE(horn->Loop());
    const auto asksForWarehouse = [this] {
        // Kept in a local so that begin() and end() belong to the same list, and fetched again at
        // each call so that later warnings are seen.
        const auto warnings = log.Warnings();
        return std::any_of(warnings.begin(), warnings.end(),
                           [](const std::string& line) { return line.find("warehouse") != std::string::npos; });
    };
    // Checked before the wagon is tapped, because the log keeps its lines and the wagon's warning
    // would hide a wrong one from the locomotive.
    EXPECT_FALSE(asksForWarehouse()) << "the locomotive only sounds its horn";

    train->Vehicles()[1]->OnClick();
    // The message counts wagons, not vehicles: vehicle 1 is wagon 0, since vehicle 0 is the
    // locomotive.
    EXPECT_TRUE(HasLine(log.Warnings(), "[AITrainBehaviour] No display to open the warehouse from (wagon 0)"));
}

// Eras 0 and 1 sound the steam horn and era 2 the diesel one. Index 0 in the click is the
// locomotive, so the call sounds the horn without going through the vehicle.
TEST_F(AITrainTest, TheEraPicksTheClips) {
    for (int era : {0, 1, 2}) {
        LocomotiveAssetDefinition kind = loco;
        kind.Era = era;
        SetTrain({}, &kind);
        AddSoundManager();
        AITrainBehaviour* train = AddTrain();
        Frames(2);
        train->OnVehicleClicked(0);
        EXPECT_EQ(train->HornObject()->GetComponent<Engine::AudioSource>()->Clip(), era == 2 ? hornDiesel : hornSteam)
            << "era " << era;
        // The train is removed, with a frame to carry it out, before the round ends, because the
        // model's item points at `kind`, which is local to the round.
        Engine::Object::Destroy(train->GetGameObject());
        Frames(1);
    }
}

}  // namespace
