// What a clip tints: an image, a label, any graphic with one colour. The animator finds it among the
// components of a curve's target object.
#pragma once

#include "engine/core/color.h"

namespace Engine {

class IAnimatedColor {
public:
    virtual ~IAnimatedColor() = default;
    virtual void SetColor(Color color) = 0;
};

}  // namespace Engine
