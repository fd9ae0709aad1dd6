// Plain text as strokes for pictures drawn on a RasterCanvas (charts, labels of generated art): lower-case
// letters, digits and a little punctuation on a grid of 4 by 6 units, drawn at any size with round
// ends. No font file is needed. Upper-case letters draw as their lower-case forms; characters the
// set lacks draw as a blank.
#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string_view>

#include "content/art/raster_canvas.h"
#include "content/art/paint.h"
#include "content/art/shape.h"

namespace Content {

enum class TextAlign { Left, Centre, Right };

class StrokeText {
public:
    // `height`: from the top of a digit to the baseline, in design units; descenders reach a third
    // below the baseline.
    static float Width(std::string_view text, float height);
    // The text with its baseline at `at.y`, placed at `at.x` by `align`; null for a blank text.
    static std::optional<Shape> Outline(std::string_view text, glm::vec2 at, float height,
                                        TextAlign align = TextAlign::Left);
    static void Draw(RasterCanvas& canvas, std::string_view text, glm::vec2 at, float height, const Paint& paint,
                     TextAlign align = TextAlign::Left);
};

}  // namespace Content
