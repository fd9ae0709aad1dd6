// Text as strokes: where it lands, how wide it is, and that different texts draw differently.
#include "content/art/stroke_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Content::RasterCanvas;
using Content::StrokeText;
using Content::TextAlign;

// Draws text onto a 200 by 60 canvas, reads the pixels back and reduces them to a bounding box
// plus the full alpha plane. The first test compares the box with the measured width and the
// baseline; the second compares alpha planes to tell glyphs apart. A box no pixel has touched
// keeps its starting values, so a negative right edge means nothing was drawn.
struct Ink {
    int left = 1 << 20;
    int right = -1;
    int top = 1 << 20;
    int bottom = -1;
    std::vector<uint8_t> alpha;
};

Ink Draw(const std::string& text, TextAlign align, float x) {
    RasterCanvas canvas(200, 60);
    StrokeText::Draw(canvas, text, {x, 40.0f}, 18.0f, Content::Rgb(0x000000), align);
    Ink ink;
    const std::vector<uint8_t> rgba = canvas.ToRgba8();
    for (int y = 0; y < 60; ++y) {
        for (int px = 0; px < 200; ++px) {
            // Four bytes per pixel in row order, alpha last: pixel (5, 2) is read at 4 * (2 * 200
            // + 5) + 3 = 1623.
            const uint8_t a = rgba[4 * (static_cast<size_t>(y) * 200 + px) + 3];
            ink.alpha.push_back(a);
            // Only pixels more than half covered widen the box, so faint antialiased edges don't
            // shift it; the alpha plane above keeps them all.
            if (a > 127) {
                ink.left = std::min(ink.left, px);
                ink.right = std::max(ink.right, px);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

}  // namespace

TEST(StrokeText, InkSitsOnTheBaselineWithinTheMeasuredWidth) {
    struct Case {
        const char* text;
        TextAlign align;
        float x;
    };
    // Texts whose first and last glyphs fill the grid's width and height.
    for (const Case& c : {Case{"20", TextAlign::Left, 20.0f}, Case{"2048", TextAlign::Right, 180.0f},
                          Case{"b4d", TextAlign::Centre, 100.0f}, Case{"5k", TextAlign::Left, 5.0f}}) {
        const Ink ink = Draw(c.text, c.align, c.x);
        const float width = StrokeText::Width(c.text, 18.0f);
        const float left = c.align == TextAlign::Left ? c.x : c.align == TextAlign::Right ? c.x - width : c.x - width / 2;
        // Stops the test here, since without ink the box still holds 1 << 20 and -1 and the checks
        // below would mean nothing.
        ASSERT_GE(ink.right, 0) << c.text << ": nothing drawn";
        EXPECT_NEAR(ink.left, left, 2.0f) << c.text;
        // The right edge is the index of the last inked column, so one is added to compare it with
        // a width.
        EXPECT_NEAR(ink.right + 1, left + width, 2.0f) << c.text;
        // Digits and tall letters stand 18 units above the baseline at y 40; nothing here descends.
        EXPECT_NEAR(ink.top, 40 - 18, 2) << c.text;
        EXPECT_NEAR(ink.bottom + 1, 40, 2) << c.text;
    }
    EXPECT_GT(StrokeText::Width("10000", 18.0f), StrokeText::Width("100", 18.0f));
    EXPECT_EQ(StrokeText::Width("", 18.0f), 0.0f);
}

TEST(StrokeText, EveryDigitAndLetterHasItsOwnShapeAndBlanksDrawNothing) {
    const std::string glyphs = "0123456789abcdefghijklmnopqrstuvwxyz.,:/-+()%";
    std::vector<std::vector<uint8_t>> drawn;
    for (char c : glyphs) {
        const Ink ink = Draw(std::string(1, c), TextAlign::Left, 20.0f);
        EXPECT_GE(ink.right, 0) << "'" << c << "' draws nothing";
        // One plane is pushed per character, so drawn[i] belongs to glyphs[i] and each pair is
        // compared once.
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_NE(drawn[i], ink.alpha) << "'" << c << "' looks like '" << glyphs[i] << "'";
        }
        drawn.push_back(ink.alpha);
    }
    // Capitals draw as their small forms; a space and characters the set lacks leave the canvas empty.
    EXPECT_EQ(Draw("A", TextAlign::Left, 20.0f).alpha, Draw("a", TextAlign::Left, 20.0f).alpha);
    for (const char* blank : {" ", "#", "\x7f"}) {
        EXPECT_LT(Draw(blank, TextAlign::Left, 20.0f).right, 0) << blank;
        EXPECT_FALSE(StrokeText::Outline(blank, {0.0f, 0.0f}, 18.0f).has_value()) << blank;
    }
    EXPECT_TRUE(StrokeText::Outline("7", {0.0f, 0.0f}, 18.0f).has_value());
}
