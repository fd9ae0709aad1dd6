#include "content/art/stroke_text.h"

#include <vector>

#include "engine/core/ascii_text.h"

namespace Content {
namespace {

// Glyphs on a grid 4 units wide: y 0 is the top of a digit or a tall letter, 2 the top of a short
// letter, 6 the baseline and 8 the bottom of a descender. Each glyph is up to three strokes.
using Line = std::vector<glm::vec2>;
struct Glyph {
    char Character;
    std::vector<Line> Lines;
};

constexpr float kGridWidth = 4.0f;
constexpr float kGridHeight = 6.0f;
constexpr float kAdvance = 6.0f;  // a glyph and its gap
constexpr float kStrokeShare = 0.14f;  // stroke width over the digit height

const std::vector<Glyph>& Glyphs() {
    static const std::vector<Glyph> glyphs = {
        {'0', {{{0, 0}, {4, 0}, {4, 6}, {0, 6}, {0, 0}}}},
        {'1', {{{1, 1}, {2, 0}, {2, 6}}, {{1, 6}, {3, 6}}}},
        {'2', {{{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 6}, {4, 6}}}},
        {'3', {{{0, 0}, {4, 0}, {4, 6}, {0, 6}}, {{1, 3}, {4, 3}}}},
        {'4', {{{0, 0}, {0, 3}, {4, 3}}, {{4, 0}, {4, 6}}}},
        {'5', {{{4, 0}, {0, 0}, {0, 3}, {4, 3}, {4, 6}, {0, 6}}}},
        {'6', {{{4, 0}, {0, 0}, {0, 6}, {4, 6}, {4, 3}, {0, 3}}}},
        {'7', {{{0, 0}, {4, 0}, {1.5f, 6}}}},
        {'8', {{{0, 0}, {4, 0}, {4, 6}, {0, 6}, {0, 0}}, {{0, 3}, {4, 3}}}},
        {'9', {{{4, 3}, {0, 3}, {0, 0}, {4, 0}, {4, 6}, {0, 6}}}},
        {'a', {{{0, 2}, {4, 2}, {4, 6}, {0, 6}, {0, 4}, {4, 4}}}},
        {'b', {{{0, 0}, {0, 6}, {4, 6}, {4, 2}, {0, 2}}}},
        {'c', {{{4, 2}, {0, 2}, {0, 6}, {4, 6}}}},
        {'d', {{{4, 0}, {4, 6}, {0, 6}, {0, 2}, {4, 2}}}},
        {'e', {{{0, 4}, {4, 4}, {4, 2}, {0, 2}, {0, 6}, {4, 6}}}},
        {'f', {{{3.5f, 0}, {1.5f, 0}, {1.5f, 6}}, {{0, 2}, {3, 2}}}},
        {'g', {{{4, 6}, {0, 6}, {0, 2}, {4, 2}, {4, 8}, {0, 8}}}},
        {'h', {{{0, 0}, {0, 6}}, {{0, 2}, {4, 2}, {4, 6}}}},
        {'i', {{{2, 2}, {2, 6}}, {{2, 0.4f}, {2, 0.5f}}}},
        {'j', {{{2.5f, 2}, {2.5f, 8}, {0.5f, 8}}, {{2.5f, 0.4f}, {2.5f, 0.5f}}}},
        {'k', {{{0, 0}, {0, 6}}, {{3.5f, 2}, {0, 4.5f}}, {{1.5f, 3.5f}, {4, 6}}}},
        {'l', {{{1.5f, 0}, {1.5f, 6}, {3, 6}}}},
        {'m', {{{0, 6}, {0, 2}, {4, 2}, {4, 6}}, {{2, 2}, {2, 6}}}},
        {'n', {{{0, 6}, {0, 2}, {4, 2}, {4, 6}}}},
        {'o', {{{0, 2}, {4, 2}, {4, 6}, {0, 6}, {0, 2}}}},
        {'p', {{{0, 8}, {0, 2}, {4, 2}, {4, 6}, {0, 6}}}},
        {'q', {{{4, 8}, {4, 2}, {0, 2}, {0, 6}, {4, 6}}}},
        {'r', {{{0, 6}, {0, 2}}, {{0, 3.5f}, {1.5f, 2}, {4, 2}}}},
        {'s', {{{4, 2}, {0, 2}, {0, 4}, {4, 4}, {4, 6}, {0, 6}}}},
        {'t', {{{1.5f, 0}, {1.5f, 6}, {3.5f, 6}}, {{0, 2}, {3.5f, 2}}}},
        {'u', {{{0, 2}, {0, 6}, {4, 6}, {4, 2}}}},
        {'v', {{{0, 2}, {2, 6}, {4, 2}}}},
        {'w', {{{0, 2}, {1, 6}, {2, 3.5f}, {3, 6}, {4, 2}}}},
        {'x', {{{0, 2}, {4, 6}}, {{4, 2}, {0, 6}}}},
        {'y', {{{0, 2}, {0, 6}, {4, 6}}, {{4, 2}, {4, 8}, {0, 8}}}},
        {'z', {{{0, 2}, {4, 2}, {0, 6}, {4, 6}}}},
        {'.', {{{2, 5.9f}, {2, 6}}}},
        {',', {{{2, 5.5f}, {1.2f, 7.2f}}}},
        {':', {{{2, 2.4f}, {2, 2.5f}}, {{2, 5.9f}, {2, 6}}}},
        {'/', {{{0.5f, 6.5f}, {3.5f, -0.5f}}}},
        {'-', {{{0.5f, 4}, {3.5f, 4}}}},
        {'+', {{{0.5f, 4}, {3.5f, 4}}, {{2, 2.5f}, {2, 5.5f}}}},
        {'(', {{{3, -0.5f}, {1.5f, 1.5f}, {1.5f, 5}, {3, 7}}}},
        {')', {{{1, -0.5f}, {2.5f, 1.5f}, {2.5f, 5}, {1, 7}}}},
        {'%', {{{0.5f, 6}, {3.5f, 0}}, {{0.5f, 0.5f}, {0.6f, 0.5f}}, {{3.4f, 5.5f}, {3.5f, 5.5f}}}},
    };
    return glyphs;
}

const Glyph* Find(char c) {
    const char lower = Engine::ToAsciiLower(c);
    for (const Glyph& glyph : Glyphs()) {
        if (glyph.Character == lower) {
            return &glyph;
        }
    }
    return nullptr;
}

float StartX(std::string_view text, float x, float height, TextAlign align) {
    const float width = StrokeText::Width(text, height);
    switch (align) {
        case TextAlign::Centre:
            return x - 0.5f * width;
        case TextAlign::Right:
            return x - width;
        case TextAlign::Left:
        default:
            return x;
    }
}

// One glyph's strokes with its grid origin at `origin`, `unit` design units a grid step.
std::optional<Shape> GlyphShape(const Glyph& glyph, glm::vec2 origin, float unit, float strokeWidth) {
    std::optional<Shape> shape;
    for (const Line& line : glyph.Lines) {
        std::vector<glm::vec2> points;
        for (const glm::vec2& point : line) {
            points.push_back(origin + point * unit);
        }
        Shape stroke = Shape::Stroke(std::move(points), strokeWidth);
        shape = shape ? shape->Union(stroke) : stroke;
    }
    return shape;
}

template <typename Visit>
void ForEachGlyph(std::string_view text, glm::vec2 at, float height, TextAlign align, Visit visit) {
    const float unit = height / kGridHeight;
    const float strokeWidth = kStrokeShare * height;
    float x = StartX(text, at.x, height, align);
    // The stroke's round ends reach half its width past the grid; the text starts at its ink.
    x += 0.5f * strokeWidth;
    for (char c : text) {
        if (const Glyph* glyph = Find(c)) {
            if (std::optional<Shape> shape = GlyphShape(*glyph, {x, at.y - height}, unit, strokeWidth)) {
                visit(*shape);
            }
        }
        x += kAdvance * unit;
    }
}

}  // namespace

float StrokeText::Width(std::string_view text, float height) {
    if (text.empty()) {
        return 0.0f;
    }
    const float unit = height / kGridHeight;
    // The last glyph has no gap after it, but its strokes are as wide as the others'.
    return (kAdvance * static_cast<float>(text.size() - 1) + kGridWidth) * unit + kStrokeShare * height;
}

std::optional<Shape> StrokeText::Outline(std::string_view text, glm::vec2 at, float height, TextAlign align) {
    std::optional<Shape> outline;
    ForEachGlyph(text, at, height, align,
                 [&](const Shape& glyph) { outline = outline ? outline->Union(glyph) : glyph; });
    return outline;
}

void StrokeText::Draw(RasterCanvas& canvas, std::string_view text, glm::vec2 at, float height, const Paint& paint,
                      TextAlign align) {
    // Glyph by glyph: each fill only visits the pixels near its own strokes.
    ForEachGlyph(text, at, height, align, [&](const Shape& glyph) { canvas.Fill(glyph, paint); });
}

}  // namespace Content
