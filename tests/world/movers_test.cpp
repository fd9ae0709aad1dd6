// The decorative movers: a constant turn, and the showcase's locomotive that changes every few seconds.
#include <gtest/gtest.h>

#include "engine/scene/math.h"
#include "world/ai_train_behaviour.h"
#include "world/random_loco_looper.h"
#include "world/simple_rotator.h"
#include "world_fixture.h"

namespace {

using Game::Presentation::World::RandomLocoLooper;
using Game::Presentation::World::SimpleRotator;

// Checks two decorative components by running a known number of 0.1 s frames and looking at the
// result. The rotator turns a target on another object by its angles per second. The looper waits,
// changes the model's locomotive and has the train on the same object show it, so those tests
// compare the model's asset with the name of the first vehicle. The looper's list and wait time
// are set before its object is activated.
TEST_F(WorldFixture, ARotatorTurnsItsTargetAboutItsOwnAxes) {
    Engine::GameObject* sign = Engine::GameObject::Create("Sign");
    // Tipped over on its side first: "its own vertical axis" is then the world's x axis.
    sign->GetTransform()->SetLocalRotation(Engine::Math::Euler(0, 0, 90));
    auto* rotator = Engine::GameObject::Create("Rotator")->AddComponent<SimpleRotator>();
    rotator->Target = sign->GetTransform();
    rotator->Eulers = {0, 90, 0};
    const glm::vec3 forwardBefore = sign->GetTransform()->Forward();
    Frames(10);  // one second
    const glm::vec3 forward = sign->GetTransform()->Forward();
    const glm::vec3 up = sign->GetTransform()->Up();
    EXPECT_NEAR(glm::dot(forward, forwardBefore), 0.0f, 1e-4f) << "a quarter turn";
    // Turning about the world's vertical would also leave forward at a right angle to where it
    // was. An up still pointing along -x is what shows that the target's own axis was used.
    EXPECT_NEAR(up.x, -1.0f, 1e-4f) << "about its own up, which stays where it was";
}

class LooperTest : public WorldFixture {
protected:
    // With every asset registered no locomotive falls back to another, so the name of the vehicle
    // shown can be compared with the definition's name.
    LooperTest() {
        // Every locomotive asset of the tables gets a small stand-in.
        for (const auto& def : model->Definitions().LocomotiveAssets()) {
            RegisterVehicle({def.AssetName, 14.0f, 5.0f, -5.0f, 0.0f, true});
        }
    }
    // The train is added before the looper, and both stay inactive until the list and the wait are
    // in. An empty list leaves the choice to the generator.
    RandomLocoLooper* AddLooper(std::vector<int> ids) {
        Engine::GameObject* object = Engine::GameObject::Create("Showcase");
        object->SetActive(false);
        train = object->AddComponent<AI::Trains::AITrainBehaviour>();
        auto* looper = object->AddComponent<RandomLocoLooper>();
        looper->LocoIds = std::move(ids);
        looper->WaitTime = 2.0f;
        object->SetActive(true);
        return looper;
    }
    int ShownAsset() const { return model->TrainModel().Locomotive()->AssetId; }
    std::string ShownName() const { return train->Vehicles().front()->GetGameObject()->Name(); }

    AI::Trains::AITrainBehaviour* train = nullptr;
};

TEST_F(LooperTest, ItStepsThroughTheListEveryWaitTime) {
    RandomLocoLooper* looper = AddLooper({7, 9});
    const int first = ShownAsset();
    Frames(15);  // 1.5 s
    EXPECT_EQ(looper->Changes(), 0);
    EXPECT_EQ(ShownAsset(), first);
    const auto nameOf = [this](int id) { return model->Definitions().GetLocomotiveAssetDefinition(id)->AssetName; };
    // Looked at halfway between changes: 2.5 s, 4.5 s, 6.5 s.
    Frames(10);
    for (int expected : {7, 9, 7}) {
        EXPECT_EQ(ShownAsset(), expected);
        EXPECT_EQ(ShownName(), nameOf(expected));
        Frames(20);
    }
    EXPECT_EQ(looper->Changes(), 4);
}

TEST_F(LooperTest, WithoutAListTheGeneratorsPickIsShown) {
    RandomLocoLooper* looper = AddLooper({});
    // 2.1 s, just past the first change and well before the second.
    Frames(21);
    ASSERT_EQ(looper->Changes(), 1);
    const Game::Model::ItemPtr& loco = model->TrainModel().Locomotive();
    ASSERT_NE(loco->LocoDef, nullptr);
    EXPECT_EQ(ShownName(), loco->LocoDef->AssetName);
}

}  // namespace
