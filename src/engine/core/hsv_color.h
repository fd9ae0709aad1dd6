// Colours as hue, saturation and value, for transitions that sweep through the hues instead of
// mixing the channels (red to green passes yellow, not a muddy brown).
#pragma once

#include "engine/core/color.h"

namespace Engine {

struct HsvColor {
    // 0 .. 1 around the colour wheel from red (0) through green (1/3) and blue (2/3).
    float h = 0.0f;
    // 0 grey .. 1 pure.
    float s = 0.0f;
    // The brightest channel.
    float v = 0.0f;

    constexpr bool operator==(const HsvColor&) const = default;
};

// The alpha is dropped. A grey has hue and saturation 0.
HsvColor RgbToHsv(Color color);
// Hue wraps around (1.25 is 0.25); saturation and value are used as given.
Color HsvToRgb(HsvColor hsv, float alpha = 1.0f);
// Component by component, no wrap-around of the hue; t is clamped to 0 .. 1.
HsvColor LerpHsv(HsvColor from, HsvColor to, float t);

}  // namespace Engine
