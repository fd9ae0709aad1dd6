/*
 * Drives a clip player on a small vehicle with a wheel and a rod, and reads the rod's position and
 * the clip state's time to see where playback stands. Within a pass the rod's z equals the clip
 * time in seconds, so one number serves for both. The player starts its default clip without a
 * Play call and 0.05 s frames advance it; the tests change speed or time through the state that
 * GetState returns.
 */
#include "engine/anim/clip_player.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace {

using Engine::ClipPlayer;
using Engine::WrapMode;

// One second: the wheel turns a full circle about x, the rod slides from 0 to 1 along z.
std::shared_ptr<const Engine::AnimationClip> WheelClip() {
    using Engine::ClipProperty;
    // Paths are relative to the player's object. The angles are blended as numbers: as rotations,
    // 0 and 360 degrees are the same and the wheel would stand still.
    return std::make_shared<Engine::AnimationClip>(
        "Drive", 1.0f,
        std::vector<Engine::ClipCurve>{
            {"Wheel", ClipProperty::LocalEulerAngles, {{0.0f, {0, 0, 0}}, {1.0f, {360, 0, 0}}}},
            {"Wheel/Rod", ClipProperty::LocalPosition, {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 1}}}},
        });
}

class ClipPlayerTest : public ::testing::Test {
protected:
    // The names and nesting have to match the clip's paths Wheel and Wheel/Rod.
    ClipPlayerTest() {
        Engine::GameObject* vehicle = Engine::GameObject::Create("Vehicle");
        Engine::GameObject* wheel = Engine::GameObject::Create("Wheel", vehicle->GetTransform());
        rod = Engine::GameObject::Create("Rod", wheel->GetTransform())->GetTransform();
        player = vehicle->AddComponent<ClipPlayer>();
        player->AddClip(WheelClip());
        driver.SetFixedStep(0.05);
    }

    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.05 + 0.5); ++i) {
            driver.RunFrame();
        }
    }
    float RodZ() const { return rod->LocalPosition().z; }

    Engine::Runtime runtime;
    Engine::FrameDriver driver{runtime};
    ClipPlayer* player = nullptr;
    Engine::Transform* rod = nullptr;
};

TEST_F(ClipPlayerTest, PlaysTheDefaultClipByItselfAndPosesItsTargets) {
    EXPECT_EQ(player->DefaultClip(), "Drive");
    Seconds(0.25);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NEAR(RodZ(), 0.25f, 1e-4f);
    // A quarter turn about x points the wheel's forward, and the rod on it, straight down.
    EXPECT_NEAR(rod->Position().y, -0.25f, 1e-4f);
    EXPECT_NEAR(rod->Position().z, 0.0f, 1e-4f);
}

TEST_F(ClipPlayerTest, SpeedIsThePlaybackRate) {
    struct Case {
        float speed;
        float expected;
    };
    const Case cases[] = {{1.0f, 0.3f}, {2.0f, 0.6f}, {0.5f, 0.15f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        // Stop also rewinds: the row with speed 0 expects 0, although the row before it left the
        // rod at 0.15.
        player->Stop();
        player->GetState("Drive")->speed = c.speed;
        player->GetState("Drive")->wrapMode = WrapMode::Loop;
        player->Play();
        Seconds(0.3);
        EXPECT_NEAR(RodZ(), c.expected, 1e-4f) << "speed " << c.speed;
        EXPECT_NEAR(player->GetState("Drive")->time, c.expected, 1e-4f);
    }
}

TEST_F(ClipPlayerTest, LoopWrapsAndKeepsPlaying) {
    player->SetWrapMode(WrapMode::Loop);
    Seconds(1.25);
    EXPECT_TRUE(player->IsPlaying());
    // 1.25 s is a full pass and a quarter; the state's time is wrapped into the clip's length.
    EXPECT_NEAR(player->GetState("Drive")->time, 0.25f, 1e-4f);
    EXPECT_NEAR(RodZ(), 0.25f, 1e-4f);
}

TEST_F(ClipPlayerTest, OnceStopsAtTheLastFrame) {
    player->GetState("Drive")->speed = 2.0f;
    // At speed 2 this covers 1.2 s of a 1 s clip. The rod stays at the last key while the state's
    // time goes back to 0.
    Seconds(0.6);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(RodZ(), 1.0f);
    EXPECT_EQ(player->GetState("Drive")->time, 0.0f);
}

TEST_F(ClipPlayerTest, StopHoldsThePoseAndSampleShowsTheStateTime) {
    Seconds(0.4);
    player->Stop();
    Seconds(0.2);
    EXPECT_FALSE(player->IsPlaying("Drive"));
    EXPECT_NEAR(RodZ(), 0.4f, 1e-4f);
    // Sample poses from the time set by hand, even though nothing is playing.
    player->GetState("Drive")->time = 0.7f;
    player->Sample();
    EXPECT_NEAR(RodZ(), 0.7f, 1e-4f);
}

TEST_F(ClipPlayerTest, UnknownClipsAreRefused) {
    EXPECT_FALSE(player->Play("Horn"));
    EXPECT_EQ(player->GetState("Horn"), nullptr);
}

TEST(AnimationClip, CurvesHoldTheirEndsAndInterpolateBetweenKeys) {
    const Engine::ClipCurve curve{
        "", Engine::ClipProperty::LocalPosition, {{0.5f, {0, 0, 0}}, {1.0f, {2, 0, 0}}, {2.0f, {2, 4, 0}}}};
    // 0.75 lies halfway between the keys at 0.5 and 1, so x is 1; 1.5 lies halfway between 1 and
    // 2, so y is 2.
    EXPECT_EQ(curve.Evaluate(0.0f), glm::vec3(0, 0, 0));
    EXPECT_EQ(curve.Evaluate(0.75f), glm::vec3(1, 0, 0));
    EXPECT_EQ(curve.Evaluate(1.5f), glm::vec3(2, 2, 0));
    EXPECT_EQ(curve.Evaluate(5.0f), glm::vec3(2, 4, 0));
}

}  // namespace
