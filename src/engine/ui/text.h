// A text label: a string with optional colour tags, a colour, a font size, an alignment and an
// optional word wrap inside its rectangle.
//
// Behaviour only: Layout() places the visible characters (TextLayout) and the canvas draws them from
// there, so measured and drawn text agree. PreferredWidth() and PreferredHeight() are the size the
// text takes unwrapped (the widest line, and the number of lines times the line height);
// RenderedWidth() and RenderedHeight() the bounds of what is drawn, wrapped at the rectangle's width
// when wrapping is on (the same as the preferred size when it is off). Runs and layouts are worked
// out again only when what they depend on changes: a colour change re-lays nothing.
//
// Metrics: the ones given with SetFontMetrics, else the default font of the label's style
// (DefaultFonts), else FixedAdvanceMetrics::Default().
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"

namespace Engine::UI {

class Text : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    // The same, copied into the label's own storage: no allocation once it has held a text as long.
    void AssignText(std::string_view text);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    bool RichTextEnabled() const { return _richText; }
    void SetRichTextEnabled(bool enabled);
    // Off: lines break only at "\n". On: also between words, to fit the rectangle's width.
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }
    // Picks the default font of that style when no metrics were given.
    FontStyle GetFontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyle style) { _fontStyle = style; }
    // Not owned; null means the defaults (see above). Must outlive the label.
    void SetFontMetrics(const IFontMetrics* metrics) { _metrics = metrics; }
    const IFontMetrics& Metrics() const;
    // The font whose glyphs are drawn: Metrics() when it is a Font; null draws plain boxes.
    const Font* DrawingFont() const;

    // Colour runs with the tags removed (one run of the whole text with rich text off).
    const std::vector<TextRun>& Runs() const;
    float PreferredWidth() const;
    float PreferredHeight() const;
    float RenderedWidth() const { return Layout().Width(); }
    float RenderedHeight() const { return Layout().Height(); }
    // The drawn lines: wrapped at the rectangle's width when Wrap() is on.
    const TextLayout& Layout() const;
    // The width of each drawn line, top first, into out (cleared first).
    void LineWidths(std::vector<float>& out) const;
    // Where a line of lineWidth starts from the rectangle's left edge, and the drawn text block from
    // its top edge, by the alignment; negative when the text is larger than the rectangle.
    glm::vec2 AlignmentOffset(float lineWidth) const;

private:
    struct CachedLayout {
        TextLayout layout;
        bool valid = false;
        uint64_t textVersion = 0;
        const IFontMetrics* metrics = nullptr;
        uint64_t fontGeneration = 0;
        float fontSize = 0.0f;
        float maxWidth = 0.0f;
    };

    const std::vector<TextRun>& LayoutRuns() const;
    const TextLayout& LayoutFor(CachedLayout& cache, float maxWidth) const;

    std::string _text;
    float _fontSize = 14.0f;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _richText = true;
    bool _wrap = false;
    FontStyle _fontStyle = FontStyle::Normal;
    const IFontMetrics* _metrics = nullptr;
    // Bumped by every change of the text or of rich text: what the caches below compare.
    uint64_t _textVersion = 1;
    mutable std::vector<TextRun> _runs;
    mutable glm::vec4 _runsColour{-1.0f};
    mutable uint64_t _runsVersion = 0;
    // The runs of the layout: the label's own colour stands as TextLayout::kLabelColour, so that
    // colour changes (fades, tints) leave the layout alone.
    mutable std::vector<TextRun> _layoutRuns;
    mutable uint64_t _layoutRunsVersion = 0;
    mutable CachedLayout _unwrapped;
    mutable CachedLayout _wrapped;
};

}  // namespace Engine::UI
