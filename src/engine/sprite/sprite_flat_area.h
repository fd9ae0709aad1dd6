// Where a sprite is one flat colour, or a straight top-to-bottom blend of two: the whole sprite, or
// the middle of a nine-slice (a panel's fill). Found once from the atlas pixels when the sprites are
// cut; the interface then draws such parts in vertex colours, which reads no texture on every pixel
// they cover.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <span>

namespace Engine {

struct SpriteRect;
struct SpriteBorder;

struct SpriteFlatArea {
    // In atlas texels from the top-left, y down: any point inside samples ColourAt its height, also
    // with bilinear filtering (the texels around the area follow the same colours).
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    // Straight alpha, 0 to 1: the colour along the area's top edge, and what it gains down to the
    // bottom edge (nothing for one flat colour; alpha never changes).
    glm::vec4 colour{1.0f};
    glm::vec4 change{0.0f};

    glm::vec4 ColourAt(float y) const {
        const float height = max.y - min.y;
        return height > 0.0f ? colour + change * ((y - min.y) / height) : colour;
    }

    bool Holds(glm::vec2 low, glm::vec2 high) const {
        return low.x >= min.x && low.y >= min.y && high.x <= max.x && high.y <= max.y;
    }
};

// The flat area of the sprite at rect in an atlas of width x height RGBA pixels (straight alpha,
// rows from the top): the part inside the borders (all of it without borders) when it and the ring
// of texels around it have one colour a row, one alpha, and colours on a straight line from the
// first row to the last (within their rounding); nothing otherwise, for an empty inside, or when
// rect or the pixels do not fit the atlas.
std::optional<SpriteFlatArea> FindSpriteFlatArea(std::span<const uint8_t> pixels, int width, int height,
                                                 const SpriteRect& rect, const SpriteBorder& border);

}  // namespace Engine
