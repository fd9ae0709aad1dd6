// Where a sprite is one flat colour: what the interface may draw without reading its atlas.
#include "engine/sprite/sprite_flat_area.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/sprite/sprite.h"

namespace {

using Engine::FindSpriteFlatArea;
using Engine::SpriteBorder;
using Engine::SpriteRect;

constexpr int kSide = 16;
using Rgba = std::array<uint8_t, 4>;
constexpr Rgba kFill{200, 100, 50, 255};
constexpr Rgba kEdge{20, 20, 20, 255};
constexpr Rgba kClear{0, 0, 0, 0};

// A 16 x 16 atlas of one colour with a few texels changed.
struct Atlas {
    // RGBA bytes, row after row: 16 * 16 * 4 = 1024 of them.
    std::vector<uint8_t> pixels;

    explicit Atlas(Rgba ground) {
        for (int i = 0; i < kSide * kSide; ++i) {
            pixels.insert(pixels.end(), ground.begin(), ground.end());
        }
    }
    // x and y must lie in 0 to 15; texel (8, 8) starts at byte (8 * 16 + 8) * 4 = 544. Returning
    // the atlas lets calls be chained, and the case tables below copy the result while the
    // temporary still exists.
    Atlas& Set(int x, int y, Rgba colour) {
        std::copy(colour.begin(), colour.end(), pixels.begin() + (y * kSide + x) * 4);
        return *this;
    }
    // The outline of the rectangle from (x0, y0) to (x1, y1), both included.
    Atlas& Outline(int x0, int y0, int x1, int y1, Rgba colour) {
        // The corners are written twice, with the same colour. When y0 equals y1 the outline is a
        // single row, which the refused blends below use to change one row.
        for (int x = x0; x <= x1; ++x) {
            Set(x, y0, colour).Set(x, y1, colour);
        }
        for (int y = y0; y <= y1; ++y) {
            Set(x0, y, colour).Set(x1, y, colour);
        }
        return *this;
    }
};

// The area is the rectangle less its borders, with the maximum one past the last texel. It counts
// only when the ring of texels just outside it has the fill's colour too, because filtering at the
// edge mixes that ring in.
TEST(SpriteFlatAreaTest, FindsTheInsideWhenItAndTheTexelsAroundItAreOneColour) {
    // In the first panel case the rectangle runs from 2 to 14 and borders of 3 leave 5 to 11. The
    // ring around that is texels 4 and 11, still the fill, so the area is found. The next case
    // draws an outline on just those texels and gets none.
    const struct {
        std::string name;
        Atlas atlas;
        SpriteRect rect;
        SpriteBorder border;
        // Expected area (min x, min y, max x, max y), or none.
        std::optional<std::array<float, 4>> area;
    } cases[] = {
        {"a plain square inside a ground of its colour", Atlas(kFill), {4, 4, 8, 8}, {}, {{4, 4, 12, 12}}},
        {"a plain square in the atlas's corner (the sampler clamps there)",
         Atlas(kFill),
         {0, 0, 4, 4},
         {},
         {{0, 0, 4, 4}}},
        {"a plain square on clear padding: filtering blends the padding in at its edges",
         Atlas(kClear).Outline(5, 5, 10, 10, kFill).Outline(6, 6, 9, 9, kFill).Outline(7, 7, 8, 8, kFill),
         {5, 5, 6, 6},
         {},
         std::nullopt},
        {"a panel: dark outline, flat fill inside the borders",
         Atlas(kFill).Outline(2, 2, 13, 13, kEdge),
         {2, 2, 12, 12},
         {3, 3, 3, 3},
         {{5, 5, 11, 11}}},
        {"a panel whose outline touches the fill (no ring of the fill's colour)",
         Atlas(kFill).Outline(2, 2, 13, 13, kEdge).Outline(4, 4, 11, 11, kEdge),
         {2, 2, 12, 12},
         {3, 3, 3, 3},
         std::nullopt},
        {"one odd texel in the middle",
         Atlas(kFill).Set(8, 8, kEdge),
         {2, 2, 12, 12},
         {3, 3, 3, 3},
         std::nullopt},
        {"borders that leave no inside", Atlas(kFill), {2, 2, 6, 6}, {3, 0, 3, 0}, std::nullopt},
        {"a rectangle reaching out of the atlas", Atlas(kFill), {10, 10, 8, 8}, {}, std::nullopt},
        {"a rectangle of no size", Atlas(kFill), {4, 4, 0, 4}, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = FindSpriteFlatArea(c.atlas.pixels, kSide, kSide, c.rect, c.border);
        // ASSERT leaves the test on a mismatch, so past this line either both have a value or
        // neither has, and *c.area can be read whenever found is set.
        ASSERT_EQ(found.has_value(), c.area.has_value());
        if (found) {
            EXPECT_EQ(found->min, glm::vec2((*c.area)[0], (*c.area)[1]));
            EXPECT_EQ(found->max, glm::vec2((*c.area)[2], (*c.area)[3]));
            // The colour comes back in the range 0 to 1, so the bytes are divided by 255.
            EXPECT_EQ(found->colour, glm::vec4(200, 100, 50, 255) / 255.0f);
        }
    }
}

// Rows of one colour each: red 10 a row down, blue 5 a row down.
Atlas VerticalBlend() {
    Atlas atlas(kFill);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // The last row, 15, has red 150 and blue 175, so neither value wraps around in its
            // byte.
            atlas.Set(x, y, {static_cast<uint8_t>(10 * y), 200, static_cast<uint8_t>(100 + 5 * y), 255});
        }
    }
    return atlas;
}

TEST(SpriteFlatAreaTest, FollowsAStraightTopToBottomBlend) {
    const SpriteRect rect{2, 2, 12, 12};
    const SpriteBorder border{3, 3, 3, 3};
    const auto found = FindSpriteFlatArea(VerticalBlend().pixels, kSide, kSide, rect, border);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->min, glm::vec2(5, 5));
    EXPECT_EQ(found->max, glm::vec2(11, 11));
    // Bilinear filtering gives a row's colour at its centre (y + 0.5) and blends straight between.
    const struct {
        float y;
        float red;
        float blue;
    } heights[] = {{5.0f, 45.0f, 122.5f}, {8.0f, 75.0f, 137.5f}, {11.0f, 105.0f, 152.5f}};
    // Height 5 is halfway between the centres of rows 4 and 5: red (40 + 50) / 2 = 45 and blue
    // (120 + 125) / 2 = 122.5. Row 4 lies outside the area, so the colour at the edge depends on a
    // texel beyond it.
    for (const auto& h : heights) {
        SCOPED_TRACE(h.y);
        const glm::vec4 c = found->ColourAt(h.y) * 255.0f;
        EXPECT_NEAR(c.r, h.red, 1e-3f);
        EXPECT_NEAR(c.g, 200.0f, 1e-3f);
        EXPECT_NEAR(c.b, h.blue, 1e-3f);
        EXPECT_NEAR(c.a, 255.0f, 1e-3f);
    }

    // Each atlas breaks one condition. On the line, row 8 has red 80 and blue 140, so red 83 is
    // three off; row 9 keeps its red, green and blue and differs only in alpha, 254 instead of
    // 255.
    const struct {
        std::string name;
        Atlas atlas;
    } refused[] = {
        {"a row three steps off the line", VerticalBlend().Outline(0, 8, kSide - 1, 8, {83, 200, 140, 255})},
        {"alpha changing down the rows", VerticalBlend().Outline(0, 9, kSide - 1, 9, {90, 200, 145, 254})},
        {"a blend from left to right",
         [] {
             Atlas atlas(kFill);
             for (int x = 0; x < kSide; ++x) {
                 for (int y = 0; y < kSide; ++y) {
                     atlas.Set(x, y, {static_cast<uint8_t>(10 * x), 200, 100, 255});
                 }
             }
             return atlas;
         }()},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_FALSE(FindSpriteFlatArea(r.atlas.pixels, kSide, kSide, rect, border).has_value());
    }
}

TEST(SpriteFlatAreaTest, PixelsThatDoNotFillTheAtlasFindNothing) {
    const Atlas atlas(kFill);
    // One texel short: 1020 bytes where 1024 are needed. The name ends in an underscore because
    // short is a keyword.
    const std::span<const uint8_t> short_(atlas.pixels.data(), atlas.pixels.size() - 4);
    EXPECT_FALSE(FindSpriteFlatArea(short_, kSide, kSide, {4, 4, 8, 8}, {}));
    EXPECT_FALSE(FindSpriteFlatArea(atlas.pixels, 0, kSide, {0, 0, 1, 1}, {}));
    EXPECT_FALSE(FindSpriteFlatArea({}, kSide, kSide, {4, 4, 8, 8}, {}));
}

// The edges belong to the area: a box equal to it is held, while one that passes the minimum or
// the maximum by 0.1 is not.
TEST(SpriteFlatAreaTest, HoldsOnlyWhatLiesWhollyInside) {
    Engine::SpriteFlatArea area;
    area.min = {5, 5};
    area.max = {11, 11};
    EXPECT_TRUE(area.Holds({5, 5}, {11, 11}));
    EXPECT_TRUE(area.Holds({6, 7}, {8, 9}));
    EXPECT_FALSE(area.Holds({4.9f, 6}, {8, 9}));
    EXPECT_FALSE(area.Holds({6, 6}, {8, 11.1f}));
}

}  // namespace
