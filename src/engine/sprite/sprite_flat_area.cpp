#include "engine/sprite/sprite_flat_area.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/sprite/sprite.h"

namespace Engine {

namespace {
// How far, in 8-bit steps, a row of a gradient may lie off the straight line (its rounding).
constexpr float kLineTolerance = 1.0f;
}  // namespace

std::optional<SpriteFlatArea> FindSpriteFlatArea(std::span<const uint8_t> pixels, int width, int height,
                                                 const SpriteRect& rect, const SpriteBorder& border) {
    if (width < 1 || height < 1 || pixels.size() < static_cast<std::size_t>(width) * height * 4 ||
        rect.X < 0 || rect.Y < 0 || rect.Width < 1 || rect.Height < 1 || rect.X + rect.Width > width ||
        rect.Y + rect.Height > height) {
        return std::nullopt;
    }
    const int left = rect.X + std::max(border.Left, 0);
    const int top = rect.Y + std::max(border.Top, 0);
    const int right = rect.X + rect.Width - std::max(border.Right, 0);
    const int bottom = rect.Y + rect.Height - std::max(border.Bottom, 0);
    if (left >= right || top >= bottom) {
        return std::nullopt;
    }
    // Bilinear filtering near the area's edge reads half a texel beyond it: the ring around it must
    // match as well (clamped to the atlas, as the sampler clamps).
    const int x0 = std::max(left - 1, 0);
    const int y0 = std::max(top - 1, 0);
    const int x1 = std::min(right + 1, width);
    const int y1 = std::min(bottom + 1, height);
    const auto texel = [&](int x, int y) {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    };
    const uint8_t* first = texel(x0, y0);
    const uint8_t* last = texel(x0, y1 - 1);
    for (int y = y0; y < y1; ++y) {
        const uint8_t* start = texel(x0, y);
        // Alpha stays, so that the colour changes the same way straight and premultiplied.
        if (start[3] != first[3]) {
            return std::nullopt;
        }
        for (int x = x0 + 1; x < x1; ++x) {
            if (std::memcmp(texel(x, y), start, 4) != 0) {
                return std::nullopt;
            }
        }
    }
    // From the first row's centre to the last one's, every row within a step of the straight line.
    const float span = static_cast<float>(y1 - 1 - y0);
    const auto line = [&](float y, int channel) {
        const float t = span > 0.0f ? (y - (static_cast<float>(y0) + 0.5f)) / span : 0.0f;
        return static_cast<float>(first[channel]) + t * (static_cast<float>(last[channel]) - first[channel]);
    };
    for (int y = y0 + 1; y + 1 < y1; ++y) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(static_cast<float>(texel(x0, y)[c]) - line(static_cast<float>(y) + 0.5f, c)) >
                kLineTolerance) {
                return std::nullopt;
            }
        }
    }
    SpriteFlatArea area;
    area.min = glm::vec2(static_cast<float>(left), static_cast<float>(top));
    area.max = glm::vec2(static_cast<float>(right), static_cast<float>(bottom));
    const auto colourAt = [&](float y) {
        return glm::vec4(line(y, 0), line(y, 1), line(y, 2), static_cast<float>(first[3])) / 255.0f;
    };
    area.colour = colourAt(area.min.y);
    area.change = colourAt(area.max.y) - area.colour;
    return area;
}

}  // namespace Engine
