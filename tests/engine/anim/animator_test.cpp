/*
 * Checks how an animator moves through a controller's states: starting, timing, passing to the
 * next state, being disabled and refusing bad setups. The controllers use fade clips whose alpha
 * runs along with the clip's time, so the recording group's alpha shows the pose, the state info
 * shows the clock, and one number serves for both. Time moves either by 0.05 s frames through the
 * driver or by a direct Evaluate call of a chosen length.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/anim/animated_targets.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "support/allocation_counter.h"
#include "support/captured_log.h"

namespace {

using Engine::Animator;
using Engine::AnimatorController;
using Engine::AnimatorState;
using Engine::UiAnimationClip;
using Engine::UiClipCurve;
using Engine::UiClipProperty;
using Engine::WrapMode;

// One second of alpha from 0 to 1 on the animated object.
std::shared_ptr<const UiAnimationClip> FadeClip(WrapMode wrap = WrapMode::Once, float length = 1.0f) {
    // The empty path puts the curve on the animator's own object. The tween ends exactly at the
    // clip's length, so within a pass alpha equals normalised time: a 0.2 s fade at 0.1 s has
    // alpha 0.5.
    return std::make_shared<UiAnimationClip>(
        "Fade", length,
        std::vector<UiClipCurve>{UiClipCurve::Tween("", UiClipProperty::GroupAlpha, UiClipCurve::Alpha(0.0f),
                                                    UiClipCurve::Alpha(1.0f), 0.0f, length)},
        wrap);
}

// An empty next leaves the animator in this state once its clip has ended, and a null clip makes a
// state of no length.
AnimatorState MakeState(std::string name, std::shared_ptr<const UiAnimationClip> clip, std::string next = {},
                        float speed = 1.0f, std::vector<std::string> tags = {}) {
    AnimatorState state;
    state.name = std::move(name);
    state.clip = std::move(clip);
    state.next = std::move(next);
    state.speed = speed;
    state.tags = std::move(tags);
    return state;
}

// "Rest" (default, tag "Calm") and "Intro" (0.2 s) that passes into "Glow" (1 s, tag "Calm").
std::shared_ptr<const AnimatorController> ChainController() {
    // Nothing here sets a default state, so the first one added takes that place; Rest has to stay
    // first.
    auto controller = std::make_shared<AnimatorController>("Chain");
    controller->AddState(MakeState("Rest", nullptr, {}, 1.0f, {"Calm"}));
    controller->AddState(MakeState("Intro", FadeClip(WrapMode::Once, 0.2f), "Glow"));
    controller->AddState(MakeState("Glow", FadeClip(), {}, 1.0f, {"Calm", "Lit"}));
    return controller;
}

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        Engine::GameObject* object = Engine::GameObject::Create("Panel");
        group = object->AddComponent<RecordingGroup>();
        animator = object->AddComponent<Animator>();
        animator->SetController(ChainController());
        driver.SetFixedStep(0.05);
    }

    void Seconds(double seconds) {
        // Adding 0.5 before the cut to int rounds to the nearest frame: 0.3 / 0.05 comes out just
        // under 6 in doubles, and plain truncation would run 5 frames. The divisor has to match
        // the driver's fixed step.
        for (int i = 0; i < static_cast<int>(seconds / 0.05 + 0.5); ++i) {
            driver.RunFrame();
        }
    }
    Engine::AnimatorStateInfo Info() const { return animator->GetCurrentAnimatorStateInfo(0); }

    Engine::Runtime runtime;
    Engine::FrameDriver driver{runtime};
    Animator* animator = nullptr;
    RecordingGroup* group = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndReportsItsTags) {
    EXPECT_TRUE(Info().IsName("Rest"));
    EXPECT_EQ(Info().Name(), "Rest");
    EXPECT_TRUE(Info().IsTag("Calm"));
    EXPECT_FALSE(Info().IsTag("Lit"));
    EXPECT_FALSE(Info().IsName("Glow"));
    // A state of no length is at its end from the start.
    EXPECT_EQ(Info().NormalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, PlayStartsTheStateFromItsBeginningEvenWhenAlreadyInIt) {
    animator->Play("Glow");
    Seconds(0.4);
    EXPECT_NEAR(Info().NormalizedTime(), 0.4f, 1e-4f);
    EXPECT_NEAR(group->alpha, 0.4f, 1e-4f);

    animator->Play("Glow");
    EXPECT_EQ(Info().NormalizedTime(), 0.0f);
    // A step of zero applies the pose without moving the clock, so alpha shows the state's first
    // instant.
    animator->Evaluate(0.0f);
    EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(AnimatorTest, NormalisedTimeFollowsTheSpeedsAndTheWrapMode) {
    struct Case {
        const char* what;
        WrapMode wrap;
        float stateSpeed;
        float animatorSpeed;
        double seconds;
        float expected;
    };
    // The expected value is seconds times both speeds over the 1 s length, so 0.3 * 2 * 0.5 gives
    // 0.3. Once caps it at 1, Loop lets it pass 1. The loop row has to stay last, because the
    // alpha check after the table reads the pose it leaves.
    const Case cases[] = {
        {"plain", WrapMode::Once, 1.0f, 1.0f, 0.3, 0.3f},
        {"twice as fast", WrapMode::Once, 2.0f, 1.0f, 0.3, 0.6f},
        {"half speed", WrapMode::Once, 0.5f, 1.0f, 0.3, 0.15f},
        {"held", WrapMode::Once, 0.0f, 1.0f, 0.3, 0.0f},
        {"animator speed multiplies", WrapMode::Once, 2.0f, 0.5f, 0.3, 0.3f},
        {"once stays at its end", WrapMode::Once, 1.0f, 1.0f, 1.5, 1.0f},
        {"a loop keeps counting", WrapMode::Loop, 1.0f, 1.0f, 1.25, 1.25f},
    };
    for (const Case& c : cases) {
        auto controller = std::make_shared<AnimatorController>("Speeds");
        controller->AddState(MakeState("Fade", FadeClip(c.wrap), {}, c.stateSpeed));
        animator->SetController(controller);
        animator->SetSpeed(c.animatorSpeed);
        animator->Play("Fade");
        Seconds(c.seconds);
        EXPECT_NEAR(Info().NormalizedTime(), c.expected, 1e-4f) << c.what;
        EXPECT_NEAR(Info().Length(), 1.0f, 1e-6f) << c.what;
    }
    // The loop's pose is a quarter into its second pass.
    EXPECT_NEAR(group->alpha, 0.25f, 1e-4f);
}

TEST_F(AnimatorTest, AtItsEndAStatePassesToItsNextCarryingTheTimeBeyond) {
    animator->Play("Intro");
    Seconds(0.1);
    EXPECT_TRUE(Info().IsName("Intro"));
    EXPECT_FALSE(Info().IsTag("Calm"));
    EXPECT_NEAR(Info().NormalizedTime(), 0.5f, 1e-4f);

    // Intro has 0.1 s left, so 0.05 s of this step carries over into Glow, which is 0.05 of its 1
    // s.
    animator->Evaluate(0.15f);
    EXPECT_TRUE(Info().IsName("Glow"));
    EXPECT_TRUE(Info().IsTag("Lit"));
    EXPECT_NEAR(Info().NormalizedTime(), 0.05f, 1e-4f);
    EXPECT_NEAR(group->alpha, 0.05f, 1e-4f);
}

TEST_F(AnimatorTest, OneLongStepRunsThroughEveryStateItPassesWithoutStopping) {
    auto controller = std::make_shared<AnimatorController>("Ring");
    controller->AddState(MakeState("A", nullptr, "B"));
    controller->AddState(MakeState("B", FadeClip(WrapMode::Once, 0.1f), "C"));
    controller->AddState(MakeState("C", FadeClip(), {}));
    animator->SetController(controller);
    // A takes no time and B takes 0.1 s, which leaves 0.25 s of the step for C.
    animator->Evaluate(0.35f);
    EXPECT_TRUE(Info().IsName("C"));
    EXPECT_NEAR(Info().NormalizedTime(), 0.25f, 1e-4f);

    // States of no length that pass to each other settle instead of spinning for ever.
    auto ring = std::make_shared<AnimatorController>("Ring");
    ring->AddState(MakeState("Ping", nullptr, "Pong"));
    ring->AddState(MakeState("Pong", nullptr, "Ping"));
    animator->SetController(ring);
    animator->Evaluate(0.05f);
    EXPECT_TRUE(Info().IsName("Ping") || Info().IsName("Pong"));
}

TEST_F(AnimatorTest, AnUnknownStateIsAWarningAndChangesNothing) {
    animator->Play("Glow");
    Seconds(0.2);
    CapturedLog log;
    animator->Play("Sparkle");
    EXPECT_TRUE(Info().IsName("Glow"));
    EXPECT_NEAR(Info().NormalizedTime(), 0.2f, 1e-4f);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("Sparkle"), std::string::npos);
    EXPECT_NE(log.Warnings()[0].find("Panel"), std::string::npos);

    // With no controller a Play still warns, the state info has an empty name, and frames go on
    // running.
    animator->SetController(nullptr);
    animator->Play("Glow");
    EXPECT_EQ(log.Warnings().size(), 2u);
    EXPECT_EQ(Info().Name(), "");
    EXPECT_FALSE(Info().IsTag("Calm"));
    Seconds(0.1);
}

TEST_F(AnimatorTest, DisabledItHoldsAndReturnsToTheDefaultStateButTakesAPlayForLater) {
    animator->Play("Glow");
    Seconds(0.2);
    animator->SetEnabled(false);
    // Disabling puts the state back to Rest at once, but the group keeps the alpha of 0.2 that
    // Glow last gave it.
    EXPECT_TRUE(Info().IsName("Rest"));
    Seconds(0.2);
    EXPECT_NEAR(group->alpha, 0.2f, 1e-4f);

    animator->Play("Glow");
    Seconds(0.2);
    // The request is kept while the clock stands still; after enabling, the 0.3 s count from the
    // start of Glow.
    EXPECT_EQ(Info().NormalizedTime(), 0.0f);
    animator->SetEnabled(true);
    Seconds(0.3);
    EXPECT_TRUE(Info().IsName("Glow"));
    EXPECT_NEAR(Info().NormalizedTime(), 0.3f, 1e-4f);
}

TEST_F(AnimatorTest, ASteadyFrameDoesNotAllocate) {
    animator->Play("Glow");
    // Two frames run before the counter exists, so the one-time work of starting a state is
    // outside the count.
    Seconds(0.1);
    AllocationCounter counter;
    animator->Evaluate(0.05f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Calm"));
    EXPECT_EQ(counter.Count(), 0u);
}

TEST(AnimatorController, SetupMistakesThrow) {
    Engine::Runtime runtime;
    Animator* animator = Engine::GameObject::Create("Panel")->AddComponent<Animator>();
    EXPECT_THROW(animator->GetCurrentAnimatorStateInfo(1), std::out_of_range);
    EXPECT_THROW(animator->SetController(std::make_shared<AnimatorController>("Empty")),
                 std::invalid_argument);

    auto controller = std::make_shared<AnimatorController>("Broken");
    // AddState accepts a next that names no state yet, just as Intro names Glow before Glow is
    // added. The missing Gone is found when the controller is given to an animator.
    controller->AddState(MakeState("Open", FadeClip(), "Gone"));
    EXPECT_THROW(controller->AddState(MakeState("Open", nullptr)), std::invalid_argument);
    EXPECT_THROW(controller->AddState(MakeState("", nullptr)), std::invalid_argument);
    EXPECT_THROW(controller->AddState(MakeState("Back", nullptr, {}, -1.0f)), std::invalid_argument);
    EXPECT_THROW(controller->SetDefaultState("Gone"), std::invalid_argument);
    EXPECT_THROW(animator->SetController(controller), std::invalid_argument);
    // A refused controller is not kept, so the animator still has none.
    EXPECT_EQ(animator->Controller(), nullptr);
}

}  // namespace
