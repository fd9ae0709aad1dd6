/*
 * Runs the registered lists once per frame and switches the input of a canvas group by their
 * combined animation state. Actions and checks sit in two separate keyed lists, so an owner may
 * have either one without the other. The drag flag is independent of both: it is set and cleared
 * by drag events, by disabling, or directly through its setter.
 */
#include "ui/layout_animator/layout_animator_interaction_behaviour.h"

#include "engine/ui/canvas_group.h"

namespace Utils::LayoutAnimator {

bool LayoutAnimatorInteractionBehaviour::IsAnimating() const {
    bool animating = false;
    _animationChecks.Walk([&animating](const AnimationCheck& check) {
        // The walk ends at the first check that says true, so later checks may not be called in a
        // given frame and must not rely on it.
        animating = check();
        return !animating;
    });
    return animating;
}

void LayoutAnimatorInteractionBehaviour::SetAnimationCheckFunction(const void* owner, AnimationCheck check) {
    _animationChecks.Set(owner, std::move(check));
}

void LayoutAnimatorInteractionBehaviour::SetUpdateAction(const void* owner, UpdateAction action) {
    _updateActions.Set(owner, std::move(action));
}

// May be called from inside a running action or check: the entry is then only marked, and is
// destroyed after the walk.
void LayoutAnimatorInteractionBehaviour::Unregister(const void* owner) {
    _animationChecks.Remove(owner);
    _updateActions.Remove(owner);
}

void LayoutAnimatorInteractionBehaviour::Awake() {
    _canvasGroup = GetComponent<Engine::UI::CanvasGroup>();
    if (_canvasGroup == nullptr) {
        _canvasGroup = GetGameObject()->AddComponent<Engine::UI::CanvasGroup>();
    }
}

void LayoutAnimatorInteractionBehaviour::Update() {
    _updateActions.Walk([](const UpdateAction& action) {
        action();
        return true;
    });
    // Asked after the actions have run, so an animation started in this frame blocks input at
    // once.
    if (_canvasGroup != nullptr) {
        _canvasGroup->SetInteractable(!IsAnimating());
    }
}

void LayoutAnimatorInteractionBehaviour::OnDisable() {
    _isInteracting = false;
}

void LayoutAnimatorInteractionBehaviour::OnBeginDrag(Engine::UI::PointerEventData&) {
    _isInteracting = true;
}

void LayoutAnimatorInteractionBehaviour::OnEndDrag(Engine::UI::PointerEventData&) {
    _isInteracting = false;
}

}  // namespace Utils::LayoutAnimator
