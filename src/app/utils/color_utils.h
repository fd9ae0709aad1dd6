// Colour helpers for rich-text tags and colours written as text in layouts and tables.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/color.h"

namespace Utils {

class ColorUtils {
public:
    // "<color=#RRGGBB>" with upper-case digits; channels are clamped to 0..1 and scaled to 0..255.
    static std::string ToTag(Engine::Color color);

    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (any case; the "#" may be left out) or one of the colour
    // names rich text knows (red, cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white,
    // silver, grey, black, orange, brown, maroon, green, olive, navy, teal, aqua, magenta; any case).
    // White for an empty text or one that does not parse.
    static Engine::Color FromHexStringOrWhite(std::string_view hexString);

    // The colour's red, green and blue with the given alpha.
    static Engine::Color FromColorAndAlpha(Engine::Color color, float alpha);
};

}  // namespace Utils
