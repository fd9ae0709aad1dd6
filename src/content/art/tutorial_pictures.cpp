/*
 * Paints the tutorial's five scenes on a canvas of 480 by 300 units. Draw picks one picture
 * function by index; each lays down Scenery first, since it covers the whole canvas, and then puts
 * the train and the scene's symbols over it. Heights on the track derive from kGround, which
 * Scenery, Wagon and Train share, so the wheels meet the rail. The symbols above have fixed
 * coordinates of their own and do not follow when a train is moved. No state is kept between
 * calls.
 */
#include "content/art/tutorial_pictures.h"

#include <cmath>
#include <glm/vec3.hpp>
#include <stdexcept>

#include "content/art/icon_kit.h"
#include "content/art/paint.h"
#include "content/art/shape.h"

namespace Content {

using namespace IconKit;

namespace {

const Engine::Color kInk = Rgb(0x2b1d14);
// The y of the line where the sky ends and the grass begins; wagon bodies stand above it, and the
// track lies below it.
constexpr float kGround = 218.0f;

void Scenery(RasterCanvas& c, uint32_t skyTop, uint32_t skyBottom) {
    c.Fill(Shape::RoundedRect({0, 0}, {TutorialPictures::kWidth, TutorialPictures::kHeight}, 26),
           Vertical(0, Rgb(skyTop), kGround, Rgb(skyBottom)));
    // Both hills reach up to y 168, and the grass painted next hides everything of them below
    // kGround. They run out past the sides of the picture.
    c.Fill(Shape::Ellipse({120, kGround + 10}, {190, 60}), Rgb(0x7fb069));
    c.Fill(Shape::Ellipse({380, kGround + 14}, {210, 64}), Rgb(0x6a9c58));
    // Square corners at the top, to meet the sky in a straight line, and 26 at the bottom to match
    // the card's rounding.
    c.Fill(Shape::RoundedRect({0, kGround}, {TutorialPictures::kWidth, TutorialPictures::kHeight}, 0, 26),
           Vertical(kGround, Rgb(0x8cc06e), TutorialPictures::kHeight, Rgb(0x5f8f47)));
    // The track: sleepers and a rail.
    for (float x = 8; x < TutorialPictures::kWidth; x += 22) {
        // Sleepers are 12 wide with gaps of 10. The last starts at 470 and runs 2 units past the
        // right edge.
        c.Fill(Shape::Rect({x, kGround + 16}, {x + 12, kGround + 24}), Rgb(0x6b4a2e));
    }
    // The rail's top is kGround + 14, just where a wheel centred on kGround + 4 with radius 10
    // ends. It goes over the sleepers, hiding their top 2 units.
    c.Fill(Shape::Rect({0, kGround + 14}, {TutorialPictures::kWidth, kGround + 18}), Rgb(0x4a4f57));
}

// `x` is the left edge of the body. The alpha is put on the body colour and the ink; as the ink
// fills the whole area under the body, a value below 1 lets it show through and darkens the body.
void Wagon(RasterCanvas& c, float x, float width, uint32_t body, float alpha = 1.0f) {
    Engine::Color colour = Rgb(body);
    colour.a = alpha;
    Engine::Color ink = kInk;
    ink.a = alpha;
    const Shape box = Shape::RoundedRect({x, kGround - 52}, {x + width, kGround - 6}, 6);
    c.Fill(box.Grown(3), ink);
    c.Fill(box, Vertical(kGround - 52, Lighten(colour, 0.25f), kGround - 6, Darken(colour, 0.15f)));
    for (float wx : {x + 14, x + width - 14}) {
        c.Fill(Shape::Circle({wx, kGround + 4}, 10).Grown(2.5f), ink);
        c.Fill(Shape::Circle({wx, kGround + 4}, 10), Rgb(0x3a3f47));
    }
}

void Train(RasterCanvas& c, float x, int wagons) {
    // Wagons stand 78 apart and are 70 wide, which leaves gaps of 8, and the locomotive takes the
    // next place on the right. Train(c, 70, 2) puts wagons at 70 and 148 and the locomotive at
    // 226; with 0 wagons it stands alone at x.
    for (int i = 0; i < wagons; ++i) {
        Wagon(c, x + static_cast<float>(i) * 78.0f, 70, i % 2 == 0 ? 0xb8563f : 0x3f7fb8);
    }
    Locomotive(c, {x + static_cast<float>(wagons) * 78.0f, kGround - 86}, 1.0f, false, Rgb(0), true);
}

// A coin with a material's colour, for the income flying off the train.
void Coin(RasterCanvas& c, glm::vec2 at, float r, uint32_t colour) {
    c.Fill(Shape::Circle(at, r).Grown(2.5f), kInk);
    // The bright spot sits up and to the left by 0.3 of the radius. The coin's far edge is then
    // about 1.42 radii from it, within the gradient's 1.6, so the blend runs over the whole coin.
    c.Fill(Shape::Circle(at, r), Paint::Radial(at + glm::vec2(-r * 0.3f, -r * 0.3f), r * 1.6f,
                                               Lighten(Rgb(colour), 0.4f), Rgb(colour)));
}

void Arrow(RasterCanvas& c, glm::vec2 base, float height, uint32_t colour) {
    // Half the width of the head, and the full width of the shaft. `base` is the middle of the
    // foot and the arrow points up: height 120 gives a shaft 33.6 wide and 66 long under a head
    // 67.2 wide and 54 tall.
    const float w = height * 0.28f;
    const Shape arrow = Shape::Polygon({{base.x - w * 0.5f, base.y},
                                        {base.x + w * 0.5f, base.y},
                                        {base.x + w * 0.5f, base.y - height * 0.55f},
                                        {base.x + w, base.y - height * 0.55f},
                                        {base.x, base.y - height},
                                        {base.x - w, base.y - height * 0.55f},
                                        {base.x - w * 0.5f, base.y - height * 0.55f}});
    c.Fill(arrow.Grown(3), kInk);
    c.Fill(arrow, Vertical(base.y - height, Lighten(Rgb(colour), 0.3f), base.y, Rgb(colour)));
}

// `at` is the middle of the bolt's height: it reaches 40 * s above and below, and 16 * s to either
// side.
void Bolt(RasterCanvas& c, glm::vec2 at, float s, uint32_t colour) {
    const Shape bolt = Shape::Polygon({{at.x + 6 * s, at.y - 40 * s},
                                       {at.x - 16 * s, at.y + 4 * s},
                                       {at.x - 2 * s, at.y + 4 * s},
                                       {at.x - 8 * s, at.y + 40 * s},
                                       {at.x + 16 * s, at.y - 6 * s},
                                       {at.x + 2 * s, at.y - 6 * s}});
    c.Fill(bolt.Grown(3), kInk);
    c.Fill(bolt, Rgb(colour));
}

void Wrench(RasterCanvas& c, glm::vec2 at, float s) {
    const Shape handle = Shape::Stroke({{at.x - 34 * s, at.y + 34 * s}, {at.x + 14 * s, at.y - 14 * s}}, 16 * s);
    const Shape head = Shape::Circle({at.x + 22 * s, at.y - 22 * s}, 20 * s);
    // The jaw is painted, not cut out, in a cream close to that of the disc in RepairPicture; over
    // another background it would show as a spot. At s 0.95 it reaches about 22 from the head's
    // middle, as far as the ink rim (19 + 3), and so opens the head's edge.
    const Shape jaw = Shape::Circle({at.x + 32 * s, at.y - 32 * s}, 9 * s);
    // Both ink shapes come before both grey ones, otherwise the head's rim would cut across the
    // handle.
    c.Fill(handle.Grown(3), kInk);
    c.Fill(head.Grown(3), kInk);
    c.Fill(handle, Rgb(0xb9c2cc));
    c.Fill(head, Rgb(0xb9c2cc));
    c.Fill(jaw, Rgb(0xf3e3c3));
}

void AwayPicture(RasterCanvas& c) {
    Scenery(c, 0x1f2a4d, 0x4a5d8f);
    // A crescent cut out of the disc: a second disc painted over it would show against the sky's gradient.
    c.Fill(Shape::Circle({396, 62}, 30).Subtract(Shape::Circle({410, 54}, 26)), Rgb(0xf6e9b8));
    for (glm::vec2 star : {glm::vec2(60, 40), glm::vec2(140, 70), glm::vec2(250, 34), glm::vec2(320, 90)}) {
        c.Fill(Shape::Star(star, 7, 3, 5), Rgb(0xf6e9b8));
    }
    // Puts the locomotive at x 226; the coins below are placed by hand over this train.
    Train(c, 70, 2);
    // What it earns while the player sleeps.
    Coin(c, {150, 120}, 15, 0xc98b4a);
    Coin(c, {205, 95}, 15, 0x6b6f78);
    Coin(c, {265, 118}, 15, 0xd0d6de);
}

void RepairPicture(RasterCanvas& c) {
    Scenery(c, 0x8fb8d8, 0xd8e6ee);
    Train(c, 90, 2);
    // Smoke of the breakdown over the locomotive, and the wrench that mends it.
    for (glm::vec3 puff : {glm::vec3(300, 108, 20), glm::vec3(326, 88, 16), glm::vec3(346, 66, 12)}) {
        // Each vec3 holds a puff's middle in x and y and its radius in z; the puffs shrink from 20
        // to 12 as they rise.
        c.Fill(Shape::Circle({puff.x, puff.y}, puff.z), Rgb(0x60656d));
    }
    c.Fill(Shape::Circle({120, 80}, 46).Grown(3), kInk);
    c.Fill(Shape::Circle({120, 80}, 46), Rgb(0xfff3d6));
    // Drawn after the disc because the handle overhangs it: its end lies about 46 from the middle,
    // the disc's own radius, and the round cap adds to that.
    Wrench(c, {120, 80}, 0.95f);
}

void UpgradePicture(RasterCanvas& c) {
    Scenery(c, 0x9fd0f0, 0xe4f2fa);
    Train(c, 40, 1);
    // Both arrows stand on y 190, so their tips are at 70 and 100, clear of the stars, which end
    // near y 54.
    Arrow(c, {330, 190}, 120, 0x49b04a);
    Arrow(c, {400, 190}, 90, 0x49b04a);
    for (float x : {300.0f, 360.0f, 420.0f}) {
        c.Fill(Shape::Star({x, 40}, 12, 5, 5).Grown(2), kInk);
        c.Fill(Shape::Star({x, 40}, 12, 5, 5), Rgb(0xffd45c));
    }
}

void RollingStockPicture(RasterCanvas& c) {
    Scenery(c, 0xa8d8c8, 0xeaf6f0);
    Train(c, 170, 1);
    // A new wagon in a crate, going into the empty slot behind the train.
    c.Fill(Shape::RoundedRect({40, 40}, {150, 130}, 10).Grown(3), kInk);
    c.Fill(Shape::RoundedRect({40, 40}, {150, 130}, 10), Vertical(40, Rgb(0xe6b46a), 130, Rgb(0xb07c3a)));
    // The two bands cross in the middle of the crate, at (95, 85).
    c.Fill(Shape::Rect({88, 40}, {102, 130}), Rgb(0xd9443a));
    c.Fill(Shape::Rect({40, 78}, {150, 92}), Rgb(0xd9443a));
    // Faded to 0.45 and ending at x 140, 30 short of the train's own wagon at 170.
    Wagon(c, 70, 70, 0x3f7fb8, 0.45f);
    Arrow(c, {105, 150}, 40, 0x3f7fb8);
}

void BoostPicture(RasterCanvas& c) {
    Scenery(c, 0xf0c27a, 0xf8e4c0);
    Train(c, 60, 2);
    Bolt(c, {80, 80}, 1.1f, 0xffc83d);
    Bolt(c, {150, 70}, 0.8f, 0xffc83d);
    // The power-up: a badge with a star over the train.
    c.Fill(Shape::Star({380, 80}, 58, 40, 12).Grown(3), kInk);
    // The gradient's radius equals the star's outer radius, so the darkest orange falls on the
    // tips.
    c.Fill(Shape::Star({380, 80}, 58, 40, 12), Paint::Radial({380, 80}, 58, Rgb(0xfff2b0), Rgb(0xf5a000)));
    c.Fill(Shape::Star({380, 80}, 28, 12, 5), Rgb(0xffffff));
}

}  // namespace

std::string TutorialPictures::SpriteId(int index) {
    // Ids count from 1 while indices count from 0, so index 0 gives "tutorial_1". The index is not
    // range-checked here, unlike in Draw.
    return "tutorial_" + std::to_string(index + 1);
}

void TutorialPictures::Draw(RasterCanvas& canvas, int index) {
    // The cases must keep the order of the ids, and a new picture needs a case here as well as a
    // higher kCount. A bad index throws before anything is painted.
    switch (index) {
        case 0: AwayPicture(canvas); return;
        case 1: RepairPicture(canvas); return;
        case 2: UpgradePicture(canvas); return;
        case 3: RollingStockPicture(canvas); return;
        case 4: BoostPicture(canvas); return;
        default: throw std::out_of_range("tutorial picture index out of range");
    }
}

}  // namespace Content
