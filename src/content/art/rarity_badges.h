// The five rarity badges: a medallion in the rarity's colour with one to five stars, so that the
// rank reads even without telling the colours apart.
#pragma once

#include "content/art/raster_canvas.h"

namespace Content {

class RarityBadges {
public:
    static constexpr int kCount = 5;

    // rank: 0 common (grey), 1 rare (green), 2 unique (blue), 3 epic (purple), 4 legendary (gold).
    // Throws std::out_of_range for another rank.
    static void Badge(RasterCanvas& canvas, int rank);
};

}  // namespace Content
