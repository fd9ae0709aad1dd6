/*
 * Builds and looks up the scene objects an animated list works with, holding no state of its own.
 * A list takes its container's viewport and makes the visual parent there; then, for each entry,
 * it makes a layout rectangle under the container and resolves the components on the drawn object.
 * The component lookups return what is already present before adding anything, so a repeated call
 * gives the same component. New rectangles and world positions both go through SetLocalPosition.
 */
#include "ui/layout_animator/layout_animator_hierarchy.h"

#include <stdexcept>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "ui/layout_animator/default_layout_element_animator.h"
#include "ui/layout_animator/i_layout_element_handler.h"
#include "ui/layout_animator/layout_animator_interaction_behaviour.h"
#include "ui/layout_animator/layout_animator_visual_element_behaviour.h"

namespace Utils::LayoutAnimator {

Engine::UI::RectTransform& LayoutAnimatorHierarchy::ViewportOf(
    const Engine::UI::RectTransform& virtualLayoutParent) {
    Engine::UI::RectTransform* viewport = virtualLayoutParent.ParentRect();
    if (viewport == nullptr) {
        throw std::invalid_argument("Animated list: the layout container '" +
                                    virtualLayoutParent.GetGameObject()->Name() +
                                    "' has no parent rectangle to serve as its viewport");
    }
    return *viewport;
}

LayoutAnimatorInteractionBehaviour& LayoutAnimatorHierarchy::FindOrAddInteraction(
    Engine::UI::RectTransform& virtualLayoutParent) {
    Engine::GameObject* container = virtualLayoutParent.GetGameObject();
    // Lists under one scroll view end up sharing a component here: the second list finds the one
    // added for the first.
    if (auto* found = container->GetComponentInParent<LayoutAnimatorInteractionBehaviour>()) {
        return *found;
    }
    Engine::GameObject* holder = container;
    if (auto* scroll = container->GetComponentInParent<Engine::UI::ScrollRect>()) {
        holder = scroll->GetGameObject();
    }
    return *holder->AddComponent<LayoutAnimatorInteractionBehaviour>();
}

Engine::UI::RectTransform* LayoutAnimatorHierarchy::CreateVisualParent(Engine::UI::RectTransform& viewport) {
    Engine::GameObject* object = Engine::GameObject::Create("VisualParent", viewport.GetTransform());
    auto* rect = object->AddComponent<Engine::UI::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    // Position zero puts this pivot on the viewport's pivot, so the two must be equal for the
    // rectangles to coincide. With a viewport pivot of (0, 1) and a child pivot of (0.5, 0.5), the
    // child would be centred on the viewport's top left corner.
    rect->SetPivot(viewport.Pivot());
    // Comes after anchors, size and pivot, because the anchored position is worked out from the
    // layout they give.
    SetLocalPosition(*object->GetTransform(), glm::vec3(0.0f));
    object->GetTransform()->SetLocalScale(glm::vec3(1.0f));
    return rect;
}

Engine::UI::RectTransform* LayoutAnimatorHierarchy::CreateVirtualElement(
    Engine::UI::RectTransform& virtualLayoutParent, std::string name, glm::vec2 size, glm::vec2 pivot) {
    Engine::GameObject* object =
        Engine::GameObject::Create(std::move(name), virtualLayoutParent.GetTransform());
    auto* rect = object->AddComponent<Engine::UI::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetPivot(pivot);
    SetLocalPosition(*object->GetTransform(), glm::vec3(0.0f));
    object->GetTransform()->SetLocalScale(glm::vec3(1.0f));
    return rect;
}

ILayoutElementHandler& LayoutAnimatorHierarchy::ResolveHandler(Engine::Component& mainComponent) {
    // The entry type need not derive from the handler interface, so only a run-time cast from the
    // component base can tell.
    if (auto* own = dynamic_cast<ILayoutElementHandler*>(&mainComponent)) {
        return *own;
    }
    Engine::GameObject* object = mainComponent.GetGameObject();
    if (auto* onObject = object->GetComponent<ILayoutElementHandler>()) {
        return *onObject;
    }
    return *object->AddComponent<DefaultLayoutElementAnimator>();
}

LayoutAnimatorVisualElementBehaviour& LayoutAnimatorHierarchy::ResolveElementBehaviour(
    Engine::GameObject& object) {
    if (auto* found = object.GetComponent<LayoutAnimatorVisualElementBehaviour>()) {
        return *found;
    }
    return *object.AddComponent<LayoutAnimatorVisualElementBehaviour>();
}

glm::vec3 LayoutAnimatorHierarchy::WorldPosition(const Engine::Transform& transform) {
    if (const auto* rect = transform.GetGameObject()->GetComponent<Engine::UI::RectTransform>()) {
        return rect->LocalToWorld(glm::vec3(0.0f));
    }
    return transform.Position();
}

void LayoutAnimatorHierarchy::SetWorldPosition(Engine::Transform& transform, glm::vec3 position) {
    glm::vec3 local = position;
    if (const Engine::Transform* parent = transform.Parent()) {
        const auto* parentRect = parent->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
        // A rectangle parent converts through its layout, another parent through its transform;
        // without a parent, world and local coordinates are the same.
        local = parentRect != nullptr ? parentRect->WorldToLocal(position)
                                      : parent->InverseTransformPoint(position);
    }
    SetLocalPosition(transform, local);
}

void LayoutAnimatorHierarchy::SetLocalPosition(Engine::Transform& transform, glm::vec3 position) {
    if (auto* rect = transform.GetGameObject()->GetComponent<Engine::UI::RectTransform>()) {
        // Shifts the anchored position by the distance still to go, which keeps the offset that
        // the anchors add. With an anchored x of 10, a layout x of 60 and a wanted x of 100, it
        // becomes 10 + (100 - 60) = 50, and the offset of 50 brings the pivot to 100.
        rect->SetAnchoredPosition3D(rect->AnchoredPosition3D() + (position - rect->LayoutLocalPosition()));
    }
    transform.SetLocalPosition(position);
}

}  // namespace Utils::LayoutAnimator
