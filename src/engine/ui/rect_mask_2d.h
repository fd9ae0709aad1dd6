// Clips what is drawn under its object to its rectangle: scroll views put one on their viewport so
// entries scrolled out of it are neither seen nor hit.
//
// The clip is the screen-aligned box around the rectangle's world corners (the interface's world
// space is screen pixels), applied to graphics on its own object and every object under it. Masks
// nest: a graphic is clipped to the intersection of every active and enabled mask above it. Ray
// casts agree: a point outside any such mask hits nothing under it.
#pragma once

#include <glm/vec2.hpp>

#include "engine/input/rect.h"
#include "engine/scene/component.h"

namespace Engine::UI {

class RectMask2D : public Component {
public:
    // In screen pixels; empty when the object has no RectTransform.
    Engine::Rect ClipRect() const;

    // False when a mask on object or above it leaves screenPoint out.
    static bool IsVisibleAt(const GameObject& object, glm::vec2 screenPoint);
    // The part of a that is also in b; empty (zero size) when they do not meet.
    static Engine::Rect Intersect(const Engine::Rect& a, const Engine::Rect& b);
};

}  // namespace Engine::UI
