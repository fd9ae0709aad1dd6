// An RGBA image with 8 bits a channel that materials sample, rows from the bottom up (as GL stores
// them). Setters bump the version so a GPU copy knows when to upload again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"

namespace Engine {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

class Texture {
public:
    // Sizes below 1 are errors (std::invalid_argument). Starts opaque white.
    Texture(int width, int height, std::string name = "Texture");

    // The 1 x 1 white texture an unset texture property samples; shared because it never changes.
    static std::shared_ptr<Texture> White();

    const std::string& Name() const { return _name; }
    uint64_t Id() const { return _id; }
    uint64_t Version() const { return _version; }
    int Width() const { return _width; }
    int Height() const { return _height; }

    TextureFilter Filter() const { return _filter; }
    void SetFilter(TextureFilter filter);
    TextureWrap Wrap() const { return _wrap; }
    void SetWrap(TextureWrap wrap);

    // x from the left, y from the bottom; outside the image is an error (std::out_of_range).
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // width * height * 4 bytes, row by row from the bottom.
    const std::vector<uint8_t>& Pixels() const { return _pixels; }

private:
    std::size_t Offset(int x, int y) const;

    std::string _name;
    uint64_t _id = 0;
    uint64_t _version = 1;
    int _width = 0;
    int _height = 0;
    TextureFilter _filter = TextureFilter::Bilinear;
    TextureWrap _wrap = TextureWrap::Repeat;
    std::vector<uint8_t> _pixels;
};

}  // namespace Engine
