/*
 * Converts signed distances into pixel coverage and composites the paint by that coverage. Shapes
 * and paints are asked in design units, while distances, edge softness and loops are in pixels, so
 * each pixel position is divided by the scale before a query. Colours accumulate premultiplied as
 * floats and are turned back into straight bytes only on export.
 */
#include "content/art/raster_canvas.h"

#include <algorithm>
#include <cmath>

namespace Content {

namespace {

// Blocks of pixels tested at once: a block whose centre lies far enough from the edge is wholly
// inside or outside, which spares most per-pixel distance evaluations.
constexpr int kBlock = 8;

}  // namespace

RasterCanvas::RasterCanvas(int width, int height, float pixelsPerUnit)
    : _width(width),
      _height(height),
      _scale(pixelsPerUnit),
      _pixels(static_cast<size_t>(width) * static_cast<size_t>(height), glm::vec4(0.0f)) {}

void RasterCanvas::Fill(const Shape& shape, const Paint& paint, float softness) {
    // The floor keeps the division by softness below away from zero.
    softness = std::max(softness, 0.5f);
    const float reach = 0.5f * softness;  // how far outside the edge coverage is still above zero
    // The box is widened by the fade and a spare pixel, then clamped to the canvas. That clamp is
    // what keeps Blend's index in range, as Blend does not check it.
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.Min().x * _scale - reach - 1.0f)));
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.Min().y * _scale - reach - 1.0f)));
    const int x1 = std::min(_width, static_cast<int>(std::ceil(shape.Max().x * _scale + reach + 1.0f)));
    const int y1 = std::min(_height, static_cast<int>(std::ceil(shape.Max().y * _scale + reach + 1.0f)));
    // Half the diagonal of an 8 pixel block is 5.657, rounded up here to 5.658. The test relies on
    // the distance changing by no more than about one pixel per pixel moved.
    const float blockRadius = kBlock * 0.7072f;
    const auto distanceAt = [&](float px, float py) {
        return shape.Distance(glm::vec2(px, py) / _scale) * _scale;
    };
    for (int by = y0; by < y1; by += kBlock) {
        for (int bx = x0; bx < x1; bx += kBlock) {
            const int ex = std::min(bx + kBlock, x1);
            const int ey = std::min(by + kBlock, y1);
            const float centre =
                distanceAt(0.5f * static_cast<float>(bx + ex), 0.5f * static_cast<float>(by + ey));
            if (centre > blockRadius + reach) {
                continue;
            }
            const bool inside = centre < -(blockRadius + reach);
            for (int y = by; y < ey; ++y) {
                for (int x = bx; x < ex; ++x) {
                    float coverage = 1.0f;
                    if (!inside) {
                        const float d =
                            distanceAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                        // Coverage is half on the edge itself and fades evenly to both sides. With
                        // softness 1, d = 0.25 gives 0.25 and d = -0.5 gives 1; with softness 8
                        // the fade runs from -4 to 4.
                        coverage = std::clamp(0.5f - d / softness, 0.0f, 1.0f);
                    }
                    if (coverage > 0.0f) {
                        Blend(x, y, paint, coverage);
                    }
                }
            }
        }
    }
}

void RasterCanvas::Shadow(const Shape& shape, glm::vec2 offset, float blurPixels, float opacity) {
    // The offset is in design units but the blur is in pixels, so a canvas of another scale needs
    // its blur adjusted to look the same.
    Fill(shape.Moved(offset), Engine::Color(0.05f, 0.04f, 0.08f, opacity), blurPixels);
}

void RasterCanvas::Blend(int x, int y, const Paint& paint, float coverage) {
    const Engine::Color c =
        paint.At(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) / _scale);
    const float a = std::clamp(c.a, 0.0f, 1.0f) * coverage;
    glm::vec4& dst = _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)];
    // Because the stored colour is premultiplied, one formula serves all four channels.
    // Half-covered opaque red over opaque blue gives (0.5, 0, 0.5) with alpha 1.
    dst = glm::vec4(c.r * a, c.g * a, c.b * a, a) + dst * (1.0f - a);
}

std::vector<uint8_t> RasterCanvas::ToRgba8() const {
    std::vector<uint8_t> out(_pixels.size() * 4);
    for (size_t i = 0; i < _pixels.size(); ++i) {
        const glm::vec4& p = _pixels[i];
        const float a = std::clamp(p.a, 0.0f, 1.0f);
        const auto channel = [](float v) {
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        // Dividing by alpha undoes the premultiplication; a pixel nothing has touched has alpha 0
        // and is written as zeros instead of being divided.
        out[4 * i + 0] = a > 0.0f ? channel(p.r / a) : 0;
        out[4 * i + 1] = a > 0.0f ? channel(p.g / a) : 0;
        out[4 * i + 2] = a > 0.0f ? channel(p.b / a) : 0;
        out[4 * i + 3] = channel(a);
    }
    return out;
}

}  // namespace Content
