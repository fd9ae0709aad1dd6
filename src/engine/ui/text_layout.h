// Where each character of a label goes: lines broken at "\n" and, within a maximum width, between
// words, each character's pen position along its line, and the block's size. Labels measure with it
// and the canvas draws from the same layout, so what is measured is what is drawn.
//
// Wrapping breaks at spaces: the space at a break belongs to neither line. A word longer than the
// whole width is split between characters. Spaces never start a break of their own, so trailing
// spaces may hang past the width. A line's width is its pen position at its end (kerning included);
// the block's width is its widest line and its height the number of lines times the line height.
// Control characters other than "\n" take no room; a tab is as wide as a space.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/input/rect.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rich_text.h"

namespace Engine::UI {

struct LaidOutGlyph {
    char32_t code = 0;
    // Pen position from the line's start, in pixels.
    float x = 0.0f;
    float advance = 0.0f;
    // The run it came from, for its colour.
    int run = 0;
};

struct TextLine {
    int firstGlyph = 0;
    int glyphCount = 0;
    float width = 0.0f;
};

class TextLayout {
public:
    static constexpr float kNoWrap = std::numeric_limits<float>::infinity();
    // A run of this colour takes the label's own colour when drawn: no tag can make it.
    static constexpr glm::vec4 kLabelColour{-1.0f};

    // Lays out the runs' text (tags already removed) anew; the buffers keep their capacity.
    void Build(const std::vector<TextRun>& runs, const IFontMetrics& metrics, float fontSize,
               float maxLineWidth = kNoWrap);

    const std::vector<LaidOutGlyph>& Glyphs() const { return _glyphs; }
    const std::vector<TextLine>& Lines() const { return _lines; }
    float Width() const { return _width; }
    float Height() const { return static_cast<float>(_lines.size()) * _lineHeight; }
    float LineHeight() const { return _lineHeight; }
    // From the top of a line down to its baseline.
    float Baseline() const { return _baseline; }

    // The colour of a glyph's run; runs of kLabelColour take labelColour. A run's own alpha is
    // multiplied by labelColour's, so fading a label fades its coloured words too.
    glm::vec4 ColourOf(const LaidOutGlyph& glyph, glm::vec4 labelColour) const;

    // Where line's pen starts on its baseline when the block is aligned inside rect (y up).
    glm::vec2 LineOrigin(int line, const Engine::Rect& rect, TextAnchor alignment) const;

    // Decodes one UTF-8 sequence at text[at], advancing at; a broken byte counts as one character.
    static char32_t NextCodePoint(std::string_view text, std::size_t& at);

private:
    void Place(char32_t code, int run, const IFontMetrics& metrics, float fontSize, float maxLineWidth);
    void EndLine(int endGlyph, float width);
    void StartLine(int firstGlyph);

    std::vector<LaidOutGlyph> _glyphs;
    std::vector<TextLine> _lines;
    std::vector<glm::vec4> _runColours;
    float _width = 0.0f;
    float _lineHeight = 0.0f;
    float _baseline = 0.0f;

    // While building: the open line and the last place it may break.
    int _lineStart = 0;
    float _penX = 0.0f;
    char32_t _previous = 0;
    int _breakGlyph = -1;   // first space of the last run of spaces after a word
    int _resumeGlyph = -1;  // first glyph after those spaces
    float _breakWidth = 0.0f;
};

}  // namespace Engine::UI
