/*
 * Paints six icons as layers of filled shapes, each at fixed coordinates in the 100-unit square
 * with y growing downward. Nothing is clipped or sorted, so the order of the calls is the depth
 * order: the shadow goes down first, then the dark outline and the body, then faces and
 * highlights. Two local helpers draw one log and one bar, and the pile and the stack call them
 * once per item. Moving a corner usually means moving it in several shapes, because faces that
 * touch repeat the same coordinates.
 */
#include "content/art/material_icons.h"

#include <vector>

#include "content/art/icon_kit.h"

namespace Content {

using namespace IconKit;

namespace {

const Engine::Color kInk = Rgb(0x1d1b26);

// The bark, cut face, rings and crack scale with the radius, while the offsets of the gradient
// centres and the stroke widths are fixed units tuned for a radius near 20. At radius 20 the face
// reaches 15.6, leaving 4.4 units of bark visible around it.
void Log(RasterCanvas& canvas, glm::vec2 centre, float radius) {
    const Shape end = Shape::Circle(centre, radius);
    Sticker(canvas, end,
            Paint::Radial(centre + glm::vec2(-4, -5), radius * 1.2f, Rgb(0x8a5a32), Rgb(0x5a3419)), kInk);
    const Shape face = Shape::Circle(centre, radius * 0.78f);
    canvas.Fill(face, Paint::Radial(centre + glm::vec2(-3, -3), radius, Rgb(0xf6dcaa), Rgb(0xd9a868)));
    // The factors place the growth rings inside the face: at radius 20 they sit at 11 and 6.4,
    // well within its 15.6.
    for (float ring : {0.55f, 0.32f}) {
        canvas.Fill(Shape::Ring(centre, radius * ring, 1.6f), Rgb(0xb9804a));
    }
    canvas.Fill(Shape::Circle(centre, 1.8f), Rgb(0xa06a3a));
    // A drying crack from the heart outwards.
    canvas.Fill(Shape::Stroke({centre + glm::vec2(1, -1), centre + glm::vec2(radius * 0.35f, -radius * 0.2f),
                               centre + glm::vec2(radius * 0.6f, -radius * 0.42f)},
                              1.4f),
                Rgb(0x9c6436));
}

// The base is the lower left corner of the front face, and heights are subtracted because y points
// down. For a base of (5, 89) the front spans x 5 to 49 and y 70 to 89, and the top face sits on
// it from y 62 to 70.
void Ingot(RasterCanvas& canvas, glm::vec2 base) {
    // Front face a trapezoid, the top face a lighter band: a bar seen from slightly above.
    const float w = 44.0f;
    const float h = 19.0f;
    const Shape front = Shape::Polygon({base + glm::vec2(0, 0), base + glm::vec2(w, 0),
                                        base + glm::vec2(w - 5, -h), base + glm::vec2(5, -h)});
    const Shape top = Shape::Polygon({base + glm::vec2(5, -h), base + glm::vec2(w - 5, -h),
                                      base + glm::vec2(w - 10, -h - 8), base + glm::vec2(10, -h - 8)});
    // Both faces are joined before growing, so the ink surrounds the whole bar and none is added
    // along the fold between them. It is a solid fill, so it has to come before the faces or it
    // would cover them.
    const Shape bar = front.Union(top);
    canvas.Fill(bar.Grown(3.2f), kInk);
    canvas.Fill(front, Vertical(base.y - h, Rgb(0x8fa2b6), base.y, Rgb(0x55677c)));
    canvas.Fill(top, Vertical(base.y - h - 8, Rgb(0xdbe6f0), base.y - h, Rgb(0xaebdcc)));
    canvas.Fill(Shape::Stroke({base + glm::vec2(8, -h + 3), base + glm::vec2(w - 8, -h + 3)}, 1.8f),
                Engine::Color(1, 1, 1, 0.55f));
}

}  // namespace

void MaterialIcons::Wood(RasterCanvas& canvas) {
    // The circles overlap slightly: the lower centres are 38 units apart while two radii add up to
    // 40. Joining them gives one shadow for the pile, laid down before any log, so no log is
    // darkened by a later one's shadow.
    const Shape pile =
        Shape::Circle({31, 66}, 20).Union(Shape::Circle({69, 66}, 20)).Union(Shape::Circle({50, 33}, 20));
    DropShadow(canvas, pile);
    Log(canvas, {31, 66}, 20);
    Log(canvas, {69, 66}, 20);
    Log(canvas, {50, 33}, 20);
}

void MaterialIcons::Coal(RasterCanvas& canvas) {
    struct Lump {
        std::vector<glm::vec2> Outline;
        std::vector<glm::vec2> Facet;  // the lit face
    };
    // Listed back to front: the large lump reaches down to y 70, and the two listed after it start
    // at y 54 and 56, so they overlap its foot. Each facet must stay within its outline, since it
    // is filled without clipping.
    const std::vector<Lump> lumps = {
        {{{22, 48}, {40, 24}, {64, 20}, {80, 38}, {76, 62}, {50, 70}, {26, 66}},
         {{40, 24}, {64, 20}, {58, 42}, {36, 44}}},
        {{{8, 74}, {18, 58}, {38, 54}, {48, 70}, {40, 88}, {16, 88}},
         {{18, 58}, {38, 54}, {34, 68}, {16, 70}}},
        {{{50, 72}, {62, 56}, {84, 56}, {94, 72}, {86, 88}, {58, 90}},
         {{62, 56}, {84, 56}, {80, 68}, {64, 70}}},
    };
    Shape heap = Shape::Polygon(lumps[0].Outline);
    for (size_t i = 1; i < lumps.size(); ++i) {
        heap = heap.Union(Shape::Polygon(lumps[i].Outline));
    }
    DropShadow(canvas, heap);
    for (const Lump& lump : lumps) {
        const Shape body = Shape::Polygon(lump.Outline);
        // The span from 20 to 90 is the same for all lumps instead of following each one's own
        // height, so the heap is shaded as one body.
        Sticker(canvas, body, Vertical(20, Rgb(0x3c404b), 90, Rgb(0x17181d)), kInk, 3.0f);
        canvas.Fill(Shape::Polygon(lump.Facet), Vertical(20, Rgb(0x6e7686), 70, Rgb(0x474d5a)));
    }
    // Glints of the ore.
    for (const auto& [centre, size] :
         {std::pair{glm::vec2(50, 31), 5.0f}, std::pair{glm::vec2(70, 45), 3.5f},
          std::pair{glm::vec2(27, 63), 3.5f}, std::pair{glm::vec2(74, 62), 3.0f}}) {
        canvas.Fill(Shape::Star(centre, size, size * 0.3f, 4), Rgb(0xdde8ff));
    }
}

void MaterialIcons::Steel(RasterCanvas& canvas) {
    DropShadow(canvas, Shape::RoundedRect({6, 62}, {94, 88}, 4));
    // The two lower bars cover x 5 to 49 and 51 to 95. The third spans 28 to 72, straddling the
    // gap, and its foot at y 66 lands midway on their top faces (62 to 70), so it must be drawn
    // last.
    Ingot(canvas, {5, 89});
    Ingot(canvas, {51, 89});
    Ingot(canvas, {28, 66});
}

// The polygon's lower corners are the tangent points of the circle. The tip is 56 units above the
// centre, twice the radius of 28, so the tangents touch 60 degrees either side of the top: y = 62
// - 14 = 48 and x = 50 ± 24.2. Changing the tip or the circle means recomputing them, or the sides
// show a kink.
void MaterialIcons::CrudeOil(RasterCanvas& canvas) {
    // A drop: a circle below, a point above, joined by tangent lines.
    const Shape drop = Shape::Circle({50, 62}, 28).Union(Shape::Polygon({{50, 6}, {74.2f, 48}, {25.8f, 48}}));
    DropShadow(canvas, drop);
    Sticker(
        canvas, drop,
        Paint::Radial({40, 52}, 44, {{0.0f, Rgb(0x4a3f5c)}, {0.45f, Rgb(0x221b2d)}, {1.0f, Rgb(0x0b090f)}}),
        kInk);
    // An oily sheen: a purple-green edge on the right and a bright highlight on the left.
    canvas.Fill(Shape::Arc({50, 62}, 22, 4, -20, 60), Rgb(0x5b8f7a, 0.55f));
    // Begins at 60 degrees, where the previous band ends, and runs past the bottom to the lower
    // left. The round ends of the two translucent bands overlap there.
    canvas.Fill(Shape::Arc({50, 62}, 22, 3, 60, 110), Rgb(0x7d5ba6, 0.5f));
    canvas.Fill(Shape::Ellipse({37, 50}, {6, 11}), Engine::Color(1, 1, 1, 0.75f));
    canvas.Fill(Shape::Circle({37, 68}, 3.2f), Engine::Color(1, 1, 1, 0.5f));
}

void MaterialIcons::Goods(RasterCanvas& canvas) {
    // A box in three-quarter view: front, side and top faces.
    const Shape front = Shape::Polygon({{10, 40}, {58, 48}, {58, 92}, {10, 82}});
    // Shares the edge from (58, 48) to (58, 92) with the front, and its upper edge with the top. A
    // corner moved in one face must move in the others and in the edge strokes below.
    const Shape side = Shape::Polygon({{58, 48}, {90, 36}, {90, 78}, {58, 92}});
    const Shape top = Shape::Polygon({{10, 40}, {44, 28}, {90, 36}, {58, 48}});
    const Shape box = front.Union(side).Union(top);
    DropShadow(canvas, box);
    canvas.Fill(box.Grown(3.5f), kInk);
    canvas.Fill(front, Vertical(40, Rgb(0xe2a860), 92, Rgb(0xc98a42)));
    canvas.Fill(side, Vertical(36, Rgb(0xbf8444), 92, Rgb(0x9c6a33)));
    canvas.Fill(top, Rgb(0xf0c27e));
    // Packing tape over the top and down the front.
    canvas.Fill(Shape::Polygon({{24, 35}, {32, 32}, {78, 40}, {70, 44}}), Rgb(0xf7e2b0));
    canvas.Fill(Shape::Polygon({{31, 44}, {39, 45.5f}, {39, 59}, {31, 57.5f}}), Rgb(0xf7e2b0));
    // Edges between the faces.
    canvas.Fill(Shape::Stroke({{10, 40}, {58, 48}, {90, 36}}, 1.6f), Rgb(0x7a4f22));
    canvas.Fill(Shape::Stroke({{58, 48}, {58, 92}}, 1.6f), Rgb(0x7a4f22));
    // A shipping label.
    canvas.Fill(Shape::Polygon({{16, 64}, {34, 67}, {34, 80}, {16, 77}}), Rgb(0xfdf8ee));
    // The text lines fall 1 unit in 6, as do the label's edges (3 over 18) and the front's upper
    // edge (8 over 48), which keeps them in the box's perspective.
    canvas.Fill(Shape::Stroke({{19, 69}, {31, 71}}, 1.5f), Rgb(0x9aa3ad));
    canvas.Fill(Shape::Stroke({{19, 73.5f}, {28, 75}}, 1.5f), Rgb(0x9aa3ad));
}

void MaterialIcons::Gem(RasterCanvas& canvas) {
    // A brilliant cut: a flat table on top, the crown's facets, the pavilion tapering to a point.
    const glm::vec2 a{28, 18}, b{72, 18}, c{92, 40}, d{50, 92}, e{8, 40};
    const Shape gem = Shape::Polygon({a, b, c, d, e});
    DropShadow(canvas, gem);
    // The six facets below tile this outline completely, so the base colour shows only at their
    // seams. Where two facets each half cover a pixel, a quarter of what lies beneath still comes
    // through.
    Sticker(canvas, gem, Rgb(0xe23d8c), kInk);
    // These lie at y 40, level with the corners c and e, so crown and pavilion meet along one
    // straight line.
    const glm::vec2 t1{38, 40}, t2{62, 40};
    canvas.Fill(Shape::Polygon({a, b, t2, t1}), Rgb(0xff8cc6));  // table
    canvas.Fill(Shape::Polygon({a, t1, e}), Rgb(0xff6fb3));      // crown left
    canvas.Fill(Shape::Polygon({b, c, t2}), Rgb(0xd62f7f));      // crown right
    canvas.Fill(Shape::Polygon({e, t1, d}), Rgb(0xf0529d));      // pavilion left
    canvas.Fill(Shape::Polygon({t1, t2, d}), Rgb(0xc8246f));     // pavilion middle
    canvas.Fill(Shape::Polygon({t2, c, d}), Rgb(0xa51a5a));      // pavilion right
    canvas.Fill(Shape::Stroke({a, t1, t2, b}, 1.2f), Engine::Color(1, 1, 1, 0.5f));
    canvas.Fill(Shape::Star({36, 28}, 8, 2, 4), Engine::Color(1, 1, 1, 0.95f));
}

}  // namespace Content
