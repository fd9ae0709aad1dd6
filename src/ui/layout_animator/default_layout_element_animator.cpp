/*
 * Turns joining and leaving a list into animator states started by name, and works out whether the
 * entry is busy from the tag of the current state, so no flag has to be kept in step with the
 * animation. Starting a state returns at once; the list learns that it has ended by asking again.
 * The animator handle is read anew on each call, with a branch for an animator that is unset or
 * gone.
 */
#include "ui/layout_animator/default_layout_element_animator.h"

#include "framework/log.h"

namespace Utils::LayoutAnimator {

void DefaultLayoutElementAnimator::Awake() {
    if (!DefaultAnimator) {
        DefaultAnimator = GetComponent<Engine::Animator>();
    }
}

void DefaultLayoutElementAnimator::OnEnable() {
    if (Engine::Animator* animator = DefaultAnimator.Get()) {
        animator->Play(StateReset);
    }
}

void DefaultLayoutElementAnimator::OnAddedToLayoutGroup() {
    if (Engine::Animator* animator = DefaultAnimator.Get()) {
        animator->Play(StateFadeIn);
    } else {
        GetGameObject()->SetActive(true);
    }
}

void DefaultLayoutElementAnimator::OnRemovedFromLayoutGroup() {
    if (Engine::Animator* animator = DefaultAnimator.Get()) {
        animator->Play(StateFadeOut);
    } else {
        GetGameObject()->SetActive(false);
    }
}

bool DefaultLayoutElementAnimator::IsAnimating() const {
    const Engine::Animator* animator = DefaultAnimator.Get();
    // An animator that is switched off could stay in a fade state for good; counting it as busy
    // would keep IsReusable false just as long.
    if (animator == nullptr || !animator->IsActiveAndEnabled()) {
        return false;
    }
    return !animator->GetCurrentAnimatorStateInfo(0).IsTag(TagIdle);
}

bool DefaultLayoutElementAnimator::IsReusable() const {
    return !DefaultAnimator || !IsAnimating();
}

// Looks at the tag alone, so for a disabled animator left in a fade state this can match that
// fade's tag while IsAnimating says false.
bool DefaultLayoutElementAnimator::CompareCurrentTag(const std::string& tag) const {
    const Engine::Animator* animator = DefaultAnimator.Get();
    return animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).IsTag(tag);
}

void DefaultLayoutElementAnimator::PlayCustom(const std::string& animName) {
    if (Engine::Animator* animator = DefaultAnimator.Get()) {
        animator->Play(animName);
        return;
    }
    Corvane::Common::Log::Error("Can not play custom animation '" + animName +
                                "'. Object has no animator component: '" + GetGameObject()->Name() + "'");
}

}  // namespace Utils::LayoutAnimator
