// Text runs and measuring.
#include "engine/ui/text.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/ui/rect_transform.h"

namespace Engine::UI {

namespace {

// Decodes one UTF-8 sequence at text[at], advancing at; a broken byte counts as one character.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    auto byte = static_cast<uint8_t>(text[at++]);
    int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    char32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
    for (int i = 0; i < extra && at < text.size(); ++i) {
        auto next = static_cast<uint8_t>(text[at]);
        if ((next & 0xC0) != 0x80) {
            break;
        }
        code = (code << 6) | (next & 0x3F);
        ++at;
    }
    return code;
}

}  // namespace

void Text::SetText(std::string text) {
    _text = std::move(text);
    _runsValid = false;
}

void Text::SetRichTextEnabled(bool enabled) {
    _richText = enabled;
    _runsValid = false;
}

const IFontMetrics& Text::Metrics() const {
    return _metrics != nullptr ? *_metrics : FixedAdvanceMetrics::Default();
}

const std::vector<TextRun>& Text::Runs() const {
    if (!_runsValid || _runsColour != Colour()) {
        if (_richText) {
            _runs = RichText::Parse(_text, Colour());
        } else {
            _runs.clear();
            if (!_text.empty()) {
                _runs.push_back({Colour(), _text});
            }
        }
        _runsColour = Colour();
        _runsValid = true;
    }
    return _runs;
}

void Text::LineWidths(std::vector<float>& out) const {
    out.clear();
    if (_text.empty()) {
        return;
    }
    const IFontMetrics& metrics = Metrics();
    float line = 0.0f;
    for (const TextRun& run : Runs()) {
        for (std::size_t at = 0; at < run.text.size();) {
            char32_t code = NextCodePoint(run.text, at);
            if (code == U'\n') {
                out.push_back(line);
                line = 0.0f;
            } else {
                line += metrics.Advance(code, _fontSize);
            }
        }
    }
    out.push_back(line);
}

float Text::PreferredWidth() const {
    // Measuring is not per frame: layouts ask when a text changes.
    std::vector<float> widths;
    LineWidths(widths);
    return widths.empty() ? 0.0f : *std::max_element(widths.begin(), widths.end());
}

glm::vec2 Text::AlignmentOffset(float lineWidth) const {
    const RectTransform* rect = Rect();
    glm::vec2 size = rect == nullptr ? glm::vec2(0.0f) : rect->Size();
    glm::vec2 align = AlignmentFraction(_alignment);
    return {(size.x - lineWidth) * align.x, (size.y - PreferredHeight()) * align.y};
}

float Text::PreferredHeight() const {
    if (_text.empty()) {
        return 0.0f;
    }
    int lines = 1;
    for (const TextRun& run : Runs()) {
        lines += static_cast<int>(std::count(run.text.begin(), run.text.end(), '\n'));
    }
    return static_cast<float>(lines) * Metrics().LineHeight(_fontSize);
}

}  // namespace Engine::UI
