// PNG images of 8-bit RGBA pixels (rows from the top), for the exported atlas.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Content {

class PngFile {
public:
    // Throws std::invalid_argument when the pixels do not fill width x height.
    static std::vector<uint8_t> Encode(int width, int height, std::span<const uint8_t> rgba);
    static bool Write(const std::string& path, int width, int height, std::span<const uint8_t> rgba);
};

}  // namespace Content
