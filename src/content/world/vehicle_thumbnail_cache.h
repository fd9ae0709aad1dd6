// The vehicle thumbnails as they are kept in the cache folder between runs: one file with the key
// they were made for, the cell layout, the sprite names and the atlas pixels, closed by a checksum of
// everything before it. Written to a file of its own first and then moved over the old one, so a run
// that stops half way never leaves a torn file behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/sprite/sprite.h"

namespace Content::World {

struct ThumbnailSheet {
    std::string key;
    int cellWidth = 0;
    int cellHeight = 0;
    int columns = 0;
    // In cell order.
    std::vector<std::string> names;
};

class VehicleThumbnailCache {
public:
    enum class ReadResult {
        Read,
        Missing,
        // Not a thumbnail file, cut short, or its checksum does not match.
        Broken,
        // Made for another key (other models or tables).
        Stale,
    };

    // Fills `sheet` and `pixels` only for Read; `why` says what was wrong for Broken and Stale.
    static ReadResult Read(const std::filesystem::path& file, const std::string& key, ThumbnailSheet& sheet,
                           Engine::SpriteTexture& pixels, std::string& why);
    // False, with the reason in `why`, when the file cannot be written.
    static bool Write(const std::filesystem::path& file, const ThumbnailSheet& sheet,
                      const Engine::SpriteTexture& pixels, std::string& why);
};

}  // namespace Content::World
