/*
 * Zero alpha hides the graphic; the raycast flag is set separately.
 */
#include "ui/helpers/simple_graphic.h"

namespace Utils {

void SimpleGraphic::Reset() {
    SetColour(glm::vec4(0.0f));
    SetRaycastTarget(true);
}

}  // namespace Utils
