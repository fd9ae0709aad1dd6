/*
 * Runs the ready-made popup and list entry controllers on an object with a recording group, and
 * checks alpha, scale, state name and tag during and after the animations. The Idle tag tells rest
 * from motion: it is absent while a fade is under way and present in the resting states, except
 * for a closed popup, whose Close state goes without it. Build has to come first in a test,
 * because it creates the object that the other helpers read.
 */
#include "engine/anim/standard_ui_animations.h"

#include <gtest/gtest.h>

#include "engine/anim/animated_targets.h"
#include "engine/anim/animator.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace {

using Engine::StandardUiAnimations;

// A popup or list entry: its object carries the group that fades and the animator.
class StandardUiAnimationsTest : public ::testing::Test {
protected:
    void Build(std::shared_ptr<const Engine::AnimatorController> controller) {
        Engine::GameObject* object = Engine::GameObject::Create("Entry");
        transform = object->GetTransform();
        group = object->AddComponent<RecordingGroup>();
        animator = object->AddComponent<Engine::Animator>();
        animator->SetController(std::move(controller));
        driver.SetFixedStep(0.05);
    }
    void Seconds(double seconds) {
        // Rounds to the nearest frame: 0.15 / 0.05 falls just under 3 in doubles, and truncation
        // would run 2 frames.
        for (int i = 0; i < static_cast<int>(seconds / 0.05 + 0.5); ++i) {
            driver.RunFrame();
        }
    }
    Engine::AnimatorStateInfo Info() const { return animator->GetCurrentAnimatorStateInfo(0); }
    float Scale() const { return transform->LocalScale().x; }

    Engine::Runtime runtime;
    Engine::FrameDriver driver{runtime};
    Engine::Animator* animator = nullptr;
    Engine::Transform* transform = nullptr;
    RecordingGroup* group = nullptr;
};

TEST_F(StandardUiAnimationsTest, PopupOpenGrowsAndFadesInThenRestsInAnIdleState) {
    Build(StandardUiAnimations::PopupController());
    EXPECT_TRUE(Info().IsName("PopupOpen"));
    animator->Play("PopupOpen");
    Seconds(0.1);
    // 0.1 s being 0.4 of the way makes the animation 0.25 s long. The linear 0.88 below is 0.8 +
    // 0.4 * 0.2.
    EXPECT_NEAR(Info().NormalizedTime(), 0.4f, 1e-4f);
    EXPECT_FALSE(Info().IsTag("Idle"));
    EXPECT_NEAR(group->alpha, 0.4f, 1e-4f);
    // The growth eases out: past the linear 0.88 at four tenths of the way.
    EXPECT_GT(Scale(), 0.88f);
    EXPECT_LT(Scale(), 1.0f);

    // 0.3 s in all is past the 0.25 s end, so the state has passed on and the end pose is exact.
    Seconds(0.2);
    EXPECT_TRUE(Info().IsName("Idle"));
    EXPECT_TRUE(Info().IsTag("Idle"));
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(StandardUiAnimationsTest, PopupCloseShrinksAndFadesOutThenPassesToClose) {
    Build(StandardUiAnimations::PopupController());
    animator->Play("PopupClose");
    Seconds(0.15);
    EXPECT_TRUE(Info().IsName("PopupClose"));
    // At 0.6 of the way, a linear shrink from 1 to 0.8 would also stand at 0.88.
    EXPECT_NEAR(Info().NormalizedTime(), 0.6f, 1e-4f);
    EXPECT_NEAR(group->alpha, 0.4f, 1e-4f);
    // The shrink eases in: still above the linear 0.88.
    EXPECT_GT(Scale(), 0.88f);

    Seconds(0.15);
    EXPECT_TRUE(Info().IsName("Close"));
    EXPECT_FALSE(Info().IsTag("Idle"));
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FLOAT_EQ(Scale(), StandardUiAnimations::kPopupClosedScale);

    // Opening during the close starts over from the small transparent pose.
    animator->Play("PopupOpen");
    animator->Evaluate(0.0f);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FLOAT_EQ(Scale(), StandardUiAnimations::kPopupClosedScale);
}

TEST_F(StandardUiAnimationsTest, ListEntriesFadeAndRestInIdleTaggedStates) {
    Build(StandardUiAnimations::ListItemController());
    EXPECT_TRUE(Info().IsName("Reset"));
    EXPECT_TRUE(Info().IsTag("Idle"));

    animator->Play("FadeIn");
    Seconds(0.1);
    EXPECT_FALSE(Info().IsTag("Idle"));
    EXPECT_NEAR(group->alpha, 0.4f, 1e-4f);
    Seconds(0.2);
    EXPECT_TRUE(Info().IsName("Idle"));
    EXPECT_TRUE(Info().IsTag("Idle"));
    EXPECT_EQ(group->alpha, 1.0f);

    // A fading-out entry is busy until it is invisible; then it may be reused.
    animator->Play("FadeOut");
    Seconds(0.1);
    EXPECT_FALSE(Info().IsTag("Idle"));
    EXPECT_NEAR(group->alpha, 0.6f, 1e-4f);
    Seconds(0.2);
    // The check is on the tag, not a name: the invisible resting state counts as idle just as the
    // visible one does.
    EXPECT_TRUE(Info().IsTag("Idle"));
    EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(StandardUiAnimationsTest, ResetRestoresTheRestingPoseAtOnce) {
    Build(StandardUiAnimations::ListItemController());
    animator->Play("FadeOut");
    Seconds(0.1);
    // A scale set from outside, to show that Reset restores more than the alpha that FadeOut
    // changed.
    transform->SetLocalScale(glm::vec3(0.5f));

    animator->Play("Reset");
    // Reset takes no time: in one step of zero it applies its pose and passes on to Idle.
    animator->Evaluate(0.0f);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(transform->LocalScale(), glm::vec3(1.0f));
    EXPECT_TRUE(Info().IsName("Idle"));
    EXPECT_TRUE(Info().IsTag("Idle"));
}

}  // namespace
