// The scene objects both animated lists make and look up: the parent of the drawn entries, the empty
// layout rectangles, an entry's handlers, the component that drives the list, and positions set
// through an interface rectangle (whose anchored position, not its transform, decides where it is).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace Engine {
class Component;
class GameObject;
class Transform;
}  // namespace Engine

namespace Engine::UI {
class RectTransform;
}

namespace Utils::LayoutAnimator {

class ILayoutElementHandler;
class LayoutAnimatorInteractionBehaviour;
class LayoutAnimatorVisualElementBehaviour;

class LayoutAnimatorHierarchy {
public:
    LayoutAnimatorHierarchy() = delete;

    // The layout container's parent rectangle; a container without one is a programming error
    // (std::invalid_argument).
    static Engine::UI::RectTransform& ViewportOf(const Engine::UI::RectTransform& virtualLayoutParent);

    // The nearest interaction component on the container or above it; when there is none, a new one
    // on the nearest object from the container up that carries a scroll view, else on the container.
    static LayoutAnimatorInteractionBehaviour& FindOrAddInteraction(
        Engine::UI::RectTransform& virtualLayoutParent);

    // "VisualParent", the last child of the viewport (so it draws over the layout), covering it, at
    // local position (0, 0, 0) and scale (1, 1, 1).
    static Engine::UI::RectTransform* CreateVisualParent(Engine::UI::RectTransform& viewport);

    // An empty rectangle of the given size and pivot, the last child of the container, at local
    // position (0, 0, 0) and scale (1, 1, 1).
    static Engine::UI::RectTransform* CreateVirtualElement(Engine::UI::RectTransform& virtualLayoutParent,
                                                           std::string name, glm::vec2 size, glm::vec2 pivot);

    // The main component itself when it is a handler, else a handler on its object, else a new
    // DefaultLayoutElementAnimator there.
    static ILayoutElementHandler& ResolveHandler(Engine::Component& mainComponent);
    static LayoutAnimatorVisualElementBehaviour& ResolveElementBehaviour(Engine::GameObject& object);

    // The pivot's world position; a rectangle's layout is brought up to date first.
    static glm::vec3 WorldPosition(const Engine::Transform& transform);
    // Moves the object so that its pivot lands there; a rectangle moves by its anchored position.
    static void SetWorldPosition(Engine::Transform& transform, glm::vec3 position);
    static void SetLocalPosition(Engine::Transform& transform, glm::vec3 position);
};

}  // namespace Utils::LayoutAnimator
