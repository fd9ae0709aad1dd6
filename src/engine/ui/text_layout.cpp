// Breaking a label's text into lines and placing its characters.
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cstdint>

namespace Engine::UI {

namespace {

// A hundredth of a pixel: sums of advances that land on the width exactly still fit.
constexpr float kFitTolerance = 0.01f;

bool IsSpace(char32_t code) {
    return code == U' ' || code == U'\t';
}

// Covers the C0 controls except tab, then DEL and the C1 range up to 0x9F. Place handles a newline
// before asking, so line breaks are not lost here.
bool TakesNoRoom(char32_t code) {
    return (code < 0x20 && code != U'\t') || (code >= 0x7F && code < 0xA0);
}

}  // namespace

// Reads text[at] unchecked, so at must be below text.size(). At least one byte is consumed per
// call, which is what lets Build's loop end.
char32_t TextLayout::NextCodePoint(std::string_view text, std::size_t& at) {
    auto byte = static_cast<uint8_t>(text[at++]);
    int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    // The mask strips the length bits from the lead byte. For E2 82 AC, extra is 2, so E2 & 0x0F
    // gives 2, and the two following bytes make it 0x82 and then 0x20AC.
    char32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
    for (int i = 0; i < extra && at < text.size(); ++i) {
        auto next = static_cast<uint8_t>(text[at]);
        // A byte that does not continue the sequence stays unread and starts the next character.
        if ((next & 0xC0) != 0x80) {
            break;
        }
        code = (code << 6) | (next & 0x3F);
        ++at;
    }
    return code;
}

void TextLayout::Build(const std::vector<TextRun>& runs, const IFontMetrics& metrics, float fontSize,
                       float maxLineWidth) {
    _glyphs.clear();
    _lines.clear();
    _runColours.clear();
    _width = 0.0f;
    _lineHeight = metrics.LineHeight(fontSize);
    _baseline = metrics.Baseline(fontSize);
    StartLine(0);
    bool any = false;
    for (std::size_t run = 0; run < runs.size(); ++run) {
        // Pushed for empty runs too, so that a glyph's run number indexes this list directly.
        _runColours.push_back(runs[run].colour);
        const std::string& text = runs[run].text;
        for (std::size_t at = 0; at < text.size();) {
            any = true;
            Place(NextCodePoint(text, at), static_cast<int>(run), metrics, fontSize, maxLineWidth);
        }
    }
    // Closes the line still open after the last character. Empty text therefore has no lines and
    // zero height, while a lone newline gives two empty lines.
    if (any) {
        EndLine(static_cast<int>(_glyphs.size()), _penX);
    }
}

void TextLayout::StartLine(int firstGlyph) {
    _lineStart = firstGlyph;
    _penX = 0.0f;
    // Zero means no previous character, so no kerning is applied across a line break.
    _previous = 0;
    _breakGlyph = -1;
    _resumeGlyph = -1;
    _breakWidth = 0.0f;
}

void TextLayout::EndLine(int endGlyph, float width) {
    _lines.push_back({_lineStart, endGlyph - _lineStart, width});
    _width = std::max(_width, width);
}

void TextLayout::Place(char32_t code, int run, const IFontMetrics& metrics, float fontSize,
                       float maxLineWidth) {
    const int index = static_cast<int>(_glyphs.size());
    if (code == U'\n') {
        EndLine(index, _penX);
        StartLine(index);
        return;
    }
    if (TakesNoRoom(code)) {
        return;
    }
    const char32_t measured = code == U'\t' ? U' ' : code;
    const float advance = metrics.Advance(measured, fontSize);
    float x = _penX + (_previous != 0 ? metrics.Kerning(_previous, measured, fontSize) : 0.0f);

    if (IsSpace(code)) {
        // The first space after a word is where the line may break.
        const bool afterWord = index > _lineStart && !IsSpace(_glyphs.back().code);
        // Spaces at the start of a line offer no break, and the index test also keeps back() off
        // an empty list.
        if (afterWord) {
            _breakGlyph = index;
            // Taken before the space is added, so the spaces at the break do not count towards the
            // line's width.
            _breakWidth = _penX;
            _resumeGlyph = -1;
        }
    } else {
        if (_breakGlyph >= 0 && _resumeGlyph < 0) {
            _resumeGlyph = index;
        }
        // Requiring a glyph already on the line means a character wider than the whole width still
        // gets placed.
        if (x + advance > maxLineWidth + kFitTolerance && index > _lineStart) {
            if (_resumeGlyph >= 0) {
                // Move the word begun after the last spaces to a new line.
                const int resume = _resumeGlyph;
                // With width 50, advances of 10 and no kerning, the second b of "aaa bbb" would
                // end at 60. The first b, at 40, sets the shift: line one closes with 3 glyphs and
                // width 30, the first b moves to 0, the pen to 10 and the second b to 10. When
                // resume equals index, the character being placed begins the word and is not
                // stored yet, so its own x is the shift.
                const float shift = resume < index ? _glyphs[static_cast<std::size_t>(resume)].x : x;
                const float movedEnd = resume < index ? _penX - shift : 0.0f;
                // Saved because StartLine clears it along with the pen.
                const char32_t last = _previous;
                EndLine(_breakGlyph, _breakWidth);
                StartLine(resume);
                for (std::size_t i = static_cast<std::size_t>(resume); i < _glyphs.size(); ++i) {
                    _glyphs[i].x -= shift;
                }
                x -= shift;
                if (resume < index) {
                    _penX = movedEnd;
                    _previous = last;
                }
            }
            if (x + advance > maxLineWidth + kFitTolerance && index > _lineStart) {
                // Still too long: the word alone is wider than the line, so it splits here.
                EndLine(index, _penX);
                StartLine(index);
                x = 0.0f;
            }
        }
    }
    _glyphs.push_back({code, x, advance, run});
    _penX = x + advance;
    _previous = measured;
}

glm::vec4 TextLayout::ColourOf(const LaidOutGlyph& glyph, glm::vec4 labelColour) const {
    const glm::vec4 own = _runColours[static_cast<std::size_t>(glyph.run)];
    if (own == kLabelColour) {
        return labelColour;
    }
    return {own.r, own.g, own.b, own.a * labelColour.a};
}

// Each line is aligned by its own width, but the block vertically as a whole. With a rect 100
// high, a block of 40 and a vertical fraction of 0.5, the block's top lies 30 below yMax.
glm::vec2 TextLayout::LineOrigin(int line, const Engine::Rect& rect, TextAnchor alignment) const {
    const glm::vec2 align = AlignmentFraction(alignment);
    const TextLine& l = _lines[static_cast<std::size_t>(line)];
    const float top = rect.yMax() - (rect.height - Height()) * align.y;
    return {rect.x + (rect.width - l.width) * align.x,
            top - _baseline - static_cast<float>(line) * _lineHeight};
}

}  // namespace Engine::UI
