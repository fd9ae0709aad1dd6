/*
 * Supplies the layers that give icons a common look, plus one complete picture built with them.
 * The layer functions draw straight to the canvas and remember nothing, so the caller sets the
 * stacking: DropShadow first, then Sticker, then Gloss. Heights passed to them are the canvas's,
 * not the shape's, which is why Locomotive adds its origin to each one it hands on.
 */
#include "content/art/icon_kit.h"

namespace Content::IconKit {

namespace {

const Engine::Color kInk = Rgb(0x1d1b26);

}  // namespace

Engine::Color Lighten(const Engine::Color& color, float amount) {
    return Mix(color, Engine::Color(1.0f, 1.0f, 1.0f, color.a), amount);
}

Engine::Color Darken(const Engine::Color& color, float amount) {
    return Mix(color, Engine::Color(0.0f, 0.0f, 0.0f, color.a), amount);
}

Paint Vertical(float top, const Engine::Color& topColor, float bottom, const Engine::Color& bottomColor) {
    return Paint::Linear({0.0f, top}, topColor, {0.0f, bottom}, bottomColor);
}

void DropShadow(RasterCanvas& canvas, const Shape& shape) {
    // The offset is in design units, but the blur is converted to pixels here, so the shadow keeps
    // its look at any resolution: at 2 pixels a unit, 5 units become 10 pixels.
    canvas.Shadow(shape.Grown(3.0f), {0.0f, 3.5f}, 5.0f * canvas.PixelsPerUnit(), 0.35f);
}

void Sticker(RasterCanvas& canvas, const Shape& shape, const Paint& fill, const Engine::Color& outline,
             float outlineWidth) {
    // The outline is a full larger shape, not a ring, so `fill` should be opaque: the outline
    // colour would show through a translucent one.
    canvas.Fill(shape.Grown(outlineWidth), outline);
    canvas.Fill(shape, fill);
}

void Gloss(RasterCanvas& canvas, const Shape& shape, float top, float bottom, float opacity) {
    // Shrinking by 2 keeps the sheen off the outline, the band is wide enough to clip by height
    // alone, and fading to clear at `bottom` avoids a visible cut.
    const Shape upper = shape.Grown(-2.0f).Intersect(Shape::Rect({-1000.0f, top}, {1000.0f, bottom}));
    canvas.Fill(upper, Vertical(top, Engine::Color(1.0f, 1.0f, 1.0f, opacity), bottom,
                                Engine::Color(1.0f, 1.0f, 1.0f, 0.0f)));
}

void Locomotive(RasterCanvas& canvas, glm::vec2 origin, float scale, bool silhouette,
                const Engine::Color& flat, bool shadow) {
    // `at` places a point of the 100-unit box, `s` scales a length without moving it. With origin
    // (0, 4) and scale 1, at(27, 78) is (27, 82) and s(12) stays 12.
    const auto at = [&](float x, float y) { return origin + scale * glm::vec2(x, y); };
    const auto s = [&](float v) { return scale * v; };
    const Shape boiler = Shape::RoundedRect(at(30, 40), at(88, 66), s(9));
    const Shape cab = Shape::RoundedRect(at(8, 22), at(38, 70), s(4));
    const Shape roof = Shape::RoundedRect(at(4, 17), at(42, 25), s(3));
    const Shape chimney = Shape::Polygon({at(70, 24), at(82, 24), at(79, 42), at(73, 42)});
    const Shape chimneyTop = Shape::RoundedRect(at(67, 19), at(85, 26), s(2));
    const Shape dome = Shape::Ellipse(at(55, 40), glm::vec2(s(7), s(6)));
    const Shape frame = Shape::RoundedRect(at(6, 64), at(92, 72), s(2));
    const Shape catcher = Shape::Polygon({at(88, 62), at(98, 80), at(84, 80)});
    const Shape window = Shape::RoundedRect(at(15, 30), at(31, 44), s(3));
    const Shape bigWheel = Shape::Circle(at(27, 78), s(12));
    const Shape wheel2 = Shape::Circle(at(56, 80), s(9.5f));
    const Shape wheel3 = Shape::Circle(at(78, 80), s(9.5f));
    const Shape body = boiler.Union(cab)
                           .Union(roof)
                           .Union(chimney)
                           .Union(chimneyTop)
                           .Union(dome)
                           .Union(frame)
                           .Union(catcher);
    const Shape wheels = bigWheel.Union(wheel2).Union(wheel3);

    if (silhouette) {
        // One colour with the window and the wheel hubs cut out, so the shape reads at 24 pixels.
        const Shape cutouts = window.Union(Shape::Circle(at(27, 78), s(4)))
                                  .Union(Shape::Circle(at(56, 80), s(3.5f)))
                                  .Union(Shape::Circle(at(78, 80), s(3.5f)));
        // Cutting the grown wheels from the body before adding the wheels back leaves a clear ring
        // of 2.5 scaled units around each; otherwise wheels and frame would merge in the one
        // colour.
        const Shape gaps = bigWheel.Grown(s(2.5f)).Union(wheel2.Grown(s(2.5f))).Union(wheel3.Grown(s(2.5f)));
        canvas.Fill(body.Subtract(gaps).Subtract(window).Union(wheels.Subtract(cutouts)), flat);
        return;
    }
    if (shadow) {
        DropShadow(canvas, body.Union(wheels));
    }
    const Engine::Color red = Rgb(0xd93a2b);
    const Engine::Color dark = Rgb(0x2b2f3a);
    canvas.Fill(body.Union(wheels).Grown(s(3)), kInk);
    canvas.Fill(frame, dark);
    canvas.Fill(catcher, Rgb(0x8a8f99));
    canvas.Fill(boiler, Vertical(origin.y + s(40), Rgb(0x3a4256), origin.y + s(66), Rgb(0x1f2430)));
    canvas.Fill(Shape::Rect(at(44, 40), at(47, 66)).Intersect(boiler), Rgb(0xe0b341));
    canvas.Fill(Shape::Rect(at(66, 40), at(69, 66)).Intersect(boiler), Rgb(0xe0b341));
    canvas.Fill(cab, Vertical(origin.y + s(22), Lighten(red, 0.15f), origin.y + s(70), Darken(red, 0.2f)));
    canvas.Fill(roof, dark);
    canvas.Fill(window, Rgb(0xfff1b8));
    canvas.Fill(chimney, dark);
    canvas.Fill(chimneyTop, Rgb(0x3b3f4a));
    canvas.Fill(dome, Rgb(0xe0b341));
    Gloss(canvas, boiler, origin.y + s(41), origin.y + s(52), 0.3f);
    for (const auto& [centre, radius] :
         {std::pair{at(27, 78), s(12)}, std::pair{at(56, 80), s(9.5f)}, std::pair{at(78, 80), s(9.5f)}}) {
        canvas.Fill(Shape::Circle(centre, radius), red);
        canvas.Fill(Shape::Circle(centre, radius * 0.62f), Darken(red, 0.35f));
        canvas.Fill(Shape::Circle(centre, radius * 0.28f), Rgb(0xe0b341));
    }
    // Painted last, so the rod crosses all three wheels. At scale 1 it passes x 56 at a height of
    // about 79.1, within a unit of the middle wheel's hub at 80.
    canvas.Fill(Shape::Stroke({at(27, 78), at(78, 80)}, s(3.5f)), Rgb(0xc9ccd3));
}

}  // namespace Content::IconKit
