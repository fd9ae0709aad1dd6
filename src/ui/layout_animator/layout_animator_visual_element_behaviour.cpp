/*
 * Moves an entry's own transform towards the element bound by Init, once per LateUpdate, comparing
 * world positions because the two sit under different parents.
 */
#include "ui/layout_animator/layout_animator_visual_element_behaviour.h"

#include <glm/geometric.hpp>

#include "engine/scene/math.h"
#include "engine/scene/time.h"
#include "engine/ui/rect_transform.h"
#include "ui/layout_animator/layout_animator_hierarchy.h"
#include "ui/layout_animator/layout_animator_interaction_behaviour.h"

namespace Utils::LayoutAnimator {

void LayoutAnimatorVisualElementBehaviour::Init(Engine::UI::RectTransform* virtualTransform,
                                                LayoutAnimatorInteractionBehaviour* interaction) {
    // Called again whenever a pooled instance is reused, so both links are replaced together.
    _virtualTransform = virtualTransform;
    _interactionBehaviour = interaction;
}

bool LayoutAnimatorVisualElementBehaviour::CompareVirtualTransform(
    const Engine::UI::RectTransform* virtualTransform) const {
    // Without the null test, an orphan's dead handle would match a null argument.
    return virtualTransform != nullptr && _virtualTransform.Get() == virtualTransform;
}

void LayoutAnimatorVisualElementBehaviour::LateUpdate() {
    Follow(Engine::Time::DeltaTime());
}

void LayoutAnimatorVisualElementBehaviour::Follow(float deltaSeconds) {
    const Engine::UI::RectTransform* target = _virtualTransform.Get();
    // A removed entry therefore fades out where it stands: its element is deactivated at once,
    // before it is destroyed.
    if (target == nullptr || !target->GetGameObject()->ActiveInHierarchy()) {
        return;
    }
    const LayoutAnimatorInteractionBehaviour* interaction = _interactionBehaviour.Get();
    // Tested before dragging, so waiting for animations wins when both hold.
    if (interaction != nullptr && interaction->IsAnimating()) {
        return;
    }
    Engine::Transform& own = *GetTransform();
    const glm::vec3 goal = LayoutAnimatorHierarchy::WorldPosition(*target->GetTransform());
    if (interaction != nullptr && interaction->IsInteracting()) {
        LayoutAnimatorHierarchy::SetWorldPosition(own, goal);
        return;
    }
    const glm::vec3 current = LayoutAnimatorHierarchy::WorldPosition(own);
    const glm::vec3 offset = goal - current;
    // With the defaults, an offset of (3, 4, 0) gives 25 and moves; at 0.02 s the step is 0.2 of
    // the way, 1 unit of 5. Below the threshold the small remainder stays.
    if (glm::dot(offset, offset) >= Threshold) {
        LayoutAnimatorHierarchy::SetWorldPosition(own,
                                                  Engine::Math::Lerp(current, goal, deltaSeconds * Speed));
    }
}

}  // namespace Utils::LayoutAnimator
