/*
 * Checks the animator each frame and calls back once its state is over; Init has to come before
 * the first Update, since an unset Animator counts as finished.
 */
#include "ui/helpers/animator_event_dispatcher.h"

#include <utility>

namespace Utils {

void AnimatorEventDispatcher::Init(Engine::Animator* animator, std::string stateName,
                                   std::function<void()> onCompleted) {
    Animator = animator;
    StateName = std::move(stateName);
    OnCompleted = std::move(onCompleted);
}

void AnimatorEventDispatcher::Update() {
    if (Animator) {
        const Engine::AnimatorStateInfo info = Animator->GetCurrentAnimatorStateInfo(0);
        // In the state at 0.6 it waits; at 1.0, or in another state, it goes on.
        if (info.IsName(StateName) && info.NormalizedTime() < 1.0f) {
            return;
        }
    }
    // Asked for first: the removal stands even when the callback throws.
    Engine::Object::Destroy(this);
    if (OnCompleted) {
        OnCompleted();
    }
}

}  // namespace Utils
