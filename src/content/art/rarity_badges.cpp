/*
 * Builds a medallion from the back forwards: optional rays, shadow, outlined rim, inner face with
 * gloss, then the stars. The rank selects the colour pair and, plus one, the number of stars, so
 * the colour table and the star layouts have to stay in the same order.
 */
#include "content/art/rarity_badges.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "content/art/icon_kit.h"

namespace Content {

using namespace IconKit;

namespace {

const Engine::Color kInk = Rgb(0x1d1b26);

struct Look {
    uint32_t Light, Dark;
};

// Indexed directly by rank, so the order of the rows is part of the contract.
constexpr std::array<Look, RarityBadges::kCount> kLooks = {{
    {0xc3cad2, 0x7b8591},  // common
    {0x6fd67a, 0x2a9a3c},  // rare
    {0x6aa8ff, 0x2456c9},  // unique
    {0xc17cf2, 0x7330b8},  // epic
    {0xffd45c, 0xe08a00},  // legendary
}};

struct StarPlace {
    glm::vec2 Centre;
    float Radius;
};

// One to five stars, the middle one highest and largest, along a gentle arc.
std::vector<StarPlace> StarsFor(int count) {
    switch (count) {
        case 1:
            return {{{50, 50}, 24}};
        case 2:
            return {{{35, 52}, 15}, {{65, 52}, 15}};
        case 3:
            return {{{26, 56}, 12}, {{50, 45}, 16}, {{74, 56}, 12}};
        case 4:
            return {{{22, 60}, 10}, {{40, 47}, 12}, {{60, 47}, 12}, {{78, 60}, 10}};
        default:
            // Also catches any count above four; the only caller passes 1 to 5, having checked the
            // rank first.
            return {{{18, 62}, 9}, {{32, 48}, 10.5f}, {{50, 41}, 12.5f}, {{68, 48}, 10.5f}, {{82, 62}, 9}};
    }
}

}  // namespace

void RarityBadges::Badge(RasterCanvas& canvas, int rank) {
    if (rank < 0 || rank >= kCount) {
        throw std::out_of_range("rarity rank out of range");
    }
    const Look& look = kLooks[static_cast<size_t>(rank)];
    const glm::vec2 c{50, 52};
    const Shape medal = Shape::Circle(c, 42);
    if (rank == kCount - 1) {
        // The legendary badge shines: rays behind the medallion.
        const Shape rays = Shape::Star(c, 50, 36, 12, 15);
        // The valleys between the rays lie at radius 36, hidden under the medallion's 42, so only
        // the tips show. That works because the rays are painted before it.
        canvas.Fill(rays.Grown(2.5f), kInk);
        canvas.Fill(rays, Paint::Radial(c, 50, Rgb(0xfff2b0), Rgb(0xf5b400)));
    }
    DropShadow(canvas, medal);
    Sticker(canvas, medal, Vertical(10, Lighten(Rgb(look.Light), 0.35f), 94, Darken(Rgb(look.Dark), 0.2f)),
            kInk);
    const Shape face = Shape::Circle(c, 34);
    canvas.Fill(face, Paint::Radial(c + glm::vec2(-8, -12), 48, Rgb(look.Light), Rgb(look.Dark)));
    Gloss(canvas, face, 18, 46, 0.35f);
    for (const StarPlace& place : StarsFor(rank + 1)) {
        const Shape star = Shape::Star(place.Centre, place.Radius, place.Radius * 0.45f, 5);
        canvas.Fill(star.Grown(2.2f), Darken(Rgb(look.Dark), 0.45f));
        // The gradient follows each star's own height, so small and large stars shade alike: the
        // single star of rank 0, centred at y 50 with radius 24, runs from 26 to 74.
        canvas.Fill(star, Vertical(place.Centre.y - place.Radius, Rgb(0xffffff),
                                   place.Centre.y + place.Radius, Rgb(0xfff0c0)));
    }
}

}  // namespace Content
