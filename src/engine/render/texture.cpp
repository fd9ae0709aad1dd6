/*
 * Stores an image as one block of bytes, four per pixel. Reads and writes both go through Offset,
 * which checks the bounds and finds the first of the four. Colours are floats outside and bytes
 * inside, so a value read back can differ slightly from the one set.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace Engine {

namespace {

uint64_t NextTextureId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}

uint8_t ToByte(float channel) {
    // Clamped before scaling so the result fits a byte: 0.5 becomes 127.5, rounds to 128 and reads
    // back as about 0.502, while 1.7 becomes 255.
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Texture::Texture(int width, int height, std::string name)
    : _name(std::move(name)), _id(NextTextureId()), _width(width), _height(height) {
    if (width < 1 || height < 1) {
        throw std::invalid_argument("Texture: size must be at least 1 x 1");
    }
    // Runs after the size check, since a negative size would turn into a huge unsigned one. The
    // factors are widened first so the product is not computed in int.
    _pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
}

std::shared_ptr<Texture> Texture::White() {
    // One texel, read as it is: no filtering and no mip levels, so a material without a texture pays
    // for one plain fetch per pixel.
    static const std::shared_ptr<Texture> white = [] {
        auto texture = std::make_shared<Texture>(1, 1, "White");
        texture->SetFilter(TextureFilter::Point);
        texture->SetWrap(TextureWrap::Clamp);
        return texture;
    }();
    return white;
}

void Texture::SetFilter(TextureFilter filter) {
    _filter = filter;
    // Goes up even when the filter is unchanged.
    ++_version;
}

void Texture::SetWrap(TextureWrap wrap) {
    _wrap = wrap;
    ++_version;
}

std::size_t Texture::Offset(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        throw std::out_of_range("Texture: pixel outside the image");
    }
    // In an image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4;
}

Color Texture::GetPixel(int x, int y) const {
    const std::size_t at = Offset(x, y);
    return Color(_pixels[at] / 255.0f, _pixels[at + 1] / 255.0f, _pixels[at + 2] / 255.0f,
                 _pixels[at + 3] / 255.0f);
}

void Texture::SetPixel(int x, int y, Color color) {
    // Throws before any byte or the version changes, so a failed call leaves the texture as it
    // was.
    const std::size_t at = Offset(x, y);
    _pixels[at] = ToByte(color.r);
    _pixels[at + 1] = ToByte(color.g);
    _pixels[at + 2] = ToByte(color.b);
    _pixels[at + 3] = ToByte(color.a);
    ++_version;
}

}  // namespace Engine
