// A text label: a string with optional colour tags, a colour, a font size and an alignment.
//
// Behaviour only: Runs() gives the coloured pieces a renderer draws, and PreferredWidth() and
// PreferredHeight() the size the visible characters take with the label's font metrics (the widest
// line, and the number of lines times the line height). Runs are re-parsed only when the text or
// colour changes.
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/ui/font_metrics.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rich_text.h"

namespace Engine::UI {

class Text : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    bool RichTextEnabled() const { return _richText; }
    void SetRichTextEnabled(bool enabled);
    // Not owned; null means FixedAdvanceMetrics::Default(). Must outlive the label.
    void SetFontMetrics(const IFontMetrics* metrics) { _metrics = metrics; }
    const IFontMetrics& Metrics() const;

    // Colour runs with the tags removed (one run of the whole text with rich text off).
    const std::vector<TextRun>& Runs() const;
    float PreferredWidth() const;
    float PreferredHeight() const;
    // The width of each line of visible text, top first, into out (cleared first).
    void LineWidths(std::vector<float>& out) const;
    // Where a line of lineWidth starts from the rectangle's left edge, and the text block from its
    // top edge, by the alignment; negative when the text is larger than the rectangle.
    glm::vec2 AlignmentOffset(float lineWidth) const;

private:
    std::string _text;
    float _fontSize = 14.0f;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _richText = true;
    const IFontMetrics* _metrics = nullptr;
    mutable std::vector<TextRun> _runs;
    mutable std::string _runsText;
    mutable glm::vec4 _runsColour{-1.0f};
    mutable bool _runsValid = false;
};

}  // namespace Engine::UI
