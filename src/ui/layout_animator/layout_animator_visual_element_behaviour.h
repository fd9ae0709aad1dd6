// On every drawn list entry: moves it towards the empty layout rectangle it stands for, so that an
// entry whose place changes glides there instead of jumping.
//
// Each frame, after the scroll view has moved the content: nothing when it follows no element, when
// that element is hidden, or while the list waits for animations; while the player drags the list it
// sticks to the element; otherwise, once it is at least sqrt(Threshold) away, it covers the fraction
// frame time x Speed (at most all) of the remaining way.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object_handle.h"
#include "engine/ui/rect_transform.h"
#include "ui/layout_animator/layout_animator_interaction_behaviour.h"

namespace Utils::LayoutAnimator {

class LayoutAnimatorVisualElementBehaviour : public Engine::Component {
public:
    // 10 per second: most of the way in a quarter of a second, like the fades.
    float Speed = 10.0f;
    // Compared with the squared distance: within one unit an entry counts as arrived.
    float Threshold = 1.0f;

    // interaction may be null (the list then never waits or sticks).
    void Init(Engine::UI::RectTransform* virtualTransform, LayoutAnimatorInteractionBehaviour* interaction);

    // The element it followed is gone (or it never followed one): nothing holds its place any more.
    bool IsOrphan() const { return !_virtualTransform.IsAlive(); }
    bool CompareVirtualTransform(const Engine::UI::RectTransform* virtualTransform) const;
    // Null when it follows nothing or the element has been destroyed.
    Engine::UI::RectTransform* VirtualTransform() const { return _virtualTransform.Get(); }

    // One frame of following; LateUpdate calls it with the frame time.
    void Follow(float deltaSeconds);

protected:
    void LateUpdate() override;

private:
    Engine::ObjectHandle<Engine::UI::RectTransform> _virtualTransform;
    Engine::ObjectHandle<LayoutAnimatorInteractionBehaviour> _interactionBehaviour;
};

}  // namespace Utils::LayoutAnimator
