// Engine colours go into graphics as the four-component vectors the drawing side uses.
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/color.h"

namespace Utils {

inline glm::vec4 ToGraphicColor(Engine::Color color) {
    return {color.r, color.g, color.b, color.a};
}

}  // namespace Utils
