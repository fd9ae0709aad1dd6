#include "engine/sprite/sprite_flat_area.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/sprite/sprite.h"

namespace Engine {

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
    const uint8_t* first = pixels.data() + (static_cast<std::size_t>(y0) * width + x0) * 4;
    for (int y = y0; y < y1; ++y) {
        const uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = x0; x < x1; ++x) {
            if (std::memcmp(row + static_cast<std::size_t>(x) * 4, first, 4) != 0) {
                return std::nullopt;
            }
        }
    }
    SpriteFlatArea area;
    area.min = glm::vec2(static_cast<float>(left), static_cast<float>(top));
    area.max = glm::vec2(static_cast<float>(right), static_cast<float>(bottom));
    area.colour = glm::vec4(first[0], first[1], first[2], first[3]) / 255.0f;
    return area;
}

}  // namespace Engine
