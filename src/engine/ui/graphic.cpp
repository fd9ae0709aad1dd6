// Colour and rectangle shared by every graphic.
#include "engine/ui/graphic.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/component_kinds.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

glm::vec4 Graphic::DrawColour() const {
    glm::vec4 colour = _colour;
    colour.a *= CanvasGroup::CombinedAlpha(*GetGameObject());
    return colour;
}

RectTransform* Graphic::Rect() const {
    return RectOf(*GetGameObject());
}

}  // namespace Engine::UI
