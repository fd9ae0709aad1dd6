/*
 * Paints the five stat icons as layered fills, where the order of the calls is the depth order.
 * Each icon builds its main shape, casts a shadow from it, backs it with dark ink and then adds
 * colour and detail on top. Shapes are combined by union, subtraction and intersection first, so
 * that shadow and ink follow the finished silhouette. Angles are in degrees and pass through
 * OnCircle; the shield's curves are turned into polygon points by AddCurve. No state is kept
 * between calls.
 */
#include "content/art/stat_icons.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "content/art/icon_kit.h"

namespace Content {

using namespace IconKit;

namespace {

const Engine::Color kInk = Rgb(0x1d1b26);
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

// Angles grow clockwise on screen because y points down: 0 is right, 90 down and 270 up. Around
// (50, 54), radius 31 at 330 degrees gives about (76.8, 38.5).
glm::vec2 OnCircle(glm::vec2 centre, float radius, float degrees) {
    return centre + radius * glm::vec2(std::cos(degrees * kRadians), std::sin(degrees * kRadians));
}

// Points along a quadratic curve, for rounded outlines made of polygons.
void AddCurve(std::vector<glm::vec2>& points, glm::vec2 from, glm::vec2 control, glm::vec2 to, int steps) {
    // Starting at 1 leaves `from` out: the caller must have pushed it already, and chained curves
    // then do not repeat their joint. With 2 steps the first point has t 0.5 and weights 0.25, 0.5
    // and 0.25, and the second is `to` itself. Zero steps add nothing.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        points.push_back((1 - t) * (1 - t) * from + 2 * (1 - t) * t * control + t * t * to);
    }
}

// Runs clockwise from the top left, and the polygon closes the left side by itself. The inset
// moves the sides in by its own amount but lifts the tip by 1.6 times as much, because a pointed
// end must move further than the edges for an even border. Inset 7 takes the sides from 14 and 86
// to 21 and 79, and the tip from 93 to 81.8.
Shape ShieldShape(float inset) {
    const float l = 14 + inset, r = 86 - inset, top = 12 + inset, bottom = 93 - 1.6f * inset;
    std::vector<glm::vec2> points = {{l, top + 6}};
    AddCurve(points, {l, top + 6}, {32, top}, {50, top - 4 + inset * 0.3f}, 6);
    AddCurve(points, {50, top - 4 + inset * 0.3f}, {68, top}, {r, top + 6}, 6);
    points.push_back({r, 46});
    AddCurve(points, {r, 46}, {r - 2, 76}, {50, bottom}, 10);
    AddCurve(points, {50, bottom}, {l + 2, 76}, {l, 46}, 10);
    return Shape::Polygon(std::move(points));
}

}  // namespace

void StatIcons::Power(RasterCanvas& canvas) {
    const Shape bolt = Shape::Polygon({{60, 4}, {16, 58}, {44, 58}, {32, 96}, {84, 38}, {56, 38}, {74, 4}});
    DropShadow(canvas, bolt);
    Sticker(canvas, bolt, Vertical(4, Rgb(0xffe680), 96, Rgb(0xffa200)), kInk, 4.0f);
    canvas.Fill(Shape::Polygon({{60, 10}, {28, 52}, {38, 52}, {64, 14}}), Engine::Color(1, 1, 1, 0.5f));
}

void StatIcons::Speed(RasterCanvas& canvas) {
    const glm::vec2 c{50, 54};
    const Shape dial = Shape::Circle(c, 42);
    DropShadow(canvas, dial);
    Sticker(canvas, dial, Vertical(12, Rgb(0x4a5a70), 96, Rgb(0x263140)), kInk);
    canvas.Fill(Shape::Circle(c, 35), Paint::Radial(c + glm::vec2(0, -10), 44, Rgb(0xffffff), Rgb(0xd5dde7)));
    // Green, amber and red along the scale, from the lower left over the top to the lower right.
    canvas.Fill(Shape::Arc(c, 27, 7, 135, 225), Rgb(0x4cc25a));
    canvas.Fill(Shape::Arc(c, 27, 7, 225, 315), Rgb(0xf2c230));
    // 405 is 45 degrees plus a full turn, which keeps the end angle above the start.
    canvas.Fill(Shape::Arc(c, 27, 7, 315, 405), Rgb(0xe5483a));
    // Seven ticks from 135 to 405 degrees put two steps in each 90-degree colour band. Running
    // from radius 33 in to 21, they cross the whole band, which is 7 wide around 27.
    for (int tick = 0; tick <= 6; ++tick) {
        const float angle = 135.0f + 45.0f * static_cast<float>(tick);
        canvas.Fill(Shape::Stroke({OnCircle(c, 33, angle), OnCircle(c, 21, angle)}, 2.2f), Rgb(0x2b3440));
    }
    // The needle, well into the fast end.
    const float needle = 330.0f;
    // A kite: the tip 31 out, a corner 5 out on either side and a tail 8 behind the pivot. At 330
    // degrees it stands 60 past the top and inside the red band, which starts at 315.
    const Shape pointer = Shape::Polygon({OnCircle(c, 31, needle), OnCircle(c, 5, needle + 90),
                                          OnCircle(c, 8, needle + 180), OnCircle(c, 5, needle - 90)});
    canvas.Fill(pointer.Grown(1.5f), kInk);
    canvas.Fill(pointer, Rgb(0xe5483a));
    // The hub's 6.5 covers the kite's widest part, 5 to either side of the pivot.
    canvas.Fill(Shape::Circle(c, 6.5f), Rgb(0x2b3440));
    canvas.Fill(Shape::Circle(c + glm::vec2(-1.5f, -1.5f), 2.2f), Rgb(0x8894a6));
    // The plate sits in the scale's open gap at the bottom, between 45 and 135 degrees.
    canvas.Fill(Shape::RoundedRect({38, 72}, {62, 82}, 3), Rgb(0x2b3440));
}

void StatIcons::Durability(RasterCanvas& canvas) {
    const Shape shield = ShieldShape(0);
    DropShadow(canvas, shield);
    Sticker(canvas, shield, Vertical(8, Rgb(0xf1f4f8), 94, Rgb(0xa8b4c2)), kInk);
    // What this smaller shield leaves uncovered of the first one is the pale border.
    const Shape inner = ShieldShape(7);
    canvas.Fill(inner, Vertical(14, Rgb(0x62aef5), 90, Rgb(0x2f78d0)));
    // Heraldic shading: the right half in shade.
    canvas.Fill(inner.Intersect(Shape::Rect({50, 0}, {100, 100})),
                Vertical(14, Rgb(0x3d86dc), 90, Rgb(0x1f5aa6)));
    // Laid after the shading so that the sheen crosses both halves.
    Gloss(canvas, inner, 16, 44, 0.4f);
    canvas.Fill(Shape::Star({50, 50}, 15, 6.5f, 5), Engine::Color(1, 1, 1, 0.92f));
}

void StatIcons::Wear(RasterCanvas& canvas) {
    const glm::vec2 c{46, 48};
    const Shape nut = Shape::RegularPolygon(c, 40, 6).Grown(-1.0f).Grown(1.0f);
    const Shape hole = Shape::Circle(c, 14);
    const Shape body = nut.Subtract(hole);
    DropShadow(canvas, body);
    // The ink goes 3.5 beyond the nut and narrows the hole from radius 14 to 10.5, so the outer
    // and the inner edge both get a rim once the body is painted over it.
    canvas.Fill(nut.Grown(3.5f).Subtract(hole.Grown(-3.5f)), kInk);
    canvas.Fill(body, Paint::Linear({10, 10}, Rgb(0xc9d1da), {84, 88}, Rgb(0x6c7784)));
    canvas.Fill(Shape::Ring(c, 20, 3), Rgb(0x59636f, 0.6f));
    // Rust: wear shows as brown blotches on the metal.
    for (const auto& [centre, radius] :
         {std::pair{glm::vec2(20, 46), 8.0f}, std::pair{glm::vec2(60, 18), 7.0f},
          std::pair{glm::vec2(30, 72), 6.0f}, std::pair{glm::vec2(70, 42), 5.0f}}) {
        // Clipped to the body, so no blotch spills into the hole or over the ink.
        canvas.Fill(Shape::Circle(centre, radius).Intersect(body), Rgb(0xa65a24, 0.75f), 2.5f);
    }
    // The crack runs right into the hole: its last point is about 14.6 from the middle, and half
    // the stroke's width, 1.3, carries it past the hole's radius of 14.
    canvas.Fill(Shape::Stroke({{40, 10}, {45, 20}, {38, 26}, {42, 34}}, 2.6f), kInk);
    // The "goes down" mark.
    const glm::vec2 m{74, 74};
    Sticker(canvas, Shape::Circle(m, 18), Vertical(56, Rgb(0xff6a55), 92, Rgb(0xd12f23)), kInk);
    const Shape arrow =
        Shape::Polygon({{69, 62}, {79, 62}, {79, 73}, {86, 73}, {74, 87}, {62, 73}, {69, 73}});
    canvas.Fill(arrow, Rgb(0xffffff));
}

void StatIcons::Cargo(RasterCanvas& canvas) {
    const Shape body = Shape::Polygon({{8, 42}, {92, 42}, {86, 74}, {14, 74}});
    // The rectangle ends at y 44, the ellipse's middle, so just the upper half is left, a mound
    // from y 24 to 44.
    const Shape heap = Shape::Ellipse({50, 44}, {38, 20}).Intersect(Shape::Rect({0, 0}, {100, 44}));
    const Shape wheels = Shape::Circle({30, 80}, 11).Union(Shape::Circle({70, 80}, 11));
    // Shadow and ink are taken from the union, so no ink line is drawn between load, body and
    // wheels.
    const Shape whole = body.Union(heap).Union(wheels);
    DropShadow(canvas, whole);
    canvas.Fill(whole.Grown(3.5f), kInk);
    // The load: a heap with a few chunks of different goods showing.
    canvas.Fill(heap, Vertical(24, Rgb(0xd9a04e), 44, Rgb(0x9c6a30)));
    canvas.Fill(Shape::Circle({34, 36}, 7), Rgb(0x3c404b));
    canvas.Fill(Shape::RoundedRect({50, 26}, {64, 38}, 2), Rgb(0xe2a860));
    canvas.Fill(Shape::Circle({70, 38}, 5), Rgb(0x8fa2b6));
    canvas.Fill(Shape::Stroke({{50, 32}, {64, 32}}, 1.4f), Rgb(0xf7e2b0));
    // Painted after the load, whose lowest 2 units it hides, so the goods seem to sit inside.
    canvas.Fill(body, Vertical(42, Rgb(0x3fb39c), 74, Rgb(0x1f7a68)));
    canvas.Fill(Shape::Rect({8, 42}, {92, 49}).Intersect(body), Rgb(0x6fd2bd));
    for (float x : {30.0f, 50.0f, 70.0f}) {
        canvas.Fill(Shape::Stroke({{x, 50}, {x, 70}}, 2.4f), Rgb(0x185e51));
    }
    canvas.Fill(Shape::RoundedRect({6, 72}, {94, 78}, 2), Rgb(0x2b2f3a));
    // These circles repeat the centres and radius of `wheels` above; change both together or the
    // ink rim and shadow no longer fit.
    for (float x : {30.0f, 70.0f}) {
        canvas.Fill(Shape::Circle({x, 80}, 11), Rgb(0x3b404c));
        canvas.Fill(Shape::Circle({x, 80}, 6), Rgb(0x8a909b));
        canvas.Fill(Shape::Circle({x, 80}, 2.5f), Rgb(0x2b2f3a));
    }
}

}  // namespace Content
