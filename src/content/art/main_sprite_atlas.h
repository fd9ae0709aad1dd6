// The game's one sprite atlas, "Atlas/MainSpriteAtlas": every material, stat and rarity icon, the
// display's and popups' icons and interface pieces, the fallback sprite and the notification icons.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "content/art/atlas_image.h"
#include "content/art/raster_canvas.h"

namespace Content {

class MainSpriteAtlas {
public:
    static constexpr std::string_view kName = "Atlas/MainSpriteAtlas";
    static constexpr int kWidth = 1024;
    // Transparent pixels around every sprite, so that filtering never bleeds a neighbour in.
    static constexpr int kPadding = 2;

    struct Entry {
        std::string Id;
        int Width = 128;
        int Height = 128;
        // Design units across the sprite's width: 100 for icons, the pixel width for interface pieces.
        float DesignWidth = 100.0f;
        glm::vec2 Pivot{0.5f, 0.5f};
        int BorderLeft = 0;
        int BorderTop = 0;
        int BorderRight = 0;
        int BorderBottom = 0;
        std::function<void(RasterCanvas&)> Draw;
    };

    // Every sprite of the atlas, in the order they are listed.
    static const std::vector<Entry>& Entries();

    // Draws every sprite (side by side on the machine's cores) and packs them into rows. The same
    // build always gives the same pixels.
    static AtlasImage Build();
};

}  // namespace Content
