// A sprite atlas as the game ships it: one RGBA image and the named rectangles cut from it.
//
// Coordinates are those of the image: pixels from its top-left corner, y down. A pivot is a fraction
// of its rectangle from the rectangle's top-left ((0.5, 0.5) is the centre). Nine-slice borders are in
// pixels from each edge; a sprite with all four at zero simply scales.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Content {

struct AtlasSprite {
    std::string Id;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    glm::vec2 Pivot{0.5f, 0.5f};
    int BorderLeft = 0;
    int BorderTop = 0;
    int BorderRight = 0;
    int BorderBottom = 0;

    bool IsNineSlice() const {
        return BorderLeft > 0 || BorderTop > 0 || BorderRight > 0 || BorderBottom > 0;
    }
};

class AtlasImage {
public:
    AtlasImage(std::string name, int width, int height);

    const std::string& Name() const { return _name; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // RGBA, 8 bits a channel, straight alpha, rows from the top.
    const std::vector<uint8_t>& Pixels() const { return _pixels; }

    // Adds the sprite and copies its pixels (Width x Height RGBA) into its rectangle. Throws
    // std::invalid_argument for a duplicate id, a rectangle outside the image, borders that do not
    // fit, or pixels of the wrong size.
    void Place(const AtlasSprite& sprite, std::span<const uint8_t> rgba);

    // Null when the atlas has no sprite of that id.
    const AtlasSprite* Find(std::string_view id) const;
    // In the order they were placed.
    const std::vector<AtlasSprite>& Sprites() const { return _sprites; }

    // The atlas as JSON: name, size, and every sprite with its rectangle, pivot and borders.
    std::string ToJson(std::string_view imageFile) const;

private:
    std::string _name;
    int _width;
    int _height;
    std::vector<uint8_t> _pixels;
    std::vector<AtlasSprite> _sprites;
    std::unordered_map<std::string, size_t> _index;
};

}  // namespace Content
