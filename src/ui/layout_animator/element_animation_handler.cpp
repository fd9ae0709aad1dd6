/*
 * Answers tag questions from the current state of the animator's layer 0 and starts states by
 * name, keeping no record of what it started. The handle is resolved on each call, so the animator
 * may be set, swapped or destroyed between calls.
 */
#include "ui/layout_animator/element_animation_handler.h"

#include "framework/log.h"

namespace Utils::LayoutAnimator {

bool ElementAnimationHandler::IsAnimating() const {
    const Engine::Animator* animator = ElementAnimator.Get();
    if (animator == nullptr || !animator->IsActiveAndEnabled()) {
        return false;
    }
    return !animator->GetCurrentAnimatorStateInfo(0).IsTag(TagIdle);
}

// A missing animator matches no tag, not even TagIdle, although IsAnimating then reports that
// nothing is running.
bool ElementAnimationHandler::CompareCurrentTag(const std::string& tag) const {
    const Engine::Animator* animator = ElementAnimator.Get();
    return animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).IsTag(tag);
}

void ElementAnimationHandler::Play(const std::string& stateName) {
    if (Engine::Animator* animator = ElementAnimator.Get()) {
        animator->Play(stateName);
        return;
    }
    Corvane::Common::Log::Error("Can not play animation '" + stateName + "': no animator is set",
                                "ElementAnimationHandler");
}

}  // namespace Utils::LayoutAnimator
