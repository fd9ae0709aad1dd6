// Sprites of one atlas image, looked up by name.
#include "engine/sprite/sprite_atlas.h"

#include <stdexcept>
#include <utility>

namespace Engine {

namespace {

// The far edges are exclusive: in an image 128 wide, X 96 with Width 32 fits and X 97 does not.
bool Inside(const SpriteRect& rect, const SpriteTexture& texture) {
    return rect.Width > 0 && rect.Height > 0 && rect.X >= 0 && rect.Y >= 0 &&
           rect.X + rect.Width <= texture.Width && rect.Y + rect.Height <= texture.Height;
}

}  // namespace

// Takes over the sprites first and then checks them in place, because the index keys must view the
// strings at their final address. Any failed check throws, so no partly indexed atlas can exist.
SpriteAtlas::SpriteAtlas(std::string name, std::shared_ptr<const SpriteTexture> texture,
                         std::vector<Sprite> sprites)
    : _name(std::move(name)), _texture(std::move(texture)), _sprites(std::move(sprites)) {
    // Checked before the loop, since Inside dereferences the texture.
    if (_texture == nullptr) {
        throw std::invalid_argument("SpriteAtlas '" + _name + "': no texture");
    }
    _index.reserve(_sprites.size());
    // The index keys view the names inside _sprites, which never changes after this loop.
    for (std::size_t i = 0; i < _sprites.size(); ++i) {
        const Sprite& sprite = _sprites[i];
        if (sprite.Name.empty()) {
            throw std::invalid_argument("SpriteAtlas '" + _name + "': a sprite has no name");
        }
        // Compares the pointers, not the pixels: an equal copy of the image is still refused.
        if (sprite.Texture != _texture) {
            throw std::invalid_argument("SpriteAtlas '" + _name + "': sprite '" + sprite.Name +
                                        "' belongs to another image");
        }
        if (!Inside(sprite.Rect, *_texture)) {
            throw std::invalid_argument("SpriteAtlas '" + _name + "': sprite '" + sprite.Name +
                                        "' lies outside the image");
        }
        // emplace leaves an existing key alone and reports false, which is how a repeated name
        // shows up.
        if (!_index.emplace(sprite.Name, i).second) {
            throw std::invalid_argument("SpriteAtlas '" + _name + "': sprite '" + sprite.Name +
                                        "' appears twice");
        }
    }
}

// Looks the view up directly, without building a string. The result points into _sprites.
const Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
    auto it = _index.find(name);
    return it != _index.end() ? &_sprites[it->second] : nullptr;
}

}  // namespace Engine
