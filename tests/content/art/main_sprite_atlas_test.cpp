// The main atlas: every sprite the game asks for is there, drawn, inside the image and apart from
// the others; the build repeats exactly; the JSON description matches.
#include "content/art/main_sprite_atlas.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/sprite_ids.h"

namespace {

using Content::AtlasImage;
using Content::AtlasSprite;
using Content::MainSpriteAtlas;

// Built on the first call and then shared by the tests, since drawing the whole atlas for each
// would repeat the same work. It is const, so no test can change what another one sees.
const AtlasImage& Atlas() {
    static const AtlasImage atlas = MainSpriteAtlas::Build();
    return atlas;
}

// What the game looks sprites up by: the material, rarity and stat tables, the fallback, and the
// notification icons.
const std::vector<std::string> kGameSpriteIds = [] {
    namespace SpriteIds = Game::Model::SpriteIds;
    // Collected from the game's own tables, so an id added there is checked here without a change
    // to this list.
    std::vector<std::string> ids;
    ids.insert(ids.end(), SpriteIds::kCargo.begin(), SpriteIds::kCargo.end());
    ids.insert(ids.end(), SpriteIds::kRarity.begin(), SpriteIds::kRarity.end());
    ids.insert(ids.end(), SpriteIds::kStat.begin(), SpriteIds::kStat.end());
    for (std::string_view id : {SpriteIds::kMissing, SpriteIds::kNotificationSmall, SpriteIds::kNotificationLarge}) {
        ids.emplace_back(id);
    }
    return ids;
}();

// The interface pieces the display and the popups are built from, with whether they nine-slice.
const std::map<std::string, bool> kInterfacePieces = {
    {"ui_panel", true},          {"ui_panel_dark", true},      {"ui_button", true},
    {"ui_button_confirm", true}, {"ui_button_disabled", true}, {"ui_tab_active", true},
    {"ui_tab_inactive", true},   {"ui_progress_back", true},   {"ui_progress_fill", true},
    {"ui_white", true},          {"ui_round_button", false},   {"ui_attention_mark", false},
};

uint8_t AlphaAt(const AtlasImage& atlas, int x, int y) {
    // Pixels are stored row by row with four bytes each, alpha last. In an image 16 wide, pixel
    // (4, 4) has its alpha at (4 * 16 + 4) * 4 + 3 = 275. The cast makes the product a size_t
    // before it can outgrow an int.
    return atlas.Pixels()[(static_cast<size_t>(y) * atlas.Width() + x) * 4 + 3];
}

// Share of the sprite's pixels that are mostly opaque.
double OpaqueShare(const AtlasImage& atlas, const AtlasSprite& sprite) {
    int opaque = 0;
    for (int y = sprite.Y; y < sprite.Y + sprite.Height; ++y) {
        for (int x = sprite.X; x < sprite.X + sprite.Width; ++x) {
            // The limit is strict: an alpha of 128 does not count, 129 does. Faint glows and soft
            // edges therefore add nothing to the share.
            opaque += AlphaAt(atlas, x, y) > 128 ? 1 : 0;
        }
    }
    // A sprite without any area would give 0 / 0, which is not a number, and the caller's
    // comparison with 0.25 would then fail as it should.
    return static_cast<double>(opaque) / (sprite.Width * sprite.Height);
}

// Copies the sprite's rectangle row by row, because in the atlas a row runs on into the
// neighbouring sprites. The result does not depend on where the sprite was placed, so two drawings
// can be compared directly.
std::vector<uint8_t> PixelsOf(const AtlasImage& atlas, const AtlasSprite& sprite) {
    std::vector<uint8_t> out;
    for (int y = sprite.Y; y < sprite.Y + sprite.Height; ++y) {
        const auto row = atlas.Pixels().begin() +
                         static_cast<std::ptrdiff_t>((static_cast<size_t>(y) * atlas.Width() + sprite.X) * 4);
        out.insert(out.end(), row, row + sprite.Width * 4);
    }
    return out;
}

TEST(MainSpriteAtlas, HoldsEverySpriteTheGameAsksForDrawnInsideTheImage) {
    const AtlasImage& atlas = Atlas();
    EXPECT_EQ(atlas.Name(), "Atlas/MainSpriteAtlas");
    // One name, one sprite: a table naming an id twice would show one picture for two meanings.
    EXPECT_EQ(std::set<std::string>(kGameSpriteIds.begin(), kGameSpriteIds.end()).size(), kGameSpriteIds.size());
    std::vector<std::string> ids = kGameSpriteIds;
    for (const auto& [id, nineSlice] : kInterfacePieces) {
        ids.push_back(id);
    }
    for (const std::string& id : ids) {
        const AtlasSprite* sprite = atlas.Find(id);
        // An assertion and not an expectation, because the lines below read through the pointer.
        ASSERT_NE(sprite, nullptr) << id;
        EXPECT_GT(sprite->Width, 0) << id;
        EXPECT_GT(sprite->Height, 0) << id;
        EXPECT_GE(sprite->X, 0) << id;
        EXPECT_GE(sprite->Y, 0) << id;
        // The right and bottom edges are exclusive: a sprite at x = 960 that is 64 wide just fits
        // an image 1024 wide.
        EXPECT_LE(sprite->X + sprite->Width, atlas.Width()) << id;
        EXPECT_LE(sprite->Y + sprite->Height, atlas.Height()) << id;
        // An icon is a figure, not a speck: at least a quarter of it is solid.
        EXPECT_GT(OpaqueShare(atlas, *sprite), 0.25) << id;
    }
}

TEST(MainSpriteAtlas, IconsAreSquareAndLargeEnoughToReadAtSixtyFourPixels) {
    for (const std::string& id : kGameSpriteIds) {
        const AtlasSprite* sprite = Atlas().Find(id);
        ASSERT_NE(sprite, nullptr) << id;
        EXPECT_EQ(sprite->Width, sprite->Height) << id;
        // Icons are drawn with at least 64 pixels a side, so showing them at 64 never enlarges
        // them.
        EXPECT_GE(sprite->Width, 64) << id;
        // Icons are scaled as a whole about their centre, so they carry no stretch borders and
        // their pivot is the middle.
        EXPECT_FALSE(sprite->IsNineSlice()) << id;
        EXPECT_EQ(sprite->Pivot, glm::vec2(0.5f, 0.5f)) << id;
    }
}

TEST(MainSpriteAtlas, InterfacePiecesRecordBordersThatLeaveAMiddleToStretch) {
    for (const auto& [id, nineSlice] : kInterfacePieces) {
        const AtlasSprite* sprite = Atlas().Find(id);
        ASSERT_NE(sprite, nullptr) << id;
        EXPECT_EQ(sprite->IsNineSlice(), nineSlice) << id;
        if (nineSlice) {
            // Across, at least one column must remain between the borders. Down, the borders may
            // meet: a piece 20 high with borders of 10 and 10 passes, as it is then stretched
            // sideways only.
            EXPECT_LT(sprite->BorderLeft + sprite->BorderRight, sprite->Width) << id;
            EXPECT_LE(sprite->BorderTop + sprite->BorderBottom, sprite->Height) << id;
            // The stretched middle is solid: a hole there would tear when stretched.
            const int x = sprite->X + sprite->BorderLeft +
                          (sprite->Width - sprite->BorderLeft - sprite->BorderRight) / 2;
            const int y = sprite->Y + sprite->BorderTop +
                          (sprite->Height - sprite->BorderTop - sprite->BorderBottom) / 2;
            // The limit lies well below 255, so a slightly see-through panel still passes.
            EXPECT_GT(AlphaAt(Atlas(), x, y), 150) << id;
        }
    }
}

TEST(MainSpriteAtlas, SpritesKeepClearOfEachOtherAndOfTheImageEdge) {
    const auto& sprites = Atlas().Sprites();
    // Each sprite keeps its own padding on every side, so two neighbours are apart by twice that.
    // This stops texture filtering from mixing in the colours of the sprite next door.
    constexpr int kGap = 2 * MainSpriteAtlas::kPadding;
    for (size_t i = 0; i < sprites.size(); ++i) {
        const AtlasSprite& a = sprites[i];
        EXPECT_GE(a.X, MainSpriteAtlas::kPadding) << a.Id;
        EXPECT_GE(a.Y, MainSpriteAtlas::kPadding) << a.Id;
        // Starting behind i compares each pair once and never a sprite with itself.
        for (size_t j = i + 1; j < sprites.size(); ++j) {
            const AtlasSprite& b = sprites[j];
            // Two rectangles are clear of each other when the gap is kept along one axis, in
            // either direction. With a padding of 2, a sprite at x = 2 that is 64 wide needs its
            // right neighbour at 70 or beyond, unless the two are far enough apart vertically.
            const bool apart = a.X + a.Width + kGap <= b.X || b.X + b.Width + kGap <= a.X ||
                               a.Y + a.Height + kGap <= b.Y || b.Y + b.Height + kGap <= a.Y;
            EXPECT_TRUE(apart) << a.Id << " and " << b.Id;
        }
    }
}

TEST(MainSpriteAtlas, EverySpriteHasItsOwnPicture) {
    // Two ids sharing one drawing would show the player the wrong icon.
    const auto& sprites = Atlas().Sprites();
    // Kept in the order of the sprites, so one index serves both lists and the message can name
    // the two ids.
    std::vector<std::vector<uint8_t>> pictures;
    for (const AtlasSprite& sprite : sprites) {
        pictures.push_back(PixelsOf(Atlas(), sprite));
    }
    for (size_t i = 0; i < sprites.size(); ++i) {
        for (size_t j = i + 1; j < sprites.size(); ++j) {
            // Compared as a plain condition, so a failure prints the two ids and not thousands of
            // bytes.
            EXPECT_FALSE(pictures[i] == pictures[j])
                << sprites[i].Id << " looks exactly like " << sprites[j].Id;
        }
    }
}

TEST(MainSpriteAtlas, SmallNotificationIconIsAWhiteSilhouette) {
    // Notification bars tint the small icon themselves and use only its alpha.
    const AtlasSprite* sprite = Atlas().Find("notification_small_icon");
    ASSERT_NE(sprite, nullptr);
    const std::vector<uint8_t> pixels = PixelsOf(Atlas(), *sprite);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // The colour of a fully transparent pixel is never seen, so it may be anything. Faint edge
        // pixels must be pure white too, which holds only if colour is stored apart from alpha.
        if (pixels[i + 3] > 0) {
            // Assertions end the test at the first wrong pixel; expectations would report every
            // one of them.
            ASSERT_EQ(pixels[i], 255);
            ASSERT_EQ(pixels[i + 1], 255);
            ASSERT_EQ(pixels[i + 2], 255);
        }
    }
}

TEST(MainSpriteAtlas, BuildsTheSamePixelsEveryTime) {
    // A second build, independent of the shared atlas. Equal pixels show that the drawing repeats,
    // and equal JSON shows that ids and rectangles do too.
    const AtlasImage again = MainSpriteAtlas::Build();
    EXPECT_EQ(again.Width(), Atlas().Width());
    EXPECT_EQ(again.Height(), Atlas().Height());
    EXPECT_TRUE(again.Pixels() == Atlas().Pixels());
    EXPECT_EQ(again.ToJson("a.png"), Atlas().ToJson("a.png"));
}

TEST(MainSpriteAtlas, JsonListsEveryRectangle) {
    const nlohmann::json json = nlohmann::json::parse(Atlas().ToJson("MainSpriteAtlas.png"));
    EXPECT_EQ(json["name"], "Atlas/MainSpriteAtlas");
    EXPECT_EQ(json["image"], "MainSpriteAtlas.png");
    EXPECT_EQ(json["width"], Atlas().Width());
    EXPECT_EQ(json["height"], Atlas().Height());
    // Equal counts, together with finding each entry's id in the atlas below, make sure that no
    // sprite is left out of the description.
    ASSERT_EQ(json["sprites"].size(), Atlas().Sprites().size());
    for (const nlohmann::json& entry : json["sprites"]) {
        const AtlasSprite* sprite = Atlas().Find(entry["id"].get<std::string>());
        ASSERT_NE(sprite, nullptr) << entry.dump();
        EXPECT_EQ(entry["x"], sprite->X);
        EXPECT_EQ(entry["y"], sprite->Y);
        EXPECT_EQ(entry["width"], sprite->Width);
        EXPECT_EQ(entry["height"], sprite->Height);
        // JSON numbers are read as double, so the value is turned back into a float before it is
        // compared with the stored pivot.
        EXPECT_EQ(entry["pivot"][0].get<float>(), sprite->Pivot.x);
        EXPECT_EQ(entry["border"]["left"], sprite->BorderLeft);
        EXPECT_EQ(entry["border"]["bottom"], sprite->BorderBottom);
    }
}

TEST(AtlasImage, RefusesSpritesThatDoNotFitOrRepeat) {
    AtlasImage atlas("Test", 16, 16);
    // Opaque white for 4 by 4 pixels of four bytes, 64 bytes in all.
    const std::vector<uint8_t> four(4 * 4 * 4, 255);
    atlas.Place({.Id = "a", .X = 0, .Y = 0, .Width = 4, .Height = 4}, four);
    // The spot is free and the size is right, so the repeated id is the only reason to refuse.
    EXPECT_THROW(atlas.Place({.Id = "a", .X = 8, .Y = 8, .Width = 4, .Height = 4}, four),
                 std::invalid_argument);
    // 14 + 4 = 18 runs past the width of 16.
    EXPECT_THROW(atlas.Place({.Id = "b", .X = 14, .Y = 0, .Width = 4, .Height = 4}, four),
                 std::invalid_argument);
    // Borders of 3 and 3 need 6 columns, but the sprite has 4.
    EXPECT_THROW(
        atlas.Place({.Id = "c", .X = 0, .Y = 8, .Width = 4, .Height = 4, .BorderLeft = 3, .BorderRight = 3},
                    four),
        std::invalid_argument);
    // A sprite of 2 by 2 needs 16 bytes and is handed 64, so the pixels do not belong to this
    // rectangle.
    EXPECT_THROW(atlas.Place({.Id = "d", .X = 8, .Y = 0, .Width = 2, .Height = 2}, four),
                 std::invalid_argument);
    EXPECT_EQ(atlas.Find("b"), nullptr);
    // A refused sprite leaves no entry behind; only the first placement counts.
    EXPECT_EQ(atlas.Sprites().size(), 1u);
    EXPECT_EQ(atlas.Pixels()[3], 255);
    // Pixel (4, 4) lies diagonally just outside the placed sprite, which covers 0 to 3 on both
    // axes.
    EXPECT_EQ(atlas.Pixels()[(4 * 16 + 4) * 4 + 3], 0) << "nothing was copied outside the placed sprite";
}

}  // namespace
