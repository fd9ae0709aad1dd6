// Something an interface object draws: a colour, and whether the pointer can hit it.
//
// Behaviour only: a graphic works out what it would draw (rectangles, runs, colours) and a renderer
// reads that. The colour a renderer uses is Colour() with its alpha multiplied by the interaction
// groups above the object (DrawColour()).
#pragma once

#include <glm/vec4.hpp>

#include "engine/scene/component.h"

namespace Engine::UI {

class RectTransform;

class Graphic : public Component {
public:
    // Linear 0..1 red, green, blue, alpha.
    glm::vec4 Colour() const { return _colour; }
    void SetColour(glm::vec4 colour) { _colour = colour; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    glm::vec4 DrawColour() const;
    // The RectTransform of its object; null when it has none (it then draws and hits nothing).
    RectTransform* Rect() const;

private:
    glm::vec4 _colour{1.0f};
    bool _raycastTarget = true;
};

}  // namespace Engine::UI
