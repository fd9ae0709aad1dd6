// The common strokes of the game's icon style: a soft drop shadow, a dark outline around a
// gradient-filled shape, a glossy highlight, and the little locomotive several icons show.
// Icons are drawn in a 100 x 100 design space, y down.
#pragma once

#include <glm/vec2.hpp>

#include "content/art/paint.h"
#include "content/art/raster_canvas.h"
#include "content/art/shape.h"

namespace Content::IconKit {

Engine::Color Lighten(const Engine::Color& color, float amount);
Engine::Color Darken(const Engine::Color& color, float amount);

// A top-to-bottom gradient between two heights.
Paint Vertical(float top, const Engine::Color& topColor, float bottom, const Engine::Color& bottomColor);

// The shadow every free-standing icon casts a little below itself.
void DropShadow(RasterCanvas& canvas, const Shape& shape);
// The shape with a dark outline of `outline` units around it, then its fill.
void Sticker(RasterCanvas& canvas, const Shape& shape, const Paint& fill, const Engine::Color& outline,
             float outlineWidth = 3.5f);
// A white sheen over the upper part of a shape, between heights `top` and `bottom`.
void Gloss(RasterCanvas& canvas, const Shape& shape, float top, float bottom, float opacity = 0.45f);

// A side view of a small steam locomotive facing right, in a box 100 units wide from `origin`
// scaled by `scale`. `silhouette`: one flat colour (for the notification bar), else in full colour,
// with a drop shadow when `shadow` is set.
void Locomotive(RasterCanvas& canvas, glm::vec2 origin, float scale, bool silhouette,
                const Engine::Color& flat, bool shadow = false);

}  // namespace Content::IconKit
