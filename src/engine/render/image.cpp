/*
 * Holds a picture as one tightly packed byte buffer that Resize sizes to four bytes a pixel.
 * GetPixel checks its coordinates and scales bytes to 0..1, and Average clips its rectangle first
 * so that each GetPixel call it makes stays inside.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/logger.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace Engine {

Image::Image(int width, int height) {
    Resize(width, height);
}

void Image::Resize(int width, int height) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("Image: negative size");
    }
    _width = width;
    _height = height;
    // Bytes stay at their offsets, not at their pixels: going from 2x2 to 4x2, the old second row
    // becomes the right half of the first, and the 16 new bytes are zero.
    _pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
}

Color Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        throw std::out_of_range("Image: pixel outside the image");
    }
    // In an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::size_t at = (static_cast<std::size_t>(y) * _width + x) * 4;
    return Color(_pixels[at] / 255.0f, _pixels[at + 1] / 255.0f, _pixels[at + 2] / 255.0f,
                 _pixels[at + 3] / 255.0f);
}

Color Image::Average(int x, int y, int width, int height) const {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, _width), y1 = std::min(y + height, _height);
    if (x1 <= x0 || y1 <= y0) {
        return Color();
    }
    Color sum;
    for (int row = y0; row < y1; ++row) {
        for (int col = x0; col < x1; ++col) {
            const Color c = GetPixel(col, row);
            sum.r += c.r;
            sum.g += c.g;
            sum.b += c.b;
            sum.a += c.a;
        }
    }
    // Counts the clipped area: x = -2 with width 5 leaves columns 0 to 2, so three pixels a row.
    const float count = static_cast<float>((x1 - x0) * (y1 - y0));
    return Color(sum.r / count, sum.g / count, sum.b / count, sum.a / count);
}

bool Image::WritePng(const std::string& path) const {
    if (Empty() || stbi_write_png(path.c_str(), _width, _height, 4, _pixels.data(), _width * 4) == 0) {
        Logger::Write(LogType::Warning, "Could not write the image " + path);
        return false;
    }
    return true;
}

}  // namespace Engine
