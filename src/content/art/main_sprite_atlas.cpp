/*
 * Turns a table of sprites into one atlas image: the table gives each sprite's id, size, borders
 * and drawing function, the packer finds it a spot, and the drawings are rasterised in parallel
 * and then copied in one after another. A sprite's index ties the steps together, since the table,
 * the placements and the pixel buffers all use it. The image is created after packing because its
 * height comes out of that step.
 */
#include "content/art/main_sprite_atlas.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <stdexcept>

#include "content/art/app_icons.h"
#include "content/art/hud_icons.h"
#include "content/art/material_icons.h"
#include "content/art/rarity_badges.h"
#include "content/art/shop_pictures.h"
#include "content/art/stat_icons.h"
#include "content/art/tutorial_pictures.h"
#include "content/art/ui_pieces.h"
#include "definitions/sprite_ids.h"
#include "engine/core/parallel_for.h"

namespace Content {

namespace {

using Entry = MainSpriteAtlas::Entry;
namespace SpriteIds = Game::Model::SpriteIds;

// `size` is the resolution alone. DesignWidth keeps Entry's default, so Build scales a drawing to
// fit 96, 128 or 256 pixels, and the borders stay at their defaults too.
Entry Icon(std::string_view id, std::function<void(RasterCanvas&)> draw, int size = 128) {
    Entry entry;
    entry.Id = std::string(id);
    entry.Width = size;
    entry.Height = size;
    entry.Draw = std::move(draw);
    return entry;
}

// Sets DesignWidth to the pixel width, so Build draws at one pixel per unit and the borders match
// the drawing's own coordinates. A 48 x 24 piece with borders 12, 11, 12, 11 keeps a 24 x 2 middle
// to stretch.
Entry Piece(std::string id, int width, int height, int left, int top, int right, int bottom,
            std::function<void(RasterCanvas&)> draw) {
    Entry entry;
    entry.Id = std::move(id);
    entry.Width = width;
    entry.Height = height;
    entry.DesignWidth = static_cast<float>(width);
    entry.BorderLeft = left;
    entry.BorderTop = top;
    entry.BorderRight = right;
    entry.BorderBottom = bottom;
    entry.Draw = std::move(draw);
    return entry;
}

std::vector<Entry> MakeEntries() {
    using Style = UiPieces::ButtonStyle;
    // Ids must be unique and borders must fit, or AtlasImage::Place throws while the atlas is
    // built. The order counts too: it settles ties between equally tall sprites in Pack, so moving
    // a row can move sprites in the image.
    std::vector<Entry> entries = {
        // Materials, by the ids the asset manager asks for.
        Icon(SpriteIds::kCargo[0], MaterialIcons::Wood),
        Icon(SpriteIds::kCargo[1], MaterialIcons::Coal),
        Icon(SpriteIds::kCargo[2], MaterialIcons::Steel),
        Icon(SpriteIds::kCargo[3], MaterialIcons::CrudeOil),
        Icon(SpriteIds::kCargo[4], MaterialIcons::Goods),
        Icon(SpriteIds::kCargo[5], MaterialIcons::Gem),
        // Stats.
        Icon(SpriteIds::kStat[0], StatIcons::Power),
        Icon(SpriteIds::kStat[1], StatIcons::Speed),
        Icon(SpriteIds::kStat[2], StatIcons::Durability),
        Icon(SpriteIds::kStat[3], StatIcons::Wear),
        Icon(SpriteIds::kStat[4], StatIcons::Cargo),
        // Rarities.
        Icon(SpriteIds::kRarity[0], [](RasterCanvas& c) { RarityBadges::Badge(c, 0); }),
        Icon(SpriteIds::kRarity[1], [](RasterCanvas& c) { RarityBadges::Badge(c, 1); }),
        Icon(SpriteIds::kRarity[2], [](RasterCanvas& c) { RarityBadges::Badge(c, 2); }),
        Icon(SpriteIds::kRarity[3], [](RasterCanvas& c) { RarityBadges::Badge(c, 3); }),
        Icon(SpriteIds::kRarity[4], [](RasterCanvas& c) { RarityBadges::Badge(c, 4); }),
        // The fallback and the notification icons.
        Icon(SpriteIds::kMissing, AppIcons::Missing),
        Icon(SpriteIds::kNotificationSmall, AppIcons::NotificationSmall, 96),
        Icon(SpriteIds::kNotificationLarge, AppIcons::NotificationLarge, 256),
        // The display's buttons and the popups' marks.
        Icon("icon_shop", HudIcons::Shop),
        Icon("icon_warehouse", HudIcons::Warehouse),
        Icon("icon_train", HudIcons::Train),
        Icon("icon_options", HudIcons::Options),
        Icon("icon_close", HudIcons::Close),
        Icon("icon_video", HudIcons::Video),
        Icon("icon_info", HudIcons::Info),
        Icon("icon_lock", HudIcons::Lock),
        Icon("icon_check", HudIcons::Check),
        Icon("icon_repair", HudIcons::Repair),
        Icon("icon_level_up", HudIcons::LevelUp),
        Icon("icon_distance", HudIcons::Distance),
        Icon("icon_sound", HudIcons::Sound),
        Icon("icon_music", HudIcons::Music),
        Icon("boost_repair_crew", HudIcons::RepairCrew),
        Icon("boost_cargo_crew", HudIcons::CargoCrew),
        Icon("boost_navigator", HudIcons::Navigator),
        // The shop's packs and the reward's flourish.
        Icon("shop_wagon_crate", ShopPictures::WagonCrate, 192),
        Icon("shop_premium_wagon_crate", ShopPictures::PremiumWagonCrate, 192),
        Icon("shop_locomotive_container", ShopPictures::LocomotiveContainer, 192),
        Icon("shop_premium_locomotive_container", ShopPictures::PremiumLocomotiveContainer, 192),
        Icon("shop_gems_1", [](RasterCanvas& c) { ShopPictures::GemPack(c, 1); }, 160),
        Icon("shop_gems_2", [](RasterCanvas& c) { ShopPictures::GemPack(c, 2); }, 160),
        Icon("shop_gems_3", [](RasterCanvas& c) { ShopPictures::GemPack(c, 3); }, 160),
        Icon("fx_sparkle", ShopPictures::Sparkle, 64),
        Icon("fx_rays", ShopPictures::Rays, 256),
        Icon("fx_glow", ShopPictures::Glow, 128),
        // Interface pieces, nine-sliced where they stretch.
        Piece("ui_panel", 96, 96, 32, 32, 32, 32, UiPieces::Panel),
        Piece("ui_panel_dark", 64, 64, 24, 24, 24, 24, UiPieces::PanelDark),
        Piece("ui_button", 96, 64, 28, 24, 28, 28,
              [](RasterCanvas& c) { UiPieces::Button(c, Style::Primary); }),
        Piece("ui_button_confirm", 96, 64, 28, 24, 28, 28,
              [](RasterCanvas& c) { UiPieces::Button(c, Style::Confirm); }),
        Piece("ui_button_disabled", 96, 64, 28, 24, 28, 28,
              [](RasterCanvas& c) { UiPieces::Button(c, Style::Disabled); }),
        Piece("ui_tab_active", 96, 64, 28, 28, 28, 8, [](RasterCanvas& c) { UiPieces::Tab(c, true); }),
        Piece("ui_tab_inactive", 96, 64, 28, 32, 28, 8, [](RasterCanvas& c) { UiPieces::Tab(c, false); }),
        Piece("ui_progress_back", 48, 24, 12, 11, 12, 11, UiPieces::ProgressBack),
        Piece("ui_progress_fill", 48, 24, 12, 11, 12, 11, UiPieces::ProgressFill),
        Piece("ui_round_button", 96, 96, 0, 0, 0, 0, UiPieces::RoundButton),
        Piece("ui_attention_mark", 48, 48, 0, 0, 0, 0, UiPieces::AttentionMark),
        Piece("ui_white", 8, 8, 2, 2, 2, 2, UiPieces::White),
        Piece("ui_card_white", 64, 64, 22, 22, 22, 22, ShopPictures::CardWhite),
    };
    for (int i = 0; i < TutorialPictures::kCount; ++i) {
        // `i` is captured by value because the drawing runs after this loop has ended.
        entries.push_back(Piece(TutorialPictures::SpriteId(i), TutorialPictures::kWidth, TutorialPictures::kHeight, 0, 0,
                                0, 0, [i](RasterCanvas& c) { TutorialPictures::Draw(c, i); }));
    }
    return entries;
}

struct Placement {
    int X = 0;
    int Y = 0;
};

// Tallest first (ties keep their listed order), each at the lowest free spot of the skyline, then
// the leftmost: small icons fill the space beside the large ones.
std::vector<Placement> Pack(const std::vector<Entry>& entries, int width, int& height) {
    // Indices are sorted rather than entries, so `placements` can be filled in table order
    // whatever order the packing takes.
    std::vector<size_t> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return entries[a].Height > entries[b].Height; });
    constexpr int kCell = 2 * MainSpriteAtlas::kPadding;
    // For each pixel column, the first row still free. Space left under a cell is not recorded, so
    // it is never reused.
    std::vector<int> skyline(static_cast<size_t>(width), 0);
    std::vector<Placement> placements(entries.size());
    // Starts at 1 so that an empty table still gives one block of 64 rows rather than a height of
    // 0.
    int used = 1;
    for (size_t index : order) {
        const Entry& entry = entries[index];
        const int cellWidth = entry.Width + kCell;
        // Past this check x = 0 fits, so the search below finds a spot and bestY does not stay at
        // INT32_MAX, which would overflow when the height is added.
        if (cellWidth > width) {
            throw std::invalid_argument("sprite '" + entry.Id + "' is wider than the atlas");
        }
        int bestX = 0;
        int bestY = INT32_MAX;
        for (int x = 0; x + cellWidth <= width; ++x) {
            // A cell rests on the furthest-filled column it spans: over columns at 0, 40 and 10 it
            // would start at 40. The strict comparison keeps the first, leftmost, of equal
            // heights.
            const int y = *std::max_element(skyline.begin() + x, skyline.begin() + x + cellWidth);
            if (y < bestY) {
                bestY = y;
                bestX = x;
            }
        }
        std::fill(skyline.begin() + bestX, skyline.begin() + bestX + cellWidth, bestY + entry.Height + kCell);
        placements[index] = {bestX + MainSpriteAtlas::kPadding, bestY + MainSpriteAtlas::kPadding};
        used = std::max(used, bestY + entry.Height + kCell);
    }
    // Whole blocks of 64 rows: the renderer takes any size, and a power of two would waste a third.
    height = (used + 63) / 64 * 64;
    return placements;
}

}  // namespace

const std::vector<MainSpriteAtlas::Entry>& MainSpriteAtlas::Entries() {
    // Built on the first call and kept until the program ends, so references to entries stay
    // valid; C++ runs this initialisation once even if threads race for it.
    static const std::vector<Entry> entries = MakeEntries();
    return entries;
}

AtlasImage MainSpriteAtlas::Build() {
    const std::vector<Entry>& entries = Entries();
    int height = 0;
    const std::vector<Placement> placements = Pack(entries, kWidth, height);
    // One slot per sprite, sized before the tasks start, so each task writes to its own slot and
    // needs no lock. The copying loop below relies on ParallelFor returning after all tasks are
    // done. Draw functions may run side by side, so they must not share changing state.
    std::vector<std::vector<uint8_t>> pixels(entries.size());
    Engine::ParallelFor(entries.size(), [&](size_t i) {
        const Entry& entry = entries[i];
        // Width alone sets the scale for both axes: a 96 x 64 piece with DesignWidth 96 gets scale
        // 1 and is 64 units tall.
        RasterCanvas canvas(entry.Width, entry.Height, static_cast<float>(entry.Width) / entry.DesignWidth);
        entry.Draw(canvas);
        pixels[i] = canvas.ToRgba8();
    });
    AtlasImage atlas{std::string(kName), kWidth, height};
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        AtlasSprite sprite;
        sprite.Id = entry.Id;
        sprite.X = placements[i].X;
        sprite.Y = placements[i].Y;
        sprite.Width = entry.Width;
        sprite.Height = entry.Height;
        sprite.Pivot = entry.Pivot;
        sprite.BorderLeft = entry.BorderLeft;
        sprite.BorderTop = entry.BorderTop;
        sprite.BorderRight = entry.BorderRight;
        sprite.BorderBottom = entry.BorderBottom;
        // Runs one at a time because each call changes the same atlas; table order here becomes
        // the order Sprites() returns.
        atlas.Place(sprite, pixels[i]);
    }
    return atlas;
}

}  // namespace Content
