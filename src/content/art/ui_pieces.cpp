/*
 * Paints the interface's panels, buttons, tabs, progress bars and marks to fit the canvas they are
 * given. W and H turn the canvas size into coordinates, so one drawing unit must equal one step of
 * Width and Height. Margins, rims and most corner radii are fixed numbers, while the straight
 * parts stretch with the canvas. Pieces are built from the outside in: a shadow where there is
 * one, then the rim, then a smaller shape for the face.
 */
#include "content/art/ui_pieces.h"

#include "content/art/icon_kit.h"

namespace Content {

using namespace IconKit;

namespace {

const Engine::Color kInk = Rgb(0x1d1b26);

float W(const RasterCanvas& canvas) {
    return static_cast<float>(canvas.Width());
}
float H(const RasterCanvas& canvas) {
    return static_cast<float>(canvas.Height());
}

struct ButtonColours {
    uint32_t Light, Face, Lip;
};

// Primary breaks out to the final return, which also serves a value outside the enum.
ButtonColours ColoursOf(UiPieces::ButtonStyle style) {
    switch (style) {
        case UiPieces::ButtonStyle::Confirm:
            return {0x8ee07a, 0x46b84f, 0x2a7d33};
        case UiPieces::ButtonStyle::Disabled:
            return {0xd3d8de, 0xa9b0b9, 0x767e89};
        case UiPieces::ButtonStyle::Primary:
            break;
    }
    return {0x7ab8ff, 0x3a83f0, 0x2355b0};
}

}  // namespace

void UiPieces::Panel(RasterCanvas& canvas) {
    // The bottom margin is 4 against 3 elsewhere, which leaves room for the shadow moved 2 down.
    const Shape card = Shape::RoundedRect({3, 3}, {W(canvas) - 3, H(canvas) - 4}, 24);
    canvas.Fill(card.Moved({0, 2}), Engine::Color(0, 0, 0, 0.3f), 3.0f);
    canvas.Fill(card, Rgb(0x6b4a25));
    // Shrinking by 4 puts the cream from y 7 to H - 8, the same span its gradient uses.
    const Shape inside = card.Grown(-4);
    canvas.Fill(inside, Vertical(7, Rgb(0xfffaf0), H(canvas) - 8, Rgb(0xf3e5c6)));
    canvas.Fill(
        Shape::RoundedRect({9, 9}, {W(canvas) - 9, H(canvas) - 10}, 18)
            .Subtract(Shape::RoundedRect({10.5f, 10.5f}, {W(canvas) - 10.5f, H(canvas) - 11.5f}, 16.5f)),
        Rgb(0xd9c39a, 0.8f));
}

void UiPieces::PanelDark(RasterCanvas& canvas) {
    const Shape strip = Shape::RoundedRect({2, 2}, {W(canvas) - 2, H(canvas) - 2}, 18);
    canvas.Fill(strip, Rgb(0x141c28, 0.72f));
    // Subtracting the strip shrunk by 2 leaves a rim 2 units wide.
    canvas.Fill(strip.Subtract(strip.Grown(-2)), Rgb(0xffffff, 0.18f));
}

void UiPieces::Button(RasterCanvas& canvas, ButtonStyle style) {
    const ButtonColours colours = ColoursOf(style);
    const float w = W(canvas);
    const float h = H(canvas);
    const Shape outline = Shape::RoundedRect({2, 2}, {w - 2, h - 2}, 20);
    canvas.Fill(outline.Moved({0, 1.5f}), Engine::Color(0, 0, 0, 0.3f), 3.0f);
    canvas.Fill(outline, kInk);
    // The lip below the face makes the key look raised.
    canvas.Fill(outline.Grown(-3), Rgb(colours.Lip));
    // The lip shape ends at h - 5 and the face at h - 11, so 6 units of lip show below and none at
    // the top. On a canvas 64 high the face runs from 5 to 53 and the lip on to 59.
    const Shape face = Shape::RoundedRect({5, 5}, {w - 5, h - 11}, 17);
    canvas.Fill(face, Vertical(5, Rgb(colours.Light), h - 11, Rgb(colours.Face)));
    Gloss(canvas, face, 6, 0.5f * h, 0.35f);
}

void UiPieces::Tab(RasterCanvas& canvas, bool active) {
    const float w = W(canvas);
    const float h = H(canvas);
    // The inactive tab sits a little lower and duller, behind the active one.
    const float top = active ? 2.0f : 8.0f;
    // The bottom lies 20 past the canvas and has square corners, so ink shows at the top and sides
    // but no line closes the foot.
    const Shape outline = Shape::RoundedRect({2, top}, {w - 2, h + 20}, 20, 0);
    canvas.Fill(outline, kInk);
    const Shape inside = Shape::RoundedRect({5, top + 3}, {w - 5, h + 20}, 17, 0);
    if (active) {
        // The same two creams as in Panel, so the active tab looks joined to a panel beneath it.
        canvas.Fill(inside, Vertical(top, Rgb(0xfffaf0), h, Rgb(0xf3e5c6)));
    } else {
        canvas.Fill(inside, Vertical(top, Rgb(0xc9a574), h, Rgb(0xa8844f)));
    }
}

void UiPieces::ProgressBack(RasterCanvas& canvas) {
    // The radius is half the track's height, which makes the ends half circles: a canvas 24 high
    // gives a track 22 high with radius 11.
    const Shape track = Shape::RoundedRect({1, 1}, {W(canvas) - 1, H(canvas) - 1}, 0.5f * H(canvas) - 1);
    canvas.Fill(track, Rgb(0x1d1b26, 0.85f));
    canvas.Fill(track.Grown(-2), Vertical(3, Rgb(0x151a22), H(canvas) - 3, Rgb(0x2e3644)));
}

void UiPieces::ProgressFill(RasterCanvas& canvas) {
    // The inset of 3 matches the channel in ProgressBack (1 of margin and 2 of rim), so on
    // canvases of equal size the bar fills it exactly.
    const Shape bar = Shape::RoundedRect({3, 3}, {W(canvas) - 3, H(canvas) - 3}, 0.5f * H(canvas) - 3);
    canvas.Fill(bar, Vertical(3, Rgb(0xa6ef7a), H(canvas) - 3, Rgb(0x3aa23a)));
    canvas.Fill(Shape::RoundedRect({8, 5.5f}, {W(canvas) - 8, 9}, 1.75f), Engine::Color(1, 1, 1, 0.55f));
}

void UiPieces::AttentionMark(RasterCanvas& canvas) {
    const glm::vec2 c(0.5f * W(canvas), 0.5f * H(canvas));
    // The radius comes from the width alone, so the canvas should be square. The exclamation mark
    // has a fixed size and reaches 14.3 below the middle; a canvas narrower than about 40 would
    // let it run over the rim.
    const float r = 0.5f * W(canvas) - 3;
    canvas.Fill(Shape::Circle(c, r), kInk);
    canvas.Fill(Shape::Circle(c, r - 2.5f), Vertical(c.y - r, Rgb(0xff6a55), c.y + r, Rgb(0xd12f23)));
    const Shape mark = Shape::RoundedRect({c.x - 3.5f, c.y - 13}, {c.x + 3.5f, c.y + 4}, 3)
                           .Union(Shape::Circle({c.x, c.y + 10.5f}, 3.8f));
    canvas.Fill(mark, Rgb(0xffffff));
}

void UiPieces::RoundButton(RasterCanvas& canvas) {
    const glm::vec2 c(0.5f * W(canvas), 0.5f * H(canvas) - 1);
    const float r = 0.5f * W(canvas) - 4;
    canvas.Fill(Shape::Circle(c + glm::vec2(0, 2), r), Engine::Color(0, 0, 0, 0.3f), 4.0f);
    canvas.Fill(Shape::Circle(c, r), kInk);
    canvas.Fill(Shape::Circle(c, r - 3), Rgb(0x6b4a25));
    // Moved up by 3 and 2 smaller than the brown disc, the face leaves a brown lip 5 units thick
    // at the bottom, while at the top it covers the brown and 1 unit of ink.
    canvas.Fill(Shape::Circle(c - glm::vec2(0, 3), r - 5),
                Paint::Radial(c - glm::vec2(8, 18), 1.6f * r, Rgb(0xfffaf0), Rgb(0xe9d3a6)));
}

void UiPieces::White(RasterCanvas& canvas) {
    canvas.Fill(Shape::Rect({0, 0}, {W(canvas), H(canvas)}), Rgb(0xffffff));
}

}  // namespace Content
