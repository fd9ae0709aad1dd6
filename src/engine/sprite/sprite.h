// A picture cut from an atlas: its name, the atlas image it lives in, its rectangle there, its pivot
// and its nine-slice borders. Plain data with no GPU state; whatever draws it keys its texture on the
// image it points to.
//
// Coordinates are those of the image: pixels from its top-left corner, y down. The pivot is a
// fraction of the rectangle from its top-left ((0.5, 0.5) is the centre). Borders are in pixels from
// each edge; a sprite with all four at zero scales as a whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/sprite/sprite_flat_area.h"

namespace Engine {

// The pixels of one atlas: RGBA, 8 bits a channel, straight alpha, rows from the top.
// Made with Pixels filled in; an atlas that stays for the whole game is then packed (Pack), keeping
// its pixels as runs: flat-coloured pictures on a clear ground take a fraction of the room, and the
// GPU holds the copy that is drawn anyway. Whoever needs the pixels after that reads them through
// ReadPixels or CopyPixels, which work either way.
struct SpriteTexture {
    std::string Name;
    int Width = 0;
    int Height = 0;
    // Width * Height * 4 bytes as made; empty once packed.
    std::vector<uint8_t> Pixels;

    // Width * Height * 4, the size of the whole image in bytes.
    std::size_t ByteSize() const;
    // Whether every pixel is held (as they are or packed).
    bool HasAllPixels() const;
    bool IsPacked() const { return !_runs.empty(); }
    // The bytes the pixels take here (Pixels or their packed form).
    std::size_t HeldBytes() const;

    // Packs Pixels and empties it. Nothing happens when Pixels is not exactly ByteSize() long or
    // when it is already packed.
    void Pack();
    // Every pixel, however they are kept; empty when not all are held.
    std::vector<uint8_t> ReadPixels() const;
    // Writes every pixel into `out` (ByteSize() bytes), with colours multiplied by alpha when asked.
    // False when not all pixels are held or `out` has the wrong size (`out` is then left as it is).
    bool CopyPixels(std::span<uint8_t> out, bool premultiplied) const;

private:
    friend class SpritePixelPacker;
    friend class SpritePixelReader;
    // Words: a header (a count, the top bit set for a count of pixels that follow as they are,
    // clear for one pixel repeated that many times) and then the pixels, each as its four bytes.
    std::vector<uint32_t> _runs;
};

// Packs a texture's pixels handed over in pieces, in order, so that a large picture read from a
// file is never held whole: the texture ends up as Pack would leave it.
class SpritePixelPacker {
public:
    // `texture` with its size set; the pixels it held, packed or not, are let go.
    explicit SpritePixelPacker(SpriteTexture& texture);
    // Whole pixels (a multiple of 4 bytes). False, taking nothing, for a partial pixel or more than
    // the image holds.
    bool Add(std::span<const uint8_t> bytes);
    // True when exactly the image's pixels arrived: the texture then holds them packed. Otherwise it
    // is left holding none.
    bool Finish();

private:
    void Flush();

    SpriteTexture& _texture;
    std::vector<uint32_t> _runs;
    std::size_t _added = 0;         // pixels so far
    uint32_t _pending = 0;          // the pixel being repeated, not yet written
    std::size_t _pendingCount = 0;  // how often
    std::size_t _literalHeader = 0; // where the open stretch of pixels as they are has its header
    bool _literalOpen = false;
};

// Reads a texture's pixels from the first on, a piece at a time, however they are kept: an upload
// in bands of rows never needs the whole picture unpacked. The texture must outlive the reader.
class SpritePixelReader {
public:
    explicit SpritePixelReader(const SpriteTexture& texture);
    // The next out.size() / 4 pixels into `out` (whole pixels), colours multiplied by alpha when
    // asked. False, writing nothing, when the texture does not hold every pixel, `out` holds a
    // partial pixel or fewer pixels remain.
    bool Read(std::span<uint8_t> out, bool premultiplied);
    std::size_t PixelsLeft() const;

private:
    const SpriteTexture& _texture;
    std::size_t _next = 0;       // the next pixel's index
    std::size_t _word = 0;       // packed: the next header to read
    std::size_t _runLeft = 0;    // packed: pixels left of the run being read
    bool _runAsTheyAre = false;  // packed: that run's pixels follow its header
    std::size_t _runAt = 0;      // packed: the word of the run's next (or only) pixel
};

struct SpriteRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

struct SpriteBorder {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

struct Sprite {
    std::string Name;
    // Shared by every sprite of the atlas and the atlas itself: a sprite handed out keeps its image
    // alive whoever else lets go of it.
    std::shared_ptr<const SpriteTexture> Texture;
    SpriteRect Rect;
    glm::vec2 Pivot{0.5f, 0.5f};
    SpriteBorder Border;
    // Where the sprite is one colour (see FindSpriteFlatArea), when whoever cut it looked.
    std::optional<SpriteFlatArea> Flat;

    bool IsNineSlice() const {
        return Border.Left > 0 || Border.Top > 0 || Border.Right > 0 || Border.Bottom > 0;
    }
};

}  // namespace Engine
