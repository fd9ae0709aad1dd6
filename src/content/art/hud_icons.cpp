/*
 * Draws small pictures by combining basic shapes and painting them on the canvas the caller hands
 * in. Paint goes on back to front, typically a shadow, a grown copy in dark ink, the coloured
 * parts and then details, so a later fill covers an earlier one and reordering calls changes the
 * picture. Parts are mostly joined before the ink is laid, which puts one outline around the group
 * instead of lines where parts meet. The methods keep no state between calls.
 */
#include "content/art/hud_icons.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>
#include <vector>

#include "content/art/icon_kit.h"

namespace Content {

using namespace IconKit;

namespace {

// The same value is repeated in Sign's edge and in icon_kit.cpp, whose own constant outlines the
// locomotive; change all three together or the outlines stop matching.
const Engine::Color kInk = Rgb(0x1d1b26);
const Engine::Color kWhite = Rgb(0xffffff);
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

// Angles run clockwise from the right because y points down: 0 is right, 90 is down, -90 is up.
// OnCircle({50, 50}, 28, -60) gives about (64, 25.8), up and to the right.
glm::vec2 OnCircle(glm::vec2 centre, float radius, float degrees) {
    return centre + radius * glm::vec2(std::cos(degrees * kRadians), std::sin(degrees * kRadians));
}

// A round button face in one colour, for the icons that are a sign on a disc.
void Disc(RasterCanvas& canvas, uint32_t light, uint32_t dark) {
    const Shape disc = Shape::Circle({50, 50}, 42);
    DropShadow(canvas, disc);
    Sticker(canvas, disc, Vertical(8, Rgb(light), 92, Rgb(dark)), kInk);
    Gloss(canvas, disc, 10, 48, 0.35f);
}

// A white sign with a thin dark edge, so it stays crisp on any face.
void Sign(RasterCanvas& canvas, const Shape& sign) {
    canvas.Fill(sign.Grown(2.0f), Rgb(0x1d1b26, 0.55f));
    canvas.Fill(sign, kWhite);
}

Shape WrenchShape(glm::vec2 head, glm::vec2 tail, float headRadius, float handleWidth) {
    // `head` and `tail` must differ, since normalizing a zero vector gives no usable direction.
    // `across` is `along` turned a quarter, so the jaw follows the handle at any slant.
    const glm::vec2 along = glm::normalize(head - tail);
    const glm::vec2 across(-along.y, along.x);
    // The jaw: a slot cut into the head, opening away from the handle.
    const glm::vec2 mouth = head + along * headRadius * 0.35f;
    // Starts 0.35 radii past the head's centre and runs 2 radii further, well beyond the rim at 1,
    // so the jaw is open at the end. For a radius of 21 the slot is about 16 wide and starts 7.35
    // from the centre.
    const Shape slot =
        Shape::Polygon({mouth - across * headRadius * 0.38f, mouth + across * headRadius * 0.38f,
                        mouth + across * headRadius * 0.38f + along * headRadius * 2.0f,
                        mouth - across * headRadius * 0.38f + along * headRadius * 2.0f});
    return Shape::Circle(head, headRadius).Union(Shape::Stroke({head, tail}, handleWidth)).Subtract(slot);
}

// The digit 2 as strokes, about 16 units tall, its top-left at `at`.
Shape DigitTwo(glm::vec2 at, float width) {
    // The arc sweeps clockwise from the left over the top to 30 degrees below the right; 390
    // instead of 30 keeps the end above the start. It ends at (10.76, 8.25), and the diagonal
    // stroke picks up at (10.8, 8.3), so there is no gap.
    return Shape::Arc(at + glm::vec2(6, 5.5f), 5.5f, width, 180, 360 + 30)
        .Union(Shape::Stroke({at + glm::vec2(10.8f, 8.3f), at + glm::vec2(0.5f, 17), at + glm::vec2(12, 17)},
                             width));
}

}  // namespace

void HudIcons::Shop(RasterCanvas& canvas) {
    const Shape basket = Shape::Polygon({{24, 26}, {94, 26}, {84, 60}, {32, 60}});
    const Shape handle = Shape::Stroke({{4, 14}, {16, 14}, {30, 70}, {84, 70}}, 7);
    const Shape wheels = Shape::Circle({38, 84}, 8).Union(Shape::Circle({76, 84}, 8));
    const Shape cart = basket.Union(handle).Union(wheels);
    DropShadow(canvas, cart);
    // Growing by 3.5 also bridges the gaps between the parts: the handle's lower edge is at 73.5
    // and the wheels begin at 76, so ink joins them into one cart.
    canvas.Fill(cart.Grown(3.5f), kInk);
    canvas.Fill(handle, Rgb(0x5d6777));
    canvas.Fill(basket, Vertical(26, Rgb(0xffb347), 60, Rgb(0xf07b12)));
    for (float x : {40.0f, 56.0f, 72.0f}) {
        canvas.Fill(Shape::Stroke({{x, 30}, {x - 2, 56}}, 2.4f).Intersect(basket), Rgb(0xb85708));
    }
    // The basket's sides slope, so the bar has to be clipped: at height 43 the basket spans x 28
    // to 89, while the stroke reaches 90.
    canvas.Fill(Shape::Stroke({{28, 43}, {90, 43}}, 2.4f).Intersect(basket), Rgb(0xb85708));
    canvas.Fill(wheels, Rgb(0x2b2f3a));
    canvas.Fill(Shape::Circle({38, 84}, 3), Rgb(0x9aa3ad));
    canvas.Fill(Shape::Circle({76, 84}, 3), Rgb(0x9aa3ad));
}

void HudIcons::Warehouse(RasterCanvas& canvas) {
    const Shape walls = Shape::Rect({14, 40}, {86, 90});
    const Shape roof = Shape::Polygon({{4, 46}, {50, 12}, {96, 46}}).Grown(2);
    const Shape building = walls.Union(roof);
    DropShadow(canvas, building);
    canvas.Fill(building.Grown(3.5f), kInk);
    canvas.Fill(walls, Vertical(40, Rgb(0xd0603f), 90, Rgb(0x9e3f26)));
    canvas.Fill(roof, Vertical(12, Rgb(0x6b7686), 46, Rgb(0x3f4856)));
    canvas.Fill(Shape::Circle({50, 32}, 6), Rgb(0xfff1b8));
    const Shape door = Shape::Rect({30, 56}, {70, 90});
    canvas.Fill(door.Grown(2.5f), kInk);
    canvas.Fill(door, Vertical(56, Rgb(0xdfe5ec), 90, Rgb(0xa9b3bf)));
    for (float y = 62.0f; y < 90.0f; y += 6.0f) {
        canvas.Fill(Shape::Stroke({{30, y}, {70, y}}, 1.6f), Rgb(0x7d8896));
    }
}

void HudIcons::Train(RasterCanvas& canvas) {
    // `kWhite` merely fills the parameter: Locomotive reads `flat` in its silhouette branch alone.
    // The offset of 4 lowers the engine, whose own heights run from 17 to 90, to between 21 and
    // 94.
    Locomotive(canvas, {0, 4}, 1.0f, false, kWhite, true);
}

void HudIcons::Options(RasterCanvas& canvas) {
    const glm::vec2 c{50, 50};
    constexpr int kTeeth = 8;
    std::vector<glm::vec2> outline;
    // Each tooth takes 45 degrees and four points: root, tip, tip, root. Tooth 0 returns to the
    // inner circle at 18 degrees and tooth 1 starts at 45 - 18 = 27, so a 9-degree valley lies
    // between them.
    for (int i = 0; i < kTeeth; ++i) {
        const float mid = 360.0f * static_cast<float>(i) / kTeeth;
        outline.push_back(OnCircle(c, 31, mid - 18));
        outline.push_back(OnCircle(c, 43, mid - 10));
        outline.push_back(OnCircle(c, 43, mid + 10));
        outline.push_back(OnCircle(c, 31, mid + 18));
    }
    const Shape hole = Shape::Circle(c, 12);
    const Shape gear = Shape::Polygon(outline).Grown(-1.5f).Grown(1.5f).Subtract(hole);
    DropShadow(canvas, gear);
    // The hole is shrunk while the outside grows, so ink also lines the inner edge: the gear's
    // hole has radius 12, the ink's 8.5, which leaves a 3.5-unit ring showing.
    canvas.Fill(Shape::Polygon(outline).Grown(3.5f).Subtract(hole.Grown(-3.5f)), kInk);
    canvas.Fill(gear, Paint::Linear({14, 10}, Rgb(0xd5dce4), {86, 90}, Rgb(0x707b89)));
    canvas.Fill(Shape::Ring(c, 20, 3.5f), Rgb(0x5b6573, 0.7f));
}

void HudIcons::Close(RasterCanvas& canvas) {
    Disc(canvas, 0xff6a55, 0xc92a1f);
    Sign(canvas, Shape::Stroke({{34, 34}, {66, 66}}, 11).Union(Shape::Stroke({{66, 34}, {34, 66}}, 11)));
}

void HudIcons::Video(RasterCanvas& canvas) {
    const Shape film = Shape::RoundedRect({6, 18}, {94, 82}, 10);
    DropShadow(canvas, film);
    Sticker(canvas, film, Vertical(18, Rgb(0x8f6cf0), 82, Rgb(0x5335c2)), kInk);
    for (float x = 14.0f; x < 90.0f; x += 14.0f) {
        canvas.Fill(Shape::RoundedRect({x, 22}, {x + 7, 28}, 1.5f), Rgb(0x2a1a6e));
        canvas.Fill(Shape::RoundedRect({x, 72}, {x + 7, 78}, 1.5f), Rgb(0x2a1a6e));
    }
    Sign(canvas, Shape::Polygon({{40, 35}, {66, 50}, {40, 65}}).Grown(3));
}

void HudIcons::Info(RasterCanvas& canvas) {
    Disc(canvas, 0x6aa8ff, 0x2456c9);
    Sign(canvas, Shape::Circle({50, 29}, 6.5f).Union(Shape::RoundedRect({43.5f, 41}, {56.5f, 76}, 4)));
}

void HudIcons::Lock(RasterCanvas& canvas) {
    // The half ring runs over the top from x 30 to x 70, and the legs carry it down to 50. The
    // body starts at 46 and is painted later, hiding the ends of the legs.
    const Shape shackle = Shape::Arc({50, 40}, 20, 10, 180, 360)
                              .Union(Shape::Stroke({{30, 40}, {30, 50}}, 10))
                              .Union(Shape::Stroke({{70, 40}, {70, 50}}, 10));
    const Shape body = Shape::RoundedRect({16, 46}, {84, 92}, 9);
    DropShadow(canvas, body.Union(shackle));
    canvas.Fill(body.Union(shackle).Grown(3.5f), kInk);
    canvas.Fill(shackle, Vertical(14, Rgb(0xe3e8ee), 50, Rgb(0x8e99a6)));
    canvas.Fill(body, Vertical(46, Rgb(0xffd45c), 92, Rgb(0xd98a00)));
    Gloss(canvas, body, 48, 64, 0.35f);
    canvas.Fill(Shape::Circle({50, 64}, 6.5f).Union(Shape::Polygon({{46, 66}, {54, 66}, {57, 81}, {43, 81}})),
                Rgb(0x5a3a00));
}

void HudIcons::Check(RasterCanvas& canvas) {
    Disc(canvas, 0x6fd67a, 0x2a9a3c);
    Sign(canvas, Shape::Stroke({{28, 52}, {44, 67}, {72, 35}}, 11));
}

void HudIcons::Repair(RasterCanvas& canvas) {
    const Shape wrench = WrenchShape({68, 32}, {22, 80}, 21, 14);
    DropShadow(canvas, wrench);
    Sticker(canvas, wrench, Paint::Linear({20, 20}, Rgb(0xe3e8ee), {80, 86}, Rgb(0x7d8896)), kInk);
    canvas.Fill(Shape::Circle({28, 74}, 3.5f), Rgb(0x4d5663));
}

void HudIcons::LevelUp(RasterCanvas& canvas) {
    const Shape arrow = Shape::Polygon({{50, 6}, {92, 50}, {66, 50}, {66, 92}, {34, 92}, {34, 50}, {8, 50}})
                            .Grown(-1)
                            .Grown(1);
    DropShadow(canvas, arrow);
    Sticker(canvas, arrow, Vertical(6, Rgb(0x8ef07a), 92, Rgb(0x2f9e3a)), kInk, 4.0f);
    Gloss(canvas, arrow, 8, 50, 0.4f);
}

void HudIcons::Distance(RasterCanvas& canvas) {
    // The triangle's upper corners lie about 29.5 from the circle's centre, just inside its radius
    // of 30, so they don't stick out where the point joins the head.
    const Shape pin = Shape::Circle({50, 38}, 30).Union(Shape::Polygon({{24, 52}, {76, 52}, {50, 94}}));
    DropShadow(canvas, pin);
    Sticker(canvas, pin, Vertical(8, Rgb(0xff6a55), 94, Rgb(0xc1281d)), kInk);
    canvas.Fill(Shape::Circle({50, 38}, 12), kWhite);
    Gloss(canvas, Shape::Circle({50, 38}, 30), 10, 30, 0.3f);
}

void HudIcons::Sound(RasterCanvas& canvas) {
    const Shape speaker =
        Shape::Polygon({{8, 38}, {26, 38}, {50, 16}, {50, 84}, {26, 62}, {8, 62}}).Grown(-1).Grown(1);
    const Shape waves = Shape::Arc({50, 50}, 18, 7, -45, 45).Union(Shape::Arc({50, 50}, 34, 7, -45, 45));
    DropShadow(canvas, speaker.Union(waves));
    canvas.Fill(speaker.Union(waves).Grown(3.5f), kInk);
    canvas.Fill(speaker, Vertical(16, Rgb(0x6aa8ff), 84, Rgb(0x2456c9)));
    canvas.Fill(waves, Vertical(16, Rgb(0x6aa8ff), 84, Rgb(0x2456c9)));
}

void HudIcons::Music(RasterCanvas& canvas) {
    const auto head = [](glm::vec2 centre) {
        // A note head is a tilted ellipse; tilt by shearing a circle into a polygon.
        std::vector<glm::vec2> points;
        for (int i = 0; i < 24; ++i) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 24.0f;
            const glm::vec2 e(13.0f * std::cos(a), 9.5f * std::sin(a));
            // Turns the ellipse by 20 degrees; with y down, a negative angle lifts the right end.
            // The point (13, 0) moves to about (12.2, -4.4).
            const float tilt = -20.0f * kRadians;
            points.push_back(centre + glm::vec2(e.x * std::cos(tilt) - e.y * std::sin(tilt),
                                                e.x * std::sin(tilt) + e.y * std::cos(tilt)));
        }
        return Shape::Polygon(std::move(points));
    };
    // The right note is the left one moved by (44, -8), and the beam climbs the same 8 units. Its
    // ends at 36 and 86 are flush with the outer edges of the two 6-wide stems.
    const Shape notes = head({28, 78})
                            .Union(head({72, 70}))
                            .Union(Shape::Stroke({{39, 74}, {39, 20}}, 6))
                            .Union(Shape::Stroke({{83, 66}, {83, 12}}, 6))
                            .Union(Shape::Polygon({{36, 14}, {86, 6}, {86, 20}, {36, 28}}));
    DropShadow(canvas, notes);
    Sticker(canvas, notes, Vertical(6, Rgb(0xc17cf2), 90, Rgb(0x7330b8)), kInk);
}

void HudIcons::RepairCrew(RasterCanvas& canvas) {
    // A worker's hard hat, with a wrench leaning behind it.
    const Shape wrench = WrenchShape({76, 22}, {50, 58}, 14, 9);
    const Shape dome = Shape::Ellipse({48, 62}, {34, 32}).Intersect(Shape::Rect({0, 0}, {100, 66}));
    const Shape brim = Shape::RoundedRect({6, 62}, {92, 76}, 7);
    const Shape hat = dome.Union(brim);
    // One shadow for both, cast before either is painted, so the hat throws none on the wrench.
    // The wrench then gets its own outline, and the hat's ink goes over it, which places the hat
    // in front.
    DropShadow(canvas, hat.Union(wrench));
    Sticker(canvas, wrench, Paint::Linear({50, 10}, Rgb(0xe3e8ee), {90, 60}, Rgb(0x7d8896)), kInk);
    canvas.Fill(hat.Grown(3.5f), kInk);
    canvas.Fill(dome, Vertical(30, Rgb(0xffd84d), 66, Rgb(0xf0a400)));
    canvas.Fill(brim, Vertical(62, Rgb(0xffc21a), 76, Rgb(0xd98a00)));
    canvas.Fill(Shape::RoundedRect({41, 28}, {55, 66}, 5), Rgb(0xffe680));
    Gloss(canvas, dome, 32, 50, 0.35f);
}

void HudIcons::CargoCrew(RasterCanvas& canvas) {
    const Shape crate = Shape::RoundedRect({8, 14}, {76, 82}, 4);
    DropShadow(canvas, crate);
    Sticker(canvas, crate, Vertical(14, Rgb(0xe2a860), 82, Rgb(0xb9783a)), kInk);
    const Shape inner = Shape::Rect({17, 23}, {67, 73});
    canvas.Fill(inner, Vertical(23, Rgb(0xd39352), 73, Rgb(0xa86a30)));
    canvas.Fill(Shape::Stroke({{19, 71}, {65, 25}}, 7).Intersect(inner), Rgb(0xe9b878));
    canvas.Fill(Shape::Stroke({{17, 48}, {67, 48}}, 1.6f), Rgb(0x8a5424));
    // The "x2" mark: twice the cargo.
    const glm::vec2 m{70, 72};
    Sticker(canvas, Shape::Circle(m, 24), Vertical(48, Rgb(0x6fd67a), 96, Rgb(0x2a9a3c)), kInk);
    const Shape times =
        Shape::Stroke({{54, 66}, {64, 78}}, 4.2f).Union(Shape::Stroke({{64, 66}, {54, 78}}, 4.2f));
    // Both marks go through Sign together. They stand closer than the 2-unit rim is wide, so a
    // second call would draw its dark rim over the first mark's white.
    Sign(canvas, times.Union(DigitTwo({68, 62}, 4.2f)));
}

void HudIcons::Navigator(RasterCanvas& canvas) {
    const glm::vec2 c{50, 50};
    const Shape dial = Shape::Circle(c, 42);
    DropShadow(canvas, dial);
    Sticker(canvas, dial, Vertical(8, Rgb(0xffd45c), 92, Rgb(0xc98000)), kInk);
    canvas.Fill(Shape::Circle(c, 34), Paint::Radial(c + glm::vec2(0, -8), 42, Rgb(0xfffdf5), Rgb(0xe8dcc0)));
    for (int i = 0; i < 8; ++i) {
        const float angle = 45.0f * static_cast<float>(i);
        // Even steps are the quarter turns and get marks 6 long; the diagonals between them get 3.
        const float inner = i % 2 == 0 ? 26.0f : 29.0f;
        canvas.Fill(Shape::Stroke({OnCircle(c, 32, angle), OnCircle(c, inner, angle)}, 2.2f), Rgb(0x6b5a3a));
    }
    // The needle: red to the north, white to the south, tilted as if the train were turning.
    const float heading = -60.0f;
    // Both halves share the 14-wide base through the centre and differ in the tip. At -60 the
    // north tip points 30 degrees clockwise of straight up, since up is -90.
    const Shape north = Shape::Polygon(
        {OnCircle(c, 28, heading), OnCircle(c, 7, heading + 90), OnCircle(c, 7, heading - 90)});
    const Shape south = Shape::Polygon(
        {OnCircle(c, 28, heading + 180), OnCircle(c, 7, heading + 90), OnCircle(c, 7, heading - 90)});
    canvas.Fill(north.Union(south).Grown(1.8f), kInk);
    canvas.Fill(north, Rgb(0xe5483a));
    canvas.Fill(south, Rgb(0xf4f6f8));
    canvas.Fill(Shape::Circle(c, 4), Rgb(0x2b3440));
}

}  // namespace Content
