// Sits on an animated list's scroll view (or container): once per frame it drives the lists that
// registered with it, then lets the list's controls take input only while nothing animates; it also
// tells the entries whether the player is dragging the list, so they stick to their places instead of
// trailing behind.
//
// Several lists may share one of these. Each registers its update action and its animation check
// under its own key (the list object's address) and withdraws them with Unregister when it goes, so
// every list is driven and none leaves a dangling callable behind. The calls without a key keep their
// plain meaning for a single caller: they replace the one unkeyed action or check. IsAnimating is
// true when any registered check says so.
#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/ui/event_handlers.h"
#include "ui/layout_animator/keyed_callbacks.h"

namespace Engine::UI {
class CanvasGroup;
}

namespace Utils::LayoutAnimator {

class LayoutAnimatorInteractionBehaviour : public Engine::Component,
                                           public Engine::UI::IBeginDragHandler,
                                           public Engine::UI::IEndDragHandler {
public:
    using UpdateAction = std::function<void()>;
    using AnimationCheck = std::function<bool()>;

    // True between the start and the end of a drag of the list.
    bool IsInteracting() const { return _isInteracting; }
    void SetIsInteracting(bool value) { _isInteracting = value; }

    // Whether any registered check reports an animation; false when none is registered.
    bool IsAnimating() const;

    // Replace the unkeyed check or action; an empty callable removes it.
    void SetAnimationCheckFunction(AnimationCheck check) {
        SetAnimationCheckFunction(nullptr, std::move(check));
    }
    void SetUpdateAction(UpdateAction action) { SetUpdateAction(nullptr, std::move(action)); }
    // Replace the check or action kept under owner; an empty callable removes it.
    void SetAnimationCheckFunction(const void* owner, AnimationCheck check);
    void SetUpdateAction(const void* owner, UpdateAction action);
    // Removes both of owner's callables.
    void Unregister(const void* owner);

    // The interaction group of its object, taken or added when it is created; null before that.
    Engine::UI::CanvasGroup* Group() const { return _canvasGroup; }

    void OnBeginDrag(Engine::UI::PointerEventData& event) override;
    void OnEndDrag(Engine::UI::PointerEventData& event) override;

protected:
    void Awake() override;
    void Update() override;
    // A drag cut short by hiding the list never sends its end: the flag would stick.
    void OnDisable() override;

private:
    bool _isInteracting = false;
    KeyedCallbacks<bool()> _animationChecks;
    KeyedCallbacks<void()> _updateActions;
    // On its own object, so it lives as long as this component.
    Engine::UI::CanvasGroup* _canvasGroup = nullptr;
};

}  // namespace Utils::LayoutAnimator
