// A picture read back from the renderer: RGBA, 8 bits a channel, row 0 at the TOP (the order of image
// files), so pixel (x, y) here is screen pixel (x, height - 1 - y).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/color.h"

namespace Engine {

class Image {
public:
    Image() = default;
    Image(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _pixels.empty(); }
    // Keeps the buffer when the size does not change.
    void Resize(int width, int height);

    std::vector<uint8_t>& Pixels() { return _pixels; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    // x from the left, y from the top; outside the image is an error (std::out_of_range).
    Color GetPixel(int x, int y) const;
    // The mean colour of a rectangle, clipped to the image (transparent black when nothing is left).
    Color Average(int x, int y, int width, int height) const;

    // False (and a warning in the log) when the file cannot be written.
    bool WritePng(const std::string& path) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

}  // namespace Engine
