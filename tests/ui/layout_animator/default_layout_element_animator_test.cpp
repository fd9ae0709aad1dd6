/*
 * Runs list entries through their fade states and checks when they count as busy and when they may
 * be reused. DefaultLayoutElementAnimator is tested as a component with an animator, without one,
 * and with one assigned by hand; ElementAnimationHandler is tested as a plain object around an
 * animator. Calls such as OnAddedToLayoutGroup switch the animator's state at once, and the frame
 * driver then moves time on until the fade has run out. Busy and reusable are therefore checked on
 * both sides of a run of frames.
 */
#include "ui/layout_animator/default_layout_element_animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/standard_ui_animations.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "support/captured_log.h"
#include "ui/layout_animator/element_animation_handler.h"

namespace {

using Utils::LayoutAnimator::DefaultLayoutElementAnimator;
using Utils::LayoutAnimator::ElementAnimationHandler;

class EntryAnimationTest : public ::testing::Test {
protected:
    // A fixed step of 0.05 seconds ties the frame counts in the tests to exact animation times.
    EntryAnimationTest() { driver.SetFixedStep(0.05); }

    Engine::GameObject* Entry(const std::string& name, bool withAnimator) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        if (withAnimator) {
            object->AddComponent<Engine::Animator>()->SetController(
                Engine::StandardUiAnimations::ListItemController());
        }
        return object;
    }
    // Reads the state on layer 0. The object must carry an Animator, as the result of GetComponent
    // is used unchecked.
    static std::string State(const Engine::GameObject* object) {
        return object->GetComponent<Engine::Animator>()->GetCurrentAnimatorStateInfo(0).Name();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            driver.RunFrame();
        }
    }

    Engine::Runtime runtime;
    // Built from runtime, so it has to be declared after it; members are constructed in order of
    // declaration and destroyed in reverse.
    Engine::FrameDriver driver{runtime};
};

TEST_F(EntryAnimationTest, WithAnAnimatorTheEntryIsBusyUntilItRestsInAnIdleState) {
    Engine::GameObject* object = Entry("Crate", true);
    auto* handler = object->AddComponent<DefaultLayoutElementAnimator>();
    // Nothing assigned an animator here, so the component must have picked up the one on its own
    // object.
    ASSERT_TRUE(handler->DefaultAnimator);
    Frames(2);
    EXPECT_TRUE(handler->CompareCurrentTag("Idle"));
    EXPECT_FALSE(handler->IsAnimating());
    EXPECT_TRUE(handler->IsReusable());

    // Holds a pointer to the method together with the state it should start, so that adding and
    // removing go through the same checks.
    struct Case {
        void (DefaultLayoutElementAnimator::*call)();
        const char* state;
    };
    for (const Case& c : {Case{&DefaultLayoutElementAnimator::OnAddedToLayoutGroup, "FadeIn"},
                          Case{&DefaultLayoutElementAnimator::OnRemovedFromLayoutGroup, "FadeOut"}}) {
        SCOPED_TRACE(c.state);
        (handler->*c.call)();
        // No frame has run since the call, so the state must change within it. The object stays
        // active even on removal, because a hidden entry could not show its fade.
        EXPECT_EQ(State(object), c.state);
        EXPECT_TRUE(object->ActiveSelf());
        EXPECT_TRUE(handler->IsAnimating());
        EXPECT_FALSE(handler->IsReusable());
        EXPECT_FALSE(handler->CompareCurrentTag("Idle"));
        // Six steps of 0.05 make 0.3 seconds, just past the 0.25 of the fade; five would land
        // exactly on its end.
        Frames(6);  // the fades last a quarter of a second
        EXPECT_EQ(State(object), "Idle");
        EXPECT_FALSE(handler->IsAnimating());
        EXPECT_TRUE(handler->IsReusable());
    }

    // Hidden mid-fade it is no longer busy; shown again it starts from its resting pose.
    handler->OnRemovedFromLayoutGroup();
    object->SetActive(false);
    // No frame is run after hiding, so the fade cannot have finished. The entry stops being busy
    // because it is inactive.
    EXPECT_FALSE(handler->IsAnimating());
    EXPECT_TRUE(handler->IsReusable());
    object->SetActive(true);
    EXPECT_EQ(State(object), "Reset");

    CapturedLog log;
    handler->PlayCustom("FadeOut");
    EXPECT_EQ(State(object), "FadeOut");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(EntryAnimationTest, WithoutAnAnimatorTheEntryShowsAndHidesAtOnce) {
    Engine::GameObject* object = Entry("Plain", false);
    auto* handler = object->AddComponent<DefaultLayoutElementAnimator>();
    EXPECT_FALSE(handler->DefaultAnimator);

    // With no fade to wait for, removal deactivates the object within the call, and adding
    // activates it again.
    handler->OnRemovedFromLayoutGroup();
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_TRUE(handler->IsReusable());
    handler->OnAddedToLayoutGroup();
    EXPECT_TRUE(object->ActiveSelf());
    // Nothing ever plays, so a shown entry can be hidden at once too.
    EXPECT_FALSE(handler->IsAnimating());
    EXPECT_TRUE(handler->IsReusable());
    // The tag comparison is false without an animator, although the entry is at rest. Whether an
    // entry is reusable can therefore not be decided by the tag alone.
    EXPECT_FALSE(handler->CompareCurrentTag("Idle"));

    CapturedLog log;
    handler->PlayCustom("Spin");
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{
                  "Can not play custom animation 'Spin'. Object has no animator component: 'Plain'"}));
}

TEST_F(EntryAnimationTest, AnAnimatorSetBeforeCreationIsKept) {
    Engine::GameObject* object = Entry("Holder", true);
    Engine::GameObject* child = Entry("Face", true);
    child->GetTransform()->SetParent(object->GetTransform());
    // Deactivated before the component is added, so that the animator can be assigned before the
    // component first becomes active. Holder has an animator of its own, which must not replace
    // the chosen one.
    object->SetActive(false);
    auto* handler = object->AddComponent<DefaultLayoutElementAnimator>();
    handler->DefaultAnimator = child->GetComponent<Engine::Animator>();
    object->SetActive(true);
    EXPECT_EQ(handler->DefaultAnimator.Get(), child->GetComponent<Engine::Animator>());
    handler->OnAddedToLayoutGroup();
    EXPECT_EQ(State(child), "FadeIn");
    // Only the child's animator may react, even though both objects have a controller with the
    // same states.
    EXPECT_NE(State(object), "FadeIn");
}

TEST_F(EntryAnimationTest, ThePlainHandlerFollowsTheSameRules) {
    Engine::GameObject* object = Entry("Crate", true);
    // A local object, not a component, so it is given its animator directly and can outlive it, as
    // the end of this test requires.
    ElementAnimationHandler handler(object->GetComponent<Engine::Animator>());
    Frames(1);
    EXPECT_FALSE(handler.IsAnimating());
    handler.Play("FadeIn");
    EXPECT_TRUE(handler.IsAnimating());
    EXPECT_FALSE(handler.CompareCurrentTag("Idle"));
    Frames(6);
    EXPECT_FALSE(handler.IsAnimating());
    EXPECT_TRUE(handler.CompareCurrentTag("Idle"));
    handler.Play("FadeOut");
    object->SetActive(false);
    EXPECT_FALSE(handler.IsAnimating());

    // Its animator gone, it animates nothing and says so when asked to play.
    Engine::Object::Destroy(object);
    // Lets the destruction take place, so the handler is left with a reference to an animator that
    // is gone.
    Frames(1);
    CapturedLog log;
    EXPECT_FALSE(handler.IsAnimating());
    handler.Play("FadeIn");
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{
                  "[ElementAnimationHandler] Can not play animation 'FadeIn': no animator is set"}));
}

}  // namespace
