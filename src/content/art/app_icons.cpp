/*
 * Paints each icon as a stack of filled shapes on the canvas it is given, so the order of the
 * calls decides what covers what. Shapes that could spill over the rounded tile are cut to it with
 * Intersect. Both notification icons share the Locomotive drawing, with different offsets, scales
 * and flags.
 */
#include "content/art/app_icons.h"

#include "content/art/icon_kit.h"

namespace Content {

using namespace IconKit;

namespace {

const Engine::Color kInk = Rgb(0x1d1b26);

}  // namespace

void AppIcons::Missing(RasterCanvas& canvas) {
    const Shape tile = Shape::RoundedRect({4, 4}, {96, 96}, 12);
    canvas.Fill(tile, Rgb(0x111111));
    for (int row = 0; row < 4; ++row) {
        // Even rows start at column 0 and odd rows at column 1, so row 1 fills columns 1 and 3 and
        // the dark tile shows between them.
        for (int column = (row % 2); column < 4; column += 2) {
            // Four squares of 23 starting at 4 end at 96, exactly the tile's far edge.
            const glm::vec2 min(4.0f + 23.0f * static_cast<float>(column),
                                4.0f + 23.0f * static_cast<float>(row));
            canvas.Fill(Shape::Rect(min, min + glm::vec2(23.0f)).Intersect(tile), Rgb(0xff00ff));
        }
    }
    const Shape question = Shape::Arc({50, 36}, 15, 11, 180, 400)
                               .Union(Shape::Stroke({{61.5f, 46}, {50, 54}, {50, 62}}, 11))
                               .Union(Shape::Circle({50, 78}, 7));
    // The grown shape goes first and the white one over it, which leaves a dark outline 4 units
    // wide.
    canvas.Fill(question.Grown(4), kInk);
    canvas.Fill(question, Rgb(0xffffff));
}

void AppIcons::NotificationSmall(RasterCanvas& canvas) {
    Locomotive(canvas, {0, -2}, 1.0f, true, Rgb(0xffffff));
}

void AppIcons::NotificationLarge(RasterCanvas& canvas) {
    const Shape tile = Shape::RoundedRect({2, 2}, {98, 98}, 20);
    canvas.Fill(tile, Vertical(2, Rgb(0x5db8f0), 70, Rgb(0xd6f0ff)));
    // Hills, the track bed, then the rails.
    canvas.Fill(Shape::Circle({20, 108}, 48).Union(Shape::Circle({86, 114}, 50)).Intersect(tile),
                Rgb(0x8fd16a));
    canvas.Fill(Shape::Rect({0, 82}, {100, 100}).Intersect(tile),
                Vertical(82, Rgb(0x6ab04c), 100, Rgb(0x4a8f35)));
    canvas.Fill(Shape::Rect({0, 84}, {100, 88}).Intersect(tile), Rgb(0x6b5a48));
    // Eight pieces, at x = 6, 18 and so on up to 90. The strip painted after them covers their
    // tops.
    for (float x = 6.0f; x < 100.0f; x += 12.0f) {
        canvas.Fill(Shape::Rect({x, 83}, {x + 5, 90}).Intersect(tile), Rgb(0x8a6a48));
    }
    canvas.Fill(Shape::Rect({0, 82}, {100, 84.5f}).Intersect(tile), Rgb(0x9aa3ad));
    // Puffs of steam above the chimney.
    for (const auto& [centre, radius] :
         {std::pair{glm::vec2(70, 22), 7.0f}, std::pair{glm::vec2(60, 14), 8.5f},
          std::pair{glm::vec2(46, 10), 9.0f}}) {
        canvas.Fill(Shape::Circle(centre, radius), Engine::Color(1, 1, 1, 0.9f));
    }
    // Comes last so that the train stands in front of the steam, the hills and the track.
    Locomotive(canvas, {14, 18}, 0.72f, false, Rgb(0xffffff));
}

}  // namespace Content
