// Text runs, layout caches and measuring.
#include "engine/ui/text.h"

#include <algorithm>
#include <utility>

#include "engine/ui/default_fonts.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

namespace {

// Empty text gives no runs in either mode, since RichText::Parse drops empty runs too.
std::vector<TextRun> ParseRuns(const std::string& text, bool richText, glm::vec4 colour) {
    if (richText) {
        return RichText::Parse(text, colour);
    }
    std::vector<TextRun> runs;
    if (!text.empty()) {
        runs.push_back({colour, text});
    }
    return runs;
}

}  // namespace

void Text::SetText(std::string text) {
    // Setting the same text again keeps the version, so callers may set it every frame without
    // causing a new layout.
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    ++_textVersion;
}

void Text::AssignText(std::string_view text) {
    if (text == _text) {
        return;
    }
    _text.assign(text.data(), text.size());
    ++_textVersion;
}

void Text::SetRichTextEnabled(bool enabled) {
    if (enabled != _richText) {
        _richText = enabled;
        ++_textVersion;
    }
}

// Looked up on each call, so a new style or default font takes effect without touching the label;
// LayoutFor() notices the difference.
const IFontMetrics& Text::Metrics() const {
    if (_metrics != nullptr) {
        return *_metrics;
    }
    if (const Font* font = DefaultFonts::Get(_fontStyle)) {
        return *font;
    }
    return FixedAdvanceMetrics::Default();
}

const Font* Text::DrawingFont() const {
    return dynamic_cast<const Font*>(&Metrics());
}

const std::vector<TextRun>& Text::Runs() const {
    // The label's colour is written into the runs, so it is part of the key here. Versions start
    // at 1 and the caches at 0, so the first call parses.
    if (_runsVersion != _textVersion || _runsColour != Colour()) {
        _runs = ParseRuns(_text, _richText, Colour());
        _runsColour = Colour();
        _runsVersion = _textVersion;
    }
    return _runs;
}

const std::vector<TextRun>& Text::LayoutRuns() const {
    // No colour check is needed: the label's colour is replaced by a fixed placeholder, and tag
    // colours change only with the text.
    if (_layoutRunsVersion != _textVersion) {
        _layoutRuns = ParseRuns(_text, _richText, TextLayout::kLabelColour);
        _layoutRunsVersion = _textVersion;
    }
    return _layoutRuns;
}

const TextLayout& Text::LayoutFor(CachedLayout& cache, float maxWidth) const {
    const IFontMetrics& metrics = Metrics();
    const uint64_t generation = DefaultFonts::Generation();
    // Font size, style and metrics have setters that invalidate nothing, so every input is
    // compared here. A new input to Build() must join this key. The generation forces a rebuild
    // even if the metrics' address is unchanged.
    if (!cache.valid || cache.textVersion != _textVersion || cache.metrics != &metrics ||
        cache.fontGeneration != generation || cache.fontSize != _fontSize || cache.maxWidth != maxWidth) {
        cache.layout.Build(LayoutRuns(), metrics, _fontSize, maxWidth);
        cache.valid = true;
        cache.textVersion = _textVersion;
        cache.metrics = &metrics;
        cache.fontGeneration = generation;
        cache.fontSize = _fontSize;
        cache.maxWidth = maxWidth;
    }
    return cache.layout;
}

const TextLayout& Text::Layout() const {
    if (!_wrap) {
        return LayoutFor(_unwrapped, TextLayout::kNoWrap);
    }
    const RectTransform* rect = Rect();
    // Without a rectangle there is no width to wrap at. A negative size, possible with stretched
    // anchors, counts as 0.
    const float width = rect == nullptr ? TextLayout::kNoWrap : std::max(rect->Size().x, 0.0f);
    return LayoutFor(_wrapped, width);
}

void Text::LineWidths(std::vector<float>& out) const {
    out.clear();
    for (const TextLine& line : Layout().Lines()) {
        out.push_back(line.width);
    }
}

float Text::PreferredWidth() const {
    // Uses its own cache, so measuring a wrapped label doesn't throw away its drawn layout.
    return LayoutFor(_unwrapped, TextLayout::kNoWrap).Width();
}

float Text::PreferredHeight() const {
    return LayoutFor(_unwrapped, TextLayout::kNoWrap).Height();
}

glm::vec2 Text::AlignmentOffset(float lineWidth) const {
    const RectTransform* rect = Rect();
    glm::vec2 size = rect == nullptr ? glm::vec2(0.0f) : rect->Size();
    glm::vec2 align = AlignmentFraction(_alignment);
    return {(size.x - lineWidth) * align.x, (size.y - RenderedHeight()) * align.y};
}

}  // namespace Engine::UI
