// An atlas as the engine keeps it: one image and the sprites cut from it, found by name. Registered
// with Resources by the content code (for example under "Atlas/MainSpriteAtlas") and never changed
// afterwards, so pointers to its sprites stay valid as long as the atlas lives.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/sprite/sprite.h"

namespace Engine {

class SpriteAtlas {
public:
    // Every sprite must point to `texture` and lie inside it, and names must be unique and not empty
    // (std::invalid_argument naming the sprite). texture must not be null.
    SpriteAtlas(std::string name, std::shared_ptr<const SpriteTexture> texture, std::vector<Sprite> sprites);

    const std::string& Name() const { return _name; }
    const std::shared_ptr<const SpriteTexture>& Texture() const { return _texture; }

    // Null when the atlas has no sprite of that name (an empty name included).
    const Sprite* GetSprite(std::string_view name) const;
    // In the order they were given.
    const std::vector<Sprite>& Sprites() const { return _sprites; }
    std::size_t SpriteCount() const { return _sprites.size(); }

private:
    std::string _name;
    std::shared_ptr<const SpriteTexture> _texture;
    std::vector<Sprite> _sprites;
    std::unordered_map<std::string_view, std::size_t> _index;
};

}  // namespace Engine
