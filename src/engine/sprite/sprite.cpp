/*
 * Stores an image's RGBA pixels as run-length words and hands them back in pieces. Pack feeds the
 * whole pixel vector through SpritePixelPacker, while a caller with a large file can drive the
 * packer itself with Add calls and a closing Finish. The packer builds its words privately and
 * gives them to the texture only in Finish, once the pixel count matches. SpritePixelReader walks
 * either form from the first pixel on, keeping its place between reads; CopyPixels and ReadPixels
 * are single full-size reads through it.
 */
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
        // Adding 127 before the division rounds to nearest: colour 200 at alpha 128 gives 25727 /
        // 255 = 100. Alpha 255 leaves a colour unchanged.
        rgba[c] = static_cast<uint8_t>((rgba[c] * alpha + 127) / 255);
    }
}

}  // namespace

std::size_t SpriteTexture::ByteSize() const {
    if (Width < 1 || Height < 1) {
        return 0;
    }
    // Widened before multiplying, so a large image does not overflow int.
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
    // Moved out first, because the packer's constructor releases the texture's Pixels. The size
    // check above means Add and Finish get exactly the pixels they need.
    const std::vector<uint8_t> pixels = std::move(Pixels);
    SpritePixelPacker packer(*this);
    packer.Add(pixels);
    packer.Finish();
}

SpritePixelPacker::SpritePixelPacker(SpriteTexture& texture) : _texture(texture) {
    // Swapping with an empty vector gives the memory back, whereas clear() would keep the
    // capacity.
    std::vector<uint8_t>().swap(_texture.Pixels);
    std::vector<uint32_t>().swap(_texture._runs);
}

bool SpritePixelPacker::Add(std::span<const uint8_t> bytes) {
    const std::size_t count = bytes.size() / 4;
    // Compared with the room left rather than by adding to _added; since _added never passes the
    // total, the subtraction cannot wrap.
    if (bytes.size() % 4 != 0 || count > _texture.ByteSize() / 4 - _added) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t pixel = PixelAt(bytes.data(), i);
        if (_pendingCount > 0 && pixel == _pending && _pendingCount < kLargestCount) {
            ++_pendingCount;
            continue;
        }
        // The last repeat stays pending when Add returns, so a run can continue across two calls.
        // Finish writes it out.
        Flush();
        _pending = pixel;
        _pendingCount = 1;
    }
    _added += count;
    return true;
}

// Writes the pending repeat as a run, or appends it to the open literal stretch. Pixels A A A B C
// C become 3, A, 0x80000003, B, C, C: the two Cs are too short for a run and join B under one
// header.
void SpritePixelPacker::Flush() {
    if (_pendingCount >= kWorthARun) {
        // The run's words now follow the stretch, so later literals need a header of their own.
        _literalOpen = false;
        _runs.push_back(static_cast<uint32_t>(_pendingCount));
        _runs.push_back(_pending);
    } else {
        for (std::size_t k = 0; k < _pendingCount; ++k) {
            // A full count must not be incremented, or it would carry into the flag bit.
            if (!_literalOpen || (_runs[_literalHeader] & kLargestCount) == kLargestCount) {
                _literalHeader = _runs.size();
                _runs.push_back(kAsTheyAre);
                _literalOpen = true;
            }
            _runs.push_back(_pending);
            ++_runs[_literalHeader];
        }
    }
    _pendingCount = 0;
}

bool SpritePixelPacker::Finish() {
    Flush();
    if (_added == 0 || _added != _texture.ByteSize() / 4) {
        std::vector<uint32_t>().swap(_runs);
        return false;
    }
    _runs.shrink_to_fit();
    _texture._runs = std::move(_runs);
    return true;
}

bool SpriteTexture::CopyPixels(std::span<uint8_t> out, bool premultiplied) const {
    if (ByteSize() == 0 || out.size() != ByteSize()) {
        return false;
    }
    SpritePixelReader reader(*this);
    return reader.Read(out, premultiplied);
}

SpritePixelReader::SpritePixelReader(const SpriteTexture& texture) : _texture(texture) {}

std::size_t SpritePixelReader::PixelsLeft() const {
    return _texture.HasAllPixels() ? _texture.ByteSize() / 4 - _next : 0;
}

bool SpritePixelReader::Read(std::span<uint8_t> out, bool premultiplied) {
    const std::size_t wanted = out.size() / 4;
    if (out.size() % 4 != 0 || wanted > PixelsLeft()) {
        return false;
    }
    if (!_texture.IsPacked()) {
        std::copy_n(_texture.Pixels.begin() + static_cast<std::ptrdiff_t>(_next * 4), out.size(), out.begin());
        if (premultiplied) {
            for (std::size_t at = 0; at < out.size(); at += 4) {
                Premultiply(out.data() + at);
            }
        }
        _next += wanted;
        return true;
    }
    const std::vector<uint32_t>& runs = _texture._runs;
    std::size_t written = 0;
    while (written < wanted) {
        if (_runLeft == 0) {
            // Pack wrote the runs for exactly the picture's pixels, so they last as long as PixelsLeft.
            const uint32_t header = runs[_word];
            _runLeft = header & kLargestCount;
            _runAsTheyAre = (header & kAsTheyAre) != 0;
            _runAt = _word + 1;
            _word = _runAt + (_runAsTheyAre ? _runLeft : 1);
        }
        const std::size_t n = std::min(_runLeft, wanted - written);
        uint8_t* to = out.data() + written * 4;
        if (_runAsTheyAre) {
            std::memcpy(to, runs.data() + _runAt, n * 4);
            if (premultiplied) {
                for (std::size_t k = 0; k < n; ++k) {
                    Premultiply(to + k * 4);
                }
            }
            // Only literals advance; a repeated run keeps pointing at its single pixel.
            _runAt += n;
        } else {
            uint8_t rgba[4];
            std::memcpy(rgba, &runs[_runAt], 4);
            if (premultiplied) {
                Premultiply(rgba);
            }
            for (std::size_t k = 0; k < n; ++k) {
                std::memcpy(to + k * 4, rgba, 4);
            }
        }
        _runLeft -= n;
        written += n;
    }
    _next += wanted;
    return true;
}

std::vector<uint8_t> SpriteTexture::ReadPixels() const {
    std::vector<uint8_t> pixels(HasAllPixels() ? ByteSize() : 0);
    if (!pixels.empty() && !CopyPixels(pixels, false)) {
        pixels.clear();
    }
    return pixels;
}

}  // namespace Engine
