#include "engine/sprite/sprite.h"

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {

constexpr uint32_t kAsTheyAre = 0x80000000u;
constexpr uint32_t kLargestCount = kAsTheyAre - 1;
// A repeat this long is worth ending a stretch of pixels kept as they are (2 words instead of 3).
constexpr std::size_t kWorthARun = 3;

uint32_t PixelAt(const uint8_t* bytes, std::size_t pixel) {
    uint32_t word;
    std::memcpy(&word, bytes + pixel * 4, 4);
    return word;
}

void Premultiply(uint8_t* rgba) {
    const unsigned alpha = rgba[3];
    for (int c = 0; c < 3; ++c) {
        rgba[c] = static_cast<uint8_t>((rgba[c] * alpha + 127) / 255);
    }
}

}  // namespace

std::size_t SpriteTexture::ByteSize() const {
    if (Width < 1 || Height < 1) {
        return 0;
    }
    return static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height) * 4;
}

bool SpriteTexture::HasAllPixels() const {
    return ByteSize() > 0 && (IsPacked() || Pixels.size() >= ByteSize());
}

std::size_t SpriteTexture::HeldBytes() const {
    return Pixels.size() + _runs.size() * sizeof(uint32_t);
}

void SpriteTexture::Pack() {
    if (IsPacked() || ByteSize() == 0 || Pixels.size() != ByteSize()) {
        return;
    }
    const uint8_t* bytes = Pixels.data();
    const std::size_t count = Pixels.size() / 4;
    std::vector<uint32_t> runs;
    std::size_t literalHeader = 0;  // where the open stretch of pixels as they are has its header
    bool literalOpen = false;
    std::size_t i = 0;
    while (i < count) {
        const uint32_t pixel = PixelAt(bytes, i);
        std::size_t same = 1;
        while (i + same < count && same < kLargestCount && PixelAt(bytes, i + same) == pixel) {
            ++same;
        }
        if (same >= kWorthARun) {
            literalOpen = false;
            runs.push_back(static_cast<uint32_t>(same));
            runs.push_back(pixel);
            i += same;
            continue;
        }
        for (std::size_t k = 0; k < same; ++k) {
            if (!literalOpen || (runs[literalHeader] & kLargestCount) == kLargestCount) {
                literalHeader = runs.size();
                runs.push_back(kAsTheyAre);
                literalOpen = true;
            }
            runs.push_back(pixel);
            ++runs[literalHeader];
        }
        i += same;
    }
    runs.shrink_to_fit();
    _runs = std::move(runs);
    std::vector<uint8_t>().swap(Pixels);
}

bool SpriteTexture::CopyPixels(std::span<uint8_t> out, bool premultiplied) const {
    const std::size_t size = ByteSize();
    if (size == 0 || out.size() != size || !HasAllPixels()) {
        return false;
    }
    if (!IsPacked()) {
        std::copy_n(Pixels.begin(), size, out.begin());
        if (premultiplied) {
            for (std::size_t at = 0; at < size; at += 4) {
                Premultiply(out.data() + at);
            }
        }
        return true;
    }
    const std::size_t pixels = size / 4;
    std::size_t written = 0;
    std::size_t word = 0;
    while (word < _runs.size() && written < pixels) {
        const uint32_t header = _runs[word++];
        const std::size_t n = std::min<std::size_t>(header & kLargestCount, pixels - written);
        if ((header & kAsTheyAre) != 0) {
            if (_runs.size() - word < n) {
                return false;
            }
            std::memcpy(out.data() + written * 4, _runs.data() + word, n * 4);
            if (premultiplied) {
                for (std::size_t k = 0; k < n; ++k) {
                    Premultiply(out.data() + (written + k) * 4);
                }
            }
            word += n;
        } else {
            if (word == _runs.size()) {
                return false;
            }
            uint8_t rgba[4];
            std::memcpy(rgba, &_runs[word++], 4);
            if (premultiplied) {
                Premultiply(rgba);
            }
            uint8_t* to = out.data() + written * 4;
            for (std::size_t k = 0; k < n; ++k, to += 4) {
                std::memcpy(to, rgba, 4);
            }
        }
        written += n;
    }
    return written == pixels;
}

std::vector<uint8_t> SpriteTexture::ReadPixels() const {
    std::vector<uint8_t> pixels(HasAllPixels() ? ByteSize() : 0);
    if (!pixels.empty() && !CopyPixels(pixels, false)) {
        pixels.clear();
    }
    return pixels;
}

}  // namespace Engine
