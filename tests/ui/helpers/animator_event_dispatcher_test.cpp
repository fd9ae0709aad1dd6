#include "ui/helpers/animator_event_dispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "helpers_fixture.h"
#include "support/captured_log.h"
#include "ui/helpers/animator_extensions.h"

namespace {

using Engine::AnimatorState;

std::shared_ptr<const Engine::UiAnimationClip> Clip(Engine::WrapMode wrap) {
    return std::make_shared<Engine::UiAnimationClip>(
        "Bounce", 0.45f,
        std::vector<Engine::UiClipCurve>{Engine::UiClipCurve::Tween(
            "", Engine::UiClipProperty::LocalScale, Engine::UiClipCurve::Vector({1, 1, 1}),
            Engine::UiClipCurve::Vector({1.2f, 1.2f, 1}), 0.0f, 0.45f)},
        wrap);
}

AnimatorState State(std::string name, Engine::WrapMode wrap = Engine::WrapMode::Once, std::string next = {}) {
    AnimatorState state;
    state.name = std::move(name);
    state.clip = Clip(wrap);
    state.next = std::move(next);
    return state;
}

// A reward badge: resting in "Idle"; "Reward" plays once and holds; "Shake" passes back into
// "Idle"; "Pulse" loops. Each lasts 0.45 s.
class AnimatorEventDispatcherTest : public HelpersFixture {
protected:
    AnimatorEventDispatcherTest() {
        auto controller = std::make_shared<Engine::AnimatorController>("Badge");
        AnimatorState idle;
        idle.name = "Idle";
        controller->AddState(idle);
        controller->AddState(State("Reward"));
        controller->AddState(State("Shake", Engine::WrapMode::Once, "Idle"));
        controller->AddState(State("Pulse", Engine::WrapMode::Loop));
        badge = Engine::GameObject::Create("Badge");
        animator = badge->AddComponent<Engine::Animator>();
        animator->SetController(controller);
        Frames(1);
    }

    // Plays the state and returns the engine times (from the play) at which the callback ran.
    std::vector<double> CompletionsOf(const std::string& state, double seconds = 2.0) {
        std::vector<double> completions;
        const double start = Engine::Time::TimeSinceStart();
        Utils::PlayAnimationState(*animator, state, [&completions, start] {
            completions.push_back(Engine::Time::TimeSinceStart() - start);
        });
        RunUntil(start + seconds);
        return completions;
    }

    Engine::GameObject* badge = nullptr;
    Engine::Animator* animator = nullptr;
};

TEST_F(AnimatorEventDispatcherTest, CompletesOnceWhenTheStateHasFinishedOrBeenLeft) {
    struct Case {
        const char* state;
        double completedAfter;
    };
    // At 0.4 s each is short of its end; by 0.5 s each has reached it: held, passed on, or looped.
    const Case cases[] = {{"Reward", 0.5}, {"Shake", 0.5}, {"Pulse", 0.5}};
    for (const Case& c : cases) {
        const std::vector<double> completions = CompletionsOf(c.state);
        ASSERT_EQ(completions.size(), 1u) << c.state;
        EXPECT_NEAR(completions[0], c.completedAfter, 1e-6) << c.state;
        EXPECT_EQ(badge->GetComponent<Utils::AnimatorEventDispatcher>(), nullptr) << c.state;
    }
}

TEST_F(AnimatorEventDispatcherTest, LeavingTheStateEarlyCompletesIt) {
    int completed = 0;
    Utils::PlayAnimationState(*animator, "Reward", [&completed] { ++completed; });
    Frames(2);
    EXPECT_EQ(completed, 0);
    animator->Play("Idle");
    Frames(1);
    EXPECT_EQ(completed, 1);
    Frames(10);
    EXPECT_EQ(completed, 1);
}

TEST_F(AnimatorEventDispatcherTest, NothingToWaitForCompletesAtTheFirstFrame) {
    CapturedLog log;
    // An unknown state leaves the animator where it was (with a warning of its own).
    std::vector<double> completions = CompletionsOf("Missing", 1.0);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_NEAR(completions[0], 0.1, 1e-6);

    // A dispatcher whose animator is gone.
    int completed = 0;
    auto* dispatcher = Engine::GameObject::Create("Orphan")->AddComponent<Utils::AnimatorEventDispatcher>();
    dispatcher->Init(animator, "Reward", [&completed] { ++completed; });
    animator->Play("Reward");
    Engine::Object::Destroy(animator);
    Frames(3);
    EXPECT_EQ(completed, 1);
}

}  // namespace
