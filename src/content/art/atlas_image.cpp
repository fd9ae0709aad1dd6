/*
 * Collects sprites into one RGBA pixel buffer and describes their places as JSON. Place is the
 * only step here that adds a sprite: it checks the request, copies the pixels, then records the
 * sprite in both a list and an index by id. Find goes through the index, while ToJson walks the
 * list and so writes sprites in the order they were placed.
 */
#include "content/art/atlas_image.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Content {

namespace {

std::string JsonText(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += fmt::format("\\u{:04x}", static_cast<int>(c));
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

// The buffer starts as zeros, four bytes a pixel, so unused areas are fully transparent. A
// negative size counts as 0 here, and no sprite can then fit.
AtlasImage::AtlasImage(std::string name, int width, int height)
    : _name(std::move(name)),
      _width(width),
      _height(height),
      _pixels(static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)) * 4, 0) {}

void AtlasImage::Place(const AtlasSprite& sprite, std::span<const uint8_t> rgba) {
    // All the checks come before the first write, so a refused sprite leaves the pixels, list and
    // index as they were.
    if (_index.contains(sprite.Id)) {
        throw std::invalid_argument("sprite '" + sprite.Id + "' is already in the atlas");
    }
    if (sprite.Width <= 0 || sprite.Height <= 0 || sprite.X < 0 || sprite.Y < 0 ||
        sprite.X + sprite.Width > _width || sprite.Y + sprite.Height > _height) {
        throw std::invalid_argument("sprite '" + sprite.Id + "' does not fit in the atlas");
    }
    // Opposite borders may meet but not overlap: 8 and 8 suit a width of 16, 8 and 9 do not.
    if (sprite.BorderLeft < 0 || sprite.BorderRight < 0 || sprite.BorderTop < 0 || sprite.BorderBottom < 0 ||
        sprite.BorderLeft + sprite.BorderRight > sprite.Width ||
        sprite.BorderTop + sprite.BorderBottom > sprite.Height) {
        throw std::invalid_argument("sprite '" + sprite.Id + "' has borders wider than itself");
    }
    if (rgba.size() != static_cast<size_t>(sprite.Width) * static_cast<size_t>(sprite.Height) * 4) {
        throw std::invalid_argument("sprite '" + sprite.Id + "' pixels do not match its size");
    }
    const size_t rowBytes = static_cast<size_t>(sprite.Width) * 4;
    for (int row = 0; row < sprite.Height; ++row) {
        const size_t from = static_cast<size_t>(row) * rowBytes;
        // The byte offset of this row in the atlas. In an atlas 256 wide, row 1 of a sprite at
        // (10, 2) starts at (3 * 256 + 10) * 4 = 3112.
        const size_t to = (static_cast<size_t>(sprite.Y + row) * static_cast<size_t>(_width) +
                           static_cast<size_t>(sprite.X)) *
                          4;
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(from), rowBytes,
                    _pixels.begin() + static_cast<std::ptrdiff_t>(to));
    }
    // The list's size before the push is the position the sprite is about to take, so these two
    // lines must keep their order.
    _index.emplace(sprite.Id, _sprites.size());
    _sprites.push_back(sprite);
}

const AtlasSprite* AtlasImage::Find(std::string_view id) const {
    const auto found = _index.find(std::string(id));
    // Points into the atlas's own list, so the pointer must not outlive the atlas.
    return found == _index.end() ? nullptr : &_sprites[found->second];
}

std::string AtlasImage::ToJson(std::string_view imageFile) const {
    std::string out = fmt::format(
        "{{\n  \"name\": {},\n  \"image\": {},\n  \"width\": {},\n  \"height\": {},\n  \"sprites\": [",
        JsonText(_name), JsonText(imageFile), _width, _height);
    for (size_t i = 0; i < _sprites.size(); ++i) {
        const AtlasSprite& s = _sprites[i];
        // Doubled braces are fmt's way of writing a single one. The comma goes in front of each
        // entry but the first, so none trails the last, and an empty atlas still gives a valid
        // array.
        out += fmt::format(
            "{}\n    {{\"id\": {}, \"x\": {}, \"y\": {}, \"width\": {}, \"height\": {}, \"pivot\": [{}, {}], "
            "\"border\": {{\"left\": {}, \"top\": {}, \"right\": {}, \"bottom\": {}}}}}",
            i == 0 ? "" : ",", JsonText(s.Id), s.X, s.Y, s.Width, s.Height, s.Pivot.x, s.Pivot.y,
            s.BorderLeft, s.BorderTop, s.BorderRight, s.BorderBottom);
    }
    out += "\n  ]\n}\n";
    return out;
}

}  // namespace Content
