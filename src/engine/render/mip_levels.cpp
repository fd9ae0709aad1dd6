/*
 * Shrinks an image step by step with a box filter and uploads each step as a texture level.
 * UploadMipmapped counts the levels first, then makes each one from the level above it, not from
 * the full image. All sizes come from HalvedSide, so the counted, filtered and uploaded sizes
 * agree, as OpenGL needs for a complete mipmap chain.
 */
#include "engine/render/mip_levels.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Engine {

int HalvedSide(int side) {
    // A side of 5 gives 2, and a side of 1 stays 1 while the other side goes on shrinking.
    return std::max(1, side / 2);
}

void HalveLevel(const uint8_t* source, int width, int height, int channels, std::vector<uint8_t>& target) {
    if (width < 1 || height < 1 || channels < 1) {
        throw std::invalid_argument("HalveLevel: sizes and channels must be at least 1");
    }
    const int targetWidth = HalvedSide(width);
    const int targetHeight = HalvedSide(height);
    // May move or overwrite target's storage, so source must not point into target.
    target.resize(static_cast<std::size_t>(targetWidth) * targetHeight * channels);
    if (width % 2 == 0 && height % 2 == 0) {
        // The usual case (atlases are even): each target pixel the mean of a 2 x 2 block.
        const std::size_t row = static_cast<std::size_t>(width) * channels;
        for (int ty = 0; ty < targetHeight; ++ty) {
            const uint8_t* top = source + static_cast<std::size_t>(ty) * 2 * row;
            const uint8_t* bottom = top + row;
            uint8_t* out = &target[static_cast<std::size_t>(ty) * targetWidth * channels];
            for (int tx = 0; tx < targetWidth; ++tx) {
                const std::size_t left = static_cast<std::size_t>(tx) * 2 * channels;
                for (int c = 0; c < channels; ++c) {
                    // Adding 2 before dividing by 4 rounds to nearest, halves up: 1, 1, 2, 2 sum
                    // to 6 and give 2.
                    const unsigned sum = top[left + c] + top[left + channels + c] + bottom[left + c] +
                                         bottom[left + channels + c];
                    *out++ = static_cast<uint8_t>((sum + 2) / 4);
                }
            }
        }
        return;
    }
    const auto at = [&](int x, int y, int c) {
        return static_cast<unsigned>(source[(static_cast<std::size_t>(y) * width + x) * channels + c]);
    };
    for (int ty = 0; ty < targetHeight; ++ty) {
        // Integer spans: an even side gives every target pixel two, an odd one gives the last three.
        const int y0 = ty * height / targetHeight;
        const int y1 = (ty + 1) * height / targetHeight;
        for (int tx = 0; tx < targetWidth; ++tx) {
            // Each span ends where the next begins, so every source pixel counts once. A width of
            // 5 gives 0 to 2 and 2 to 5; a width of 1 gives 0 to 1, so count is never zero.
            const int x0 = tx * width / targetWidth;
            const int x1 = (tx + 1) * width / targetWidth;
            const unsigned count = static_cast<unsigned>((x1 - x0) * (y1 - y0));
            uint8_t* out = &target[(static_cast<std::size_t>(ty) * targetWidth + tx) * channels];
            for (int c = 0; c < channels; ++c) {
                unsigned sum = 0;
                for (int y = y0; y < y1; ++y) {
                    for (int x = x0; x < x1; ++x) {
                        sum += at(x, y, c);
                    }
                }
                out[c] = static_cast<uint8_t>((sum + count / 2) / count);
            }
        }
    }
}

int MipLevelsBelow(int width, int height, int maxLevel) {
    int levels = 0;
    // An 8 x 2 image goes to 4 x 1, 2 x 1 and 1 x 1, so 3 levels. A maxLevel of 0 gives none.
    while ((width > 1 || height > 1) && levels < maxLevel) {
        width = HalvedSide(width);
        height = HalvedSide(height);
        ++levels;
    }
    return levels;
}

void UploadMipmapped(int internalFormat, unsigned format, int width, int height, const uint8_t* pixels,
                     int maxLevel) {
    const int channels = format == GL_RED ? 1 : 4;
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    const int levels = MipLevelsBelow(width, height, maxLevel);
    std::vector<uint8_t> above;
    std::vector<uint8_t> below;
    const uint8_t* source = pixels;
    for (int level = 1; level <= levels; ++level) {
        // Takes the size of the level above, so width and height are halved only afterwards.
        HalveLevel(source, width, height, channels, below);
        width = HalvedSide(width);
        height = HalvedSide(height);
        glTexImage2D(GL_TEXTURE_2D, level, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE,
                     below.data());
        // The level just made becomes the next source, and the older buffer is free to be written.
        // Source has to be set again after each swap, or the next level would be read from the
        // buffer being filled.
        std::swap(above, below);
        source = above.data();
    }
    // Without this, a chain cut short by maxLevel would count as incomplete when sampled with a
    // mipmap filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels);
}

}  // namespace Engine
