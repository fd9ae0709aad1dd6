// A picture cut from an atlas: its name, the atlas image it lives in, its rectangle there, its pivot
// and its nine-slice borders. Plain data with no GPU state; whatever draws it keys its texture on the
// image it points to.
//
// Coordinates are those of the image: pixels from its top-left corner, y down. The pivot is a
// fraction of the rectangle from its top-left ((0.5, 0.5) is the centre). Borders are in pixels from
// each edge; a sprite with all four at zero scales as a whole.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sprite/sprite_flat_area.h"

namespace Engine {

// The pixels of one atlas: RGBA, 8 bits a channel, straight alpha, rows from the top.
struct SpriteTexture {
    std::string Name;
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;
};

struct SpriteRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

struct SpriteBorder {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

struct Sprite {
    std::string Name;
    // Shared by every sprite of the atlas and the atlas itself: a sprite handed out keeps its image
    // alive whoever else lets go of it.
    std::shared_ptr<const SpriteTexture> Texture;
    SpriteRect Rect;
    glm::vec2 Pivot{0.5f, 0.5f};
    SpriteBorder Border;
    // Where the sprite is one colour (see FindSpriteFlatArea), when whoever cut it looked.
    std::optional<SpriteFlatArea> Flat;

    bool IsNineSlice() const {
        return Border.Left > 0 || Border.Top > 0 || Border.Right > 0 || Border.Bottom > 0;
    }
};

}  // namespace Engine
