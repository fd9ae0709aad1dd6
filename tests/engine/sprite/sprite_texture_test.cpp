// An atlas kept packed for the whole game must give back exactly the pixels it was made with, and
// packing what it cannot hold whole must change nothing.
#include "engine/sprite/sprite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace {

using Engine::SpriteTexture;

// One pixel's channels, in the order Make appends them to the buffer.
struct Rgba {
    uint8_t r, g, b, a;
};

// Builds an unpacked texture by asking at for each pixel, row by row with x running fastest. Pixel
// (x, y) therefore starts at byte (y * width + x) * 4; in a picture 37 wide, pixel (2, 1) starts
// at byte 156.
SpriteTexture Make(int width, int height, const std::function<Rgba(int x, int y)>& at) {
    SpriteTexture texture;
    texture.Name = "test";
    texture.Width = width;
    texture.Height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgba p = at(x, y);
            texture.Pixels.insert(texture.Pixels.end(), {p.r, p.g, p.b, p.a});
        }
    }
    return texture;
}

// Works out the expected premultiplied bytes apart from the engine's code. It takes its argument
// by value, so the caller's straight pixels stay as they are, and it leaves alpha alone.
std::vector<uint8_t> PremultipliedByHand(std::vector<uint8_t> pixels) {
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            // Adding 127 rounds to the nearest value: colour 10 at alpha 40 gives (400 + 127) /
            // 255 = 2, where plain division would give 1. The product is computed as int, so 255 *
            // 255 does not overflow a byte.
            pixels[i + c] = static_cast<uint8_t>((pixels[i + c] * pixels[i + 3] + 127) / 255);
        }
    }
    return pixels;
}

// A fixed scramble, so the noisy picture is the same every run.
uint8_t Noise(int x, int y, int channel) {
    // Unsigned on purpose: the products may wrap, which is well defined here and would not be for
    // signed int.
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                 static_cast<uint32_t>(channel) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    // The multiplication carries low bits upwards, so the top byte depends on more of the input
    // than the bottom one.
    return static_cast<uint8_t>(h >> 24);
}

}  // namespace

// Takes each picture through pack, read back, premultiplied copy and a second pack, then compares
// with a straight copy of the same picture. The loop packs its own copy, so the texture in the
// table stays unpacked for that last comparison.
TEST(SpriteTexture, PackedPixelsReadBackExactlyAsMade) {
    const struct {
        const char* name;
        SpriteTexture texture;
        // False makes no claim about the packed size; it only skips the check.
        bool small;  // a picture of this kind packs to under a quarter of its size
    } cases[] = {
        {"one pixel", Make(1, 1, [](int, int) { return Rgba{10, 20, 30, 40}; }), false},
        {"all clear", Make(64, 32, [](int, int) { return Rgba{0, 0, 0, 0}; }), true},
        {"no two neighbours alike", Make(37, 5, [](int x, int y) {
             return Rgba{Noise(x, y, 0), Noise(x, y, 1), Noise(x, y, 2), Noise(x, y, 3)};
         }), false},
        // Repeats of 1, 2, 3 and 4 pixels in turn: around the length where a repeat is worth a run.
        {"short repeats", Make(40, 3, [](int x, int y) {
             const int group = (x + y * 40) % 10;  // 0 | 1 2 | 3 4 5 | 6 7 8 9
             const uint8_t id = group == 0 ? 0 : group <= 2 ? 1 : group <= 5 ? 2 : 3;
             return Rgba{static_cast<uint8_t>(id * 60), 0, static_cast<uint8_t>(x), 255};
         }), false},
        {"a lone pixel at either end", Make(50, 2, [](int x, int y) {
             // The first and last of the 100 pixels stand alone around 98 equal ones, so a run has
             // to begin right after the start and stop one pixel before the end.
             const bool end = (x == 0 && y == 0) || (x == 49 && y == 1);
             return end ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 128};
         }), true},
        // Icons on a clear ground, edges fading: how the game's atlases look.
        {"discs on a clear ground", Make(128, 64, [](int x, int y) {
             // The centre of the 32 by 32 cell the pixel lies in, by integer division: x = 40
             // gives 32 + 16 = 48.
             const int cx = (x / 32) * 32 + 16;
             const int cy = (y / 32) * 32 + 16;
             const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
             if (d2 > 100) {
                 return Rgba{0, 0, 0, 0};
             }
             // Squared distances from 82 to 100 form the faded rim, and up to 81 the disc is
             // opaque. The colour follows the column of the disc; cx is at most 112, so cx * 2
             // still fits a byte.
             const uint8_t alpha = d2 > 81 ? 90 : 255;
             return Rgba{200, static_cast<uint8_t>(cx * 2), 40, alpha};
         }), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteTexture texture = c.texture;
        // Copied before Pack, which empties Pixels.
        const std::vector<uint8_t> made = texture.Pixels;
        ASSERT_EQ(made.size(), texture.ByteSize());

        texture.Pack();
        EXPECT_TRUE(texture.IsPacked());
        EXPECT_TRUE(texture.Pixels.empty()) << "the straight copy is let go";
        // Whether the pixels are all there must be judged from the packed form too, as Pixels is
        // empty at this point.
        EXPECT_TRUE(texture.HasAllPixels());
        EXPECT_EQ(texture.ReadPixels(), made);

        // Filled with 7 so that a byte the copy skipped would not pass for a clear pixel.
        std::vector<uint8_t> premultiplied(texture.ByteSize(), 7);
        ASSERT_TRUE(texture.CopyPixels(premultiplied, true));
        EXPECT_EQ(premultiplied, PremultipliedByHand(made));
        if (c.small) {
            // For the discs that means fewer than 8192 bytes held for a picture of 32768.
            EXPECT_LT(texture.HeldBytes(), texture.ByteSize() / 4);
        }
        // Packing twice changes nothing.
        texture.Pack();
        // Pixels is already empty at the second Pack, so taking it for the picture would lose what
        // is packed.
        EXPECT_EQ(texture.ReadPixels(), made);

        // The same answers from a texture that was never packed.
        const SpriteTexture& straight = c.texture;
        EXPECT_FALSE(straight.IsPacked());
        EXPECT_EQ(straight.ReadPixels(), made);
        std::vector<uint8_t> fromStraight(straight.ByteSize());
        ASSERT_TRUE(straight.CopyPixels(fromStraight, true));
        EXPECT_EQ(fromStraight, premultiplied);
    }
}

// Pack needs exactly as many bytes as the size calls for. Too few make the picture unreadable as
// well; too many only keep it from being packed, since the picture itself can still be read.
TEST(SpriteTexture, WhatDoesNotHoldEveryPixelIsNeitherPackedNorRead) {
    const auto clear = [](int, int) { return Rgba{0, 0, 0, 0}; };
    SpriteTexture cutShort = Make(4, 4, clear);
    // One whole pixel short: 60 bytes of 64.
    cutShort.Pixels.resize(cutShort.Pixels.size() - 4);
    SpriteTexture tooLong = Make(4, 4, clear);
    // One byte too many: 65 bytes of 64.
    tooLong.Pixels.push_back(1);
    SpriteTexture noSize;
    noSize.Pixels = {1, 2, 3, 4};
    const struct {
        const char* name;
        SpriteTexture texture;
        bool allThere;
    } cases[] = {
        {"cut short", cutShort, false},
        {"longer than its size", tooLong, true},
        {"no size", noSize, false},
        {"empty", SpriteTexture{}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteTexture texture = c.texture;
        texture.Pack();
        EXPECT_FALSE(texture.IsPacked());
        EXPECT_EQ(texture.Pixels, c.texture.Pixels) << "left as it was";
        EXPECT_EQ(texture.HasAllPixels(), c.allThere);
        // The extra byte of the long texture is left out: 64 bytes come back, not 65.
        EXPECT_EQ(texture.ReadPixels().size(), c.allThere ? texture.ByteSize() : 0u);
        if (!c.allThere) {
            // The buffer has the right size, so the refusal can only come from the texture.
            std::vector<uint8_t> out(texture.ByteSize(), 9);
            EXPECT_FALSE(texture.CopyPixels(out, false));
            EXPECT_EQ(out, std::vector<uint8_t>(texture.ByteSize(), 9)) << "untouched";
        }
    }
    // A buffer of the wrong size is refused, packed or not.
    SpriteTexture packed = Make(3, 3, clear);
    packed.Pack();
    // A 3 by 3 picture takes 36 bytes, so these are 0, 35 and 40: nothing, one byte short and one
    // pixel over.
    for (const std::size_t size : {std::size_t{0}, packed.ByteSize() - 1, packed.ByteSize() + 4}) {
        std::vector<uint8_t> out(size, 5);
        EXPECT_FALSE(packed.CopyPixels(out, false)) << size;
        EXPECT_EQ(out, std::vector<uint8_t>(size, 5));
    }
}

// A picture read in pieces packs to the same pixels, whichever way the pieces cut its runs.
TEST(SpritePixelPacker, PiecesInOrderPackTheWholePicture) {
    // Alternates clear stretches up to five pixels long with coloured pixels that mostly come in
    // equal pairs, because x / 2 is the same for 10 and 11. One-pixel pieces cut these repeats
    // apart, and a piece of three pixels cuts them in changing places.
    const SpriteTexture made = Make(61, 7, [](int x, int y) {
        if ((x / 5 + y) % 3 == 0) {
            return Rgba{0, 0, 0, 0};
        }
        return Rgba{Noise(x / 2, y, 0), Noise(x / 2, y, 1), 40, 255};
    });
    SpriteTexture whole = made;
    whole.Pack();
    for (const std::size_t piece : {std::size_t{4}, std::size_t{8}, std::size_t{12}, std::size_t{400}, made.ByteSize()}) {
        SCOPED_TRACE(piece);
        SpriteTexture texture;
        // The size comes first, as it tells the packer how many pixels make the picture complete.
        texture.Width = made.Width;
        texture.Height = made.Height;
        texture.Pixels = {1, 2, 3};  // whatever it held is let go
        Engine::SpritePixelPacker packer(texture);
        for (std::size_t at = 0; at < made.Pixels.size(); at += piece) {
            // The last piece may be shorter: the picture has 1708 bytes, so pieces of 400 leave
            // 108 at the end.
            const std::size_t size = std::min(piece, made.Pixels.size() - at);
            ASSERT_TRUE(packer.Add(std::span<const uint8_t>(made.Pixels.data() + at, size)));
        }
        ASSERT_TRUE(packer.Finish());
        EXPECT_TRUE(texture.IsPacked());
        EXPECT_EQ(texture.ReadPixels(), made.Pixels);
        // Equal sizes show that a run split between two pieces is joined again and not stored as
        // two.
        EXPECT_EQ(texture.HeldBytes(), whole.HeldBytes()) << "the same runs as packing it whole";
    }
}

// The picture has 8 pixels in 32 bytes. A refused Add takes nothing and leaves the packer usable:
// after the half pixel, 4 pixels are accepted, then 8 more are refused because 12 would not fit.
// Finish then fails with 4 of 8, and the texture is left without pixels although it started with a
// full set.
TEST(SpritePixelPacker, PartialPixelsTooManyOrTooFewLeaveNothing) {
    const SpriteTexture made = Make(4, 2, [](int x, int) { return Rgba{static_cast<uint8_t>(x), 0, 0, 255}; });
    const std::span<const uint8_t> all(made.Pixels);
    {
        SpriteTexture texture = made;
        Engine::SpritePixelPacker packer(texture);
        EXPECT_FALSE(packer.Add(all.first(6))) << "half a pixel";
        EXPECT_TRUE(packer.Add(all.first(16)));
        EXPECT_FALSE(packer.Add(all)) << "more than the picture holds";
        EXPECT_FALSE(packer.Finish()) << "half the picture";
        EXPECT_FALSE(texture.HasAllPixels());
        EXPECT_TRUE(texture.ReadPixels().empty());
    }
    {
        SpriteTexture texture = made;
        Engine::SpritePixelPacker packer(texture);
        EXPECT_TRUE(packer.Add(all));
        EXPECT_TRUE(packer.Finish());
        EXPECT_EQ(texture.ReadPixels(), made.Pixels);
    }
}

// An upload in bands reads the pixels a piece at a time: the pieces, packed or straight, make the
// whole picture, premultiplied when asked, and a read past the end takes nothing.
TEST(SpritePixelReader, PiecesReadInOrderMakeThePicture) {
    const SpriteTexture made = Make(23, 9, [](int x, int y) {
        // Gives stretches of up to three equal pixels between noisy ones. Premultiplied, this
        // colour becomes {100, 50, 0, 100}.
        if ((x + y) % 7 < 3) {
            return Rgba{255, 128, 0, 100};
        }
        return Rgba{Noise(x, y, 0), Noise(x, y, 1), Noise(x, y, 2), Noise(x, y, 3)};
    });
    SpriteTexture packed = made;
    packed.Pack();
    // The cast gives both pointers the same type, without which the element type of the braced
    // list could not be deduced.
    for (const SpriteTexture* texture : {&made, static_cast<const SpriteTexture*>(&packed)}) {
        SCOPED_TRACE(texture->IsPacked() ? "packed" : "straight");
        for (const bool premultiplied : {false, true}) {
            // One pixel, five pixels and two whole rows. Of the 207 pixels these leave 0, 2 and 23
            // for the last read, so with one-pixel pieces that read is empty and must still
            // succeed.
            for (const std::size_t piece : {std::size_t{4}, std::size_t{20}, std::size_t{23 * 4 * 2}}) {
                Engine::SpritePixelReader reader(*texture);
                std::vector<uint8_t> all;
                std::vector<uint8_t> buffer(piece);
                while (reader.PixelsLeft() >= piece / 4) {
                    ASSERT_TRUE(reader.Read(buffer, premultiplied));
                    all.insert(all.end(), buffer.begin(), buffer.end());
                }
                std::vector<uint8_t> rest(reader.PixelsLeft() * 4);
                // One pixel more than is left. The refusal must also leave the reader where it
                // was, because the exact read that follows still has to get the remaining pixels.
                std::vector<uint8_t> tooMuch(rest.size() + 4, 3);
                EXPECT_FALSE(reader.Read(tooMuch, premultiplied));
                EXPECT_EQ(tooMuch, std::vector<uint8_t>(rest.size() + 4, 3)) << "nothing written";
                ASSERT_TRUE(reader.Read(rest, premultiplied));
                all.insert(all.end(), rest.begin(), rest.end());
                EXPECT_EQ(reader.PixelsLeft(), 0u);
                EXPECT_EQ(all, premultiplied ? PremultipliedByHand(made.Pixels) : made.Pixels) << piece;
            }
        }
    }
    Engine::SpritePixelReader reader(made);
    std::vector<uint8_t> half(6);
    EXPECT_FALSE(reader.Read(half, false)) << "half a pixel";
}
