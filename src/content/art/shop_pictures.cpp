/*
 * Paints the shop's crates, containers, gem packs and white light effects as filled shapes laid on
 * the canvas from back to front, so a later fill covers an earlier one. The four stock pictures
 * share one plan: Crate or Container paints the box in a Metal's colours, a vehicle goes over it,
 * and the premium pair end with a Badge, which holds a gem from GemAt. The light effects use white
 * at varying alpha with no ink outline. No state is kept between calls. CardWhite works in a
 * 64-unit square rather than the 100-unit space of the others.
 */
#include "content/art/shop_pictures.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "content/art/icon_kit.h"

namespace Content {

using namespace IconKit;

namespace {

const Engine::Color kInk = Rgb(0x1d1b26);
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

// Colours of one box material, wood included: Light and Dark are the top and bottom of the front's
// gradient, Line its seams, frame or ribs.
struct Metal {
    Engine::Color Light;
    Engine::Color Dark;
    Engine::Color Line;
};

const Metal kWood{Rgb(0xd9a066), Rgb(0x9c6233), Rgb(0x6e401c)};
const Metal kGold{Rgb(0xffe07a), Rgb(0xe0a11b), Rgb(0xa86a05)};
const Metal kSteelBlue{Rgb(0x5ea4e8), Rgb(0x2b63b0), Rgb(0x1c3f78)};

// One gem, its table at `centre`, `size` units across.
void GemAt(RasterCanvas& canvas, glm::vec2 centre, float size) {
    // The outline runs from x 8 to 92 and y 18 to 92, so dividing by 84 makes the width equal
    // `size`, and (50, 55), the middle of that box, lands on `centre`. With size 42, s is 0.5 and
    // the gem is 42 wide and 37 tall.
    const float s = size / 84.0f;
    const auto at = [&](float x, float y) { return centre + glm::vec2((x - 50.0f) * s, (y - 55.0f) * s); };
    const glm::vec2 a = at(28, 18), b = at(72, 18), c = at(92, 40), d = at(50, 92), e = at(8, 40);
    const glm::vec2 t1 = at(38, 40), t2 = at(62, 40);
    const Shape gem = Shape::Polygon({a, b, c, d, e});
    // The rim is 2.5 units at every gem size, as it is not multiplied by s. The six facets below
    // tile the pentagon through shared corners.
    canvas.Fill(gem.Grown(2.5f), kInk);
    canvas.Fill(Shape::Polygon({a, b, t2, t1}), Rgb(0xff8cc6));
    canvas.Fill(Shape::Polygon({a, t1, e}), Rgb(0xff6fb3));
    canvas.Fill(Shape::Polygon({b, c, t2}), Rgb(0xd62f7f));
    canvas.Fill(Shape::Polygon({e, t1, d}), Rgb(0xf0529d));
    canvas.Fill(Shape::Polygon({t1, t2, d}), Rgb(0xc8246f));
    canvas.Fill(Shape::Polygon({t2, c, d}), Rgb(0xa51a5a));
    canvas.Fill(Shape::Star(at(36, 28), 8 * s, 2 * s, 4), Engine::Color(1, 1, 1, 0.95f));
}

// A crate of planks with a cross brace; the stencil is drawn over it by the caller.
void Crate(RasterCanvas& canvas, const Metal& metal) {
    const Shape box = Shape::RoundedRect({12, 26}, {88, 90}, 4);
    DropShadow(canvas, box);
    Sticker(canvas, box, Vertical(26, metal.Light, 90, metal.Dark), kInk);
    for (float y : {42.0f, 58.0f, 74.0f}) {
        canvas.Fill(Shape::Rect({14, y - 1.2f}, {86, y + 1.2f}), metal.Line);
    }
    const Shape frame = Shape::Stroke({{14, 28}, {86, 28}, {86, 88}, {14, 88}}, 5, true);
    // A 5-unit stroke centred on x 14 reaches out to 11.5, past the box's edge at 12; the
    // intersection keeps frame and brace off the ink rim.
    canvas.Fill(frame.Intersect(box), metal.Line);
    canvas.Fill(Shape::Stroke({{17, 31}, {83, 85}}, 6).Intersect(box), Darken(metal.Dark, 0.1f));
    // The lid, raised a little: the crate is about to be opened.
    const Shape lid = Shape::RoundedRect({8, 14}, {92, 27}, 3);
    Sticker(canvas, lid, Vertical(14, Lighten(metal.Light, 0.15f), 27, metal.Dark), kInk);
    Gloss(canvas, lid, 14, 21, 0.5f);
}

// A freight container with its corrugations and door bars.
void Container(RasterCanvas& canvas, const Metal& metal) {
    const Shape box = Shape::RoundedRect({6, 24}, {94, 84}, 3);
    DropShadow(canvas, box);
    Sticker(canvas, box, Vertical(24, metal.Light, 84, metal.Dark), kInk);
    // Ten ribs, at x 14, 22 and so on to 86; the next, 94, fails the test.
    for (float x = 14.0f; x < 90.0f; x += 8.0f) {
        canvas.Fill(Shape::Rect({x - 1.0f, 28}, {x + 1.0f, 80}), WithAlpha(metal.Line, 0.55f));
    }
    canvas.Fill(Shape::Rect({8, 26}, {92, 30}), Lighten(metal.Light, 0.2f));
    Gloss(canvas, box, 24, 46, 0.3f);
}

void StencilWagon(RasterCanvas& canvas, const Engine::Color& colour) {
    const Shape body = Shape::RoundedRect({26, 46}, {74, 66}, 3);
    const Shape wheels = Shape::Circle({36, 70}, 5).Union(Shape::Circle({64, 70}, 5));
    // One fill for the union: the wheels overlap the body by 1 unit, and separate fills of a
    // translucent colour would leave a darker patch there.
    canvas.Fill(body.Union(wheels), colour);
}

void Badge(RasterCanvas& canvas, glm::vec2 at) {
    canvas.Fill(Shape::Circle(at, 15), kInk);
    canvas.Fill(Shape::Circle(at, 12.5f), Rgb(0xfff4d0));
    // A gem 19 wide with 2.5 of ink on either side makes 24, just inside the cream disc's 25.
    GemAt(canvas, at + glm::vec2(0.0f, 1.0f), 19.0f);
}

}  // namespace

void ShopPictures::WagonCrate(RasterCanvas& canvas) {
    Crate(canvas, kWood);
    StencilWagon(canvas, WithAlpha(Rgb(0x4a2a10), 0.75f));
}

void ShopPictures::PremiumWagonCrate(RasterCanvas& canvas) {
    Crate(canvas, kGold);
    StencilWagon(canvas, WithAlpha(Rgb(0x7a4a00), 0.75f));
    // Comes last, since the badge spans y 9 to 39 and overlaps the lid.
    Badge(canvas, {80, 24});
}

void ShopPictures::LocomotiveContainer(RasterCanvas& canvas) {
    Container(canvas, kSteelBlue);
    Locomotive(canvas, {20, 34}, 0.6f, true, WithAlpha(Rgb(0xeaf2ff), 0.9f));
}

void ShopPictures::PremiumLocomotiveContainer(RasterCanvas& canvas) {
    Container(canvas, kGold);
    Locomotive(canvas, {20, 34}, 0.6f, true, WithAlpha(Rgb(0x7a4a00), 0.8f));
    Badge(canvas, {82, 24});
}

void ShopPictures::GemPack(RasterCanvas& canvas, int size) {
    // 3 and above give the chest and 2 the heap; every other number, 0 and negatives included,
    // ends at the two gems at the bottom.
    if (size >= 3) {
        // A small chest brimming with gems.
        const Shape chest = Shape::RoundedRect({14, 52}, {86, 90}, 5);
        DropShadow(canvas, chest);
        // The gems go in before the chest's front, which then hides their lower tips: the left one
        // reaches down to about y 59, and the chest starts at 52.
        GemAt(canvas, {34, 46}, 30);
        GemAt(canvas, {66, 44}, 30);
        GemAt(canvas, {50, 38}, 36);
        Sticker(canvas, chest, Vertical(52, Rgb(0xc07a3a), 90, Rgb(0x7a4418)), kInk);
        canvas.Fill(Shape::Rect({14, 60}, {86, 65}), Rgb(0xf2c14e));
        canvas.Fill(Shape::RoundedRect({44, 58}, {56, 72}, 2), Rgb(0xf2c14e));
        canvas.Fill(Shape::Circle({50, 66}, 2), kInk);
        return;
    }
    if (size == 2) {
        GemAt(canvas, {30, 62}, 38);
        GemAt(canvas, {70, 62}, 38);
        GemAt(canvas, {50, 42}, 46);
        return;
    }
    GemAt(canvas, {36, 58}, 40);
    GemAt(canvas, {62, 48}, 50);
}

void ShopPictures::Sparkle(RasterCanvas& canvas) {
    // The last argument is converted with PixelsPerUnit, so the halo's softness stays 14 design
    // units at any raster scale.
    canvas.Fill(Shape::Circle({50, 50}, 20), Engine::Color(1, 1, 1, 0.35f), 14.0f * canvas.PixelsPerUnit());
    canvas.Fill(Shape::Star({50, 50}, 46, 8, 4, -90), Engine::Color(1, 1, 1, 1.0f), 1.5f);
    // Four points lie 90 degrees apart, so turning this star by 45 sets its short points midway
    // between the long ones.
    canvas.Fill(Shape::Star({50, 50}, 24, 6, 4, -45), Engine::Color(1, 1, 1, 0.8f), 1.5f);
}

void ShopPictures::Rays(RasterCanvas& canvas) {
    constexpr int kRays = 12;
    for (int i = 0; i < kRays; ++i) {
        const float a = static_cast<float>(i) * 360.0f / kRays * kRadians;
        const float half = 360.0f / kRays * 0.22f * kRadians;
        const glm::vec2 c{50, 50};
        // Rays lie 30 degrees apart and are 13.2 wide, since half is 30 * 0.22 = 6.6. The far
        // corners are at 52, beyond the radius of 50 where the gradient reaches alpha 0, so the
        // straight outer edges do not show.
        const Shape wedge = Shape::Polygon({c, c + 52.0f * glm::vec2(std::cos(a - half), std::sin(a - half)),
                                            c + 52.0f * glm::vec2(std::cos(a + half), std::sin(a + half))});
        canvas.Fill(wedge, Paint::Radial(c, 50, Engine::Color(1, 1, 1, 0.95f), Engine::Color(1, 1, 1, 0.0f)), 2.0f);
    }
}

void ShopPictures::Glow(RasterCanvas& canvas) {
    // The gradient reaches alpha 0 at radius 50, the circle's own edge, so no rim is seen.
    canvas.Fill(Shape::Circle({50, 50}, 50),
                Paint::Radial({50, 50}, 50,
                              {{0.0f, Engine::Color(1, 1, 1, 1.0f)},
                               {0.45f, Engine::Color(1, 1, 1, 0.55f)},
                               {1.0f, Engine::Color(1, 1, 1, 0.0f)}}));
}

void ShopPictures::CardWhite(RasterCanvas& canvas) {
    // The corner curve ends 19 units in from the canvas edge (1 of margin and 18 of radius); a
    // slice border narrower than that would stretch part of the curve.
    canvas.Fill(Shape::RoundedRect({1, 1}, {63, 63}, 18), Engine::Color(1, 1, 1, 1));
}

}  // namespace Content
