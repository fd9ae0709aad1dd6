// A small anti-aliased rasteriser: fills shapes with paints onto RGBA pixels. Drawing happens in
// design units (an icon is designed 100 units wide) that the canvas scales to its pixels.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "content/art/paint.h"
#include "content/art/shape.h"

namespace Content {

class RasterCanvas {
public:
    // `pixelsPerUnit`: how many pixels one design unit covers.
    RasterCanvas(int width, int height, float pixelsPerUnit = 1.0f);

    int Width() const { return _width; }
    int Height() const { return _height; }
    float PixelsPerUnit() const { return _scale; }

    // Paints over what is there (source over). `softness` is the width in pixels over which the
    // edge fades: 1 is a crisp anti-aliased edge, more gives a blurred one (for shadows and glows).
    void Fill(const Shape& shape, const Paint& paint, float softness = 1.0f);
    // A soft dark copy of the shape, moved by `offset` units: the shadow a sticker casts.
    void Shadow(const Shape& shape, glm::vec2 offset, float blurPixels, float opacity);

    // Straight (not premultiplied) RGBA, 8 bits a channel, rows from the top.
    std::vector<uint8_t> ToRgba8() const;

private:
    void Blend(int x, int y, const Paint& paint, float coverage);

    int _width;
    int _height;
    float _scale;
    std::vector<glm::vec4> _pixels;  // premultiplied
};

}  // namespace Content
