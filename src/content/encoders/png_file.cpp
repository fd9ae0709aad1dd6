/*
 * Turns RGBA pixels into PNG bytes in memory with stb_image_write, whose own file output is
 * compiled out, so saving goes through BinaryFile.
 */
#include "content/encoders/png_file.h"

#include <stdexcept>

#include "content/encoders/binary_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace Content {

std::vector<uint8_t> PngFile::Encode(int width, int height, std::span<const uint8_t> rgba) {
    // The sides are widened before multiplying so that a large image does not overflow int; 2 x 3
    // pixels need exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        throw std::invalid_argument("PNG pixels do not match the image size");
    }
    std::vector<uint8_t> out;
    const auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(context);
        const auto* begin = static_cast<const uint8_t*>(data);
        bytes->insert(bytes->end(), begin, begin + size);
    };
    if (stbi_write_png_to_func(append, &out, width, height, 4, rgba.data(), width * 4) == 0) {
        throw std::runtime_error("PNG encoding failed");
    }
    return out;
}

bool PngFile::Write(const std::string& path, int width, int height, std::span<const uint8_t> rgba) {
    // Bad pixels throw from Encode before any file is touched; a failed write returns false.
    return BinaryFile::Write(path, Encode(width, height, rgba));
}

}  // namespace Content
