#include "ui/helpers/tier_animation_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/clip_player.h"
#include "helpers_fixture.h"

namespace {

using Engine::ClipPlayer;

// A badge whose shine sweeps from x 0 to 1 in one second; the clip itself asks to loop.
class TierAnimationHandlerTest : public HelpersFixture {
protected:
    TierAnimationHandlerTest() {
        badge = Inactive("Badge");
        shine = Engine::GameObject::Create("Shine", badge->GetTransform())->GetTransform();
        player = badge->AddComponent<ClipPlayer>();
        player->AddClip(std::make_shared<Engine::AnimationClip>(
            "Shine", 1.0f,
            std::vector<Engine::ClipCurve>{
                {"Shine", Engine::ClipProperty::LocalPosition, {{0.0f, {0, 0, 0}}, {1.0f, {1, 0, 0}}}}},
            Engine::WrapMode::Loop));
        handler = badge->AddComponent<TierAnimationHandler>();
        handler->AnimationComponent = player;
    }

    float ShineX() const { return shine->LocalPosition().x; }
    // The engine times at which the player went from still to playing, up to seconds.
    std::vector<double> PlayStartsUntil(double seconds) {
        std::vector<double> starts;
        bool was = player->IsPlaying();
        while (Engine::Time::TimeSinceStart() + 1e-6 < seconds) {
            Frames(1);
            if (player->IsPlaying() && !was) {
                starts.push_back(Engine::Time::TimeSinceStart());
            }
            was = player->IsPlaying();
        }
        return starts;
    }

    Engine::GameObject* badge = nullptr;
    Engine::Transform* shine = nullptr;
    ClipPlayer* player = nullptr;
    TierAnimationHandler* handler = nullptr;
};

TEST_F(TierAnimationHandlerTest, OneShotWaitsShowingTheFirstPoseThenPlaysOnce) {
    handler->StartDelayTime = 1.0f;
    handler->FirstStartTime = 0.5f;
    handler->AnimationSpeed = 2.0f;
    // Without Loop the clip keeps its own mode: make it a single pass here.
    player->DefaultState()->wrapMode = Engine::WrapMode::Once;
    badge->SetActive(true);

    // Waiting: not playing by itself, posed at FirstStartTime.
    EXPECT_FALSE(player->PlayAutomatically());
    EXPECT_FLOAT_EQ(player->DefaultState()->speed, 2.0f);
    EXPECT_FLOAT_EQ(player->DefaultState()->time, 0.5f);
    EXPECT_NEAR(ShineX(), 0.5f, 1e-5f);
    RunUntil(0.9);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_NEAR(ShineX(), 0.5f, 1e-5f);

    // After the delay: the first pose, one frame later the play, at twice the speed.
    RunUntil(1.0);
    EXPECT_NEAR(ShineX(), 0.0f, 1e-5f);
    EXPECT_FALSE(player->IsPlaying());
    RunUntil(1.1);
    EXPECT_TRUE(player->IsPlaying());
    RunUntil(1.3);
    EXPECT_NEAR(ShineX(), 0.4f, 1e-4f);
    // Played once, in half a second, without looping; never again.
    EXPECT_EQ(PlayStartsUntil(10.0), std::vector<double>{});
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_NEAR(ShineX(), 1.0f, 1e-5f);
}

TEST_F(TierAnimationHandlerTest, LoopReplaysAfterTheRestUntilLoopIsCleared) {
    handler->Loop = true;
    handler->StartDelayTime = 0.5f;
    handler->LoopAfterTime = 1.0f;
    badge->SetActive(true);
    // The loop is the handler's: each play of the clip runs once, with the player's mode.
    EXPECT_EQ(player->DefaultState()->wrapMode, Engine::WrapMode::Default);

    // Rewind at 0.5, play a frame later; the rest counts from the frame after the play, and the
    // next round rewinds and plays a frame later again.
    const std::vector<double> starts = PlayStartsUntil(4.0);
    ASSERT_EQ(starts.size(), 3u);
    const double expected[] = {0.6, 1.8, 3.0};
    for (std::size_t i = 0; i < starts.size(); ++i) {
        EXPECT_NEAR(starts[i], expected[i], 1e-6) << "play " << i;
    }

    handler->Loop = false;
    EXPECT_EQ(PlayStartsUntil(10.0), std::vector<double>{});
}

TEST_F(TierAnimationHandlerTest, StopAndDeactivationEndTheWaiting) {
    handler->Loop = true;
    handler->StartDelayTime = 0.5f;
    handler->LoopAfterTime = 0.5f;
    badge->SetActive(true);
    RunUntil(0.7);
    ASSERT_TRUE(player->IsPlaying());
    // Starting again cuts the play short and waits once more.
    handler->StartAnimation();
    EXPECT_FALSE(player->IsPlaying());
    RunUntil(1.2);
    EXPECT_FALSE(player->IsPlaying());
    RunUntil(1.3);
    ASSERT_TRUE(player->IsPlaying());

    handler->StopAnimation();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(PlayStartsUntil(5.0), std::vector<double>{});

    // Shown again, it starts over with the delay.
    handler->StartAnimation();
    badge->SetActive(false);
    const double hiddenAt = Engine::Time::TimeSinceStart();
    RunUntil(hiddenAt + 2.0);
    badge->SetActive(true);
    const double shownAt = Engine::Time::TimeSinceStart();
    const std::vector<double> starts = PlayStartsUntil(shownAt + 0.65);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NEAR(starts[0], shownAt + 0.6, 1e-6);
}

TEST_F(TierAnimationHandlerTest, WithoutAPlayerNothingHappens) {
    handler->AnimationComponent = nullptr;
    badge->SetActive(true);
    // The player plays its clip by itself, as it would without the handler.
    Frames(2);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FLOAT_EQ(player->DefaultState()->speed, 1.0f);

    // A player destroyed meanwhile is as good as none.
    handler->AnimationComponent = player;
    handler->StartAnimation();
    Engine::Object::Destroy(player);
    Frames(1);
    handler->StopAnimation();
    RunUntil(3.0);
    EXPECT_FALSE(handler->AnimationComponent);
}

}  // namespace
