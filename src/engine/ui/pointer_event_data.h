// What the event system knows about one pointer (a finger or the mouse) during a press, handed to
// every handler it calls.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/object_handle.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

struct PointerEventData {
    int pointerId = 0;
    // Screen pixels from the bottom left.
    glm::vec2 position{0.0f};
    // Movement since the previous event of this pointer.
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    // The topmost object hit at the last position; null over nothing.
    ObjectHandle<GameObject> pointerEnter;
    // The object that took the press (its down or click handler), and the one that takes the drag.
    ObjectHandle<GameObject> pointerPress;
    ObjectHandle<GameObject> pointerDrag;
    bool pressed = false;
    bool dragging = false;
    // Cleared once the pointer has dragged: a drag never ends in a click.
    bool eligibleForClick = false;
};

}  // namespace Engine::UI
