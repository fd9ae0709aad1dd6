/*
 * Checks how text is broken into lines, measured, coloured and placed in a rectangle. Build()
 * turns coloured runs, font metrics, a size and a width into one list of glyphs and a list of
 * lines that point into it; the helpers turn those lines back into strings and widths to compare.
 * The later tests go through a Text label instead, whose Layout() must follow changes of text and
 * rectangle but keep its glyphs when only the colour changes.
 */
#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "font_fixture.h"
#include "support/allocation_counter.h"
#include "ui_fixture.h"

using Engine::UI::FixedAdvanceMetrics;
using Engine::UI::IFontMetrics;
using Engine::UI::Text;
using Engine::UI::TextAnchor;
using Engine::UI::TextLayout;
using Engine::UI::TextRun;

namespace {

// Marks glyphs outside any tag: ColourOf() answers with the label's own colour in place of this
// one.
constexpr glm::vec4 kLabel = TextLayout::kLabelColour;
constexpr glm::vec4 kRed{1, 0, 0, 0.5f};

// Every character 10 pixels at size 20, lines of 24 (the fallback metrics).
const FixedAdvanceMetrics& Fixed() {
    return FixedAdvanceMetrics::Default();
}

// The fallback advances, with "AV" pulled 3 pixels together.
class KernedMetrics final : public IFontMetrics {
public:
    float Advance(char32_t, float fontSize) const override { return fontSize * 0.5f; }
    float LineHeight(float fontSize) const override { return fontSize * 1.2f; }
    // Only A followed by V is tightened, not V followed by A, and by the same 3 pixels at any font
    // size.
    float Kerning(char32_t left, char32_t right, float) const override {
        return left == U'A' && right == U'V' ? -3.0f : 0.0f;
    }
};

std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const auto& line : layout.Lines()) {
        std::string text;
        // A line is a range in the shared glyph list. Spaces dropped at a break stay in the list
        // but in no range, so they don't show up here. The cast to char is enough for the ASCII
        // texts used.
        for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            text += static_cast<char>(layout.Glyphs()[static_cast<std::size_t>(g)].code);
        }
        lines.push_back(text);
    }
    return lines;
}

std::vector<float> LineWidths(const TextLayout& layout) {
    std::vector<float> widths;
    for (const auto& line : layout.Lines()) {
        widths.push_back(line.width);
    }
    return widths;
}

// At size 20 a character is 10 wide. "aaa bbb" takes 70 and fits in 75; with " ccc" it would be
// 110, so ccc moves down. "cdefgh" needs 60 where 40 is allowed: it first gets a line of its own
// and only then is cut into 4 and 2 characters.
TEST(TextLayoutTest, WrapsBetweenWordsAndSplitsWordsLongerThanTheLine) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
        std::vector<float> widths;
    };
    const Case cases[] = {
        {"aaa bbb ccc", TextLayout::kNoWrap, {"aaa bbb ccc"}, {110}},
        {"aaa bbb ccc", 75, {"aaa bbb", "ccc"}, {70, 30}},
        // Exactly as wide as the line: it fits.
        {"aaa bbb ccc", 70, {"aaa bbb", "ccc"}, {70, 30}},
        {"aaa bbb ccc", 35, {"aaa", "bbb", "ccc"}, {30, 30, 30}},
        // The spaces at a break belong to neither line.
        {"aa   bb", 40, {"aa", "bb"}, {20, 20}},
        {"abcdefghij", 35, {"abc", "def", "ghi", "j"}, {30, 30, 30, 10}},
        {"ab cdefgh", 40, {"ab", "cdef", "gh"}, {20, 40, 20}},
        {"aa bb\ncc", 45, {"aa", "bb", "cc"}, {20, 20, 20}},
        {"aa\n\nbb", TextLayout::kNoWrap, {"aa", "", "bb"}, {20, 0, 20}},
        {"ends\n", TextLayout::kNoWrap, {"ends", ""}, {40, 0}},
        // A line narrower than one character still shows each one.
        {"abc", 5, {"a", "b", "c"}, {10, 10, 10}},
        // Tabs measure as spaces; other control characters take no room.
        {"a\tb\rc", TextLayout::kNoWrap, {"a\tbc"}, {40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
        TextLayout layout;
        layout.Build({{kLabel, c.text}}, Fixed(), 20, c.width);
        EXPECT_EQ(LineTexts(layout), c.lines);
        EXPECT_EQ(LineWidths(layout), c.widths);
        // Empty lines count as well: two words with a blank line between them are 3 * 24 = 72
        // high.
        EXPECT_FLOAT_EQ(layout.Height(), 24.0f * static_cast<float>(c.lines.size()));
    }
}

// No runs give no line at all, unlike a trailing newline, which leaves an empty last line.
TEST(TextLayoutTest, EmptyTextHasNoLines) {
    TextLayout layout;
    layout.Build({}, Fixed(), 20);
    EXPECT_TRUE(layout.Lines().empty());
    EXPECT_EQ(layout.Width(), 0.0f);
    EXPECT_EQ(layout.Height(), 0.0f);
}

TEST(TextLayoutTest, PenPositionsIncludeKerningAndRestartOnEachLine) {
    const KernedMetrics kerned;
    TextLayout layout;
    layout.Build({{kLabel, "AVA VA"}}, kerned, 20, 35);
    ASSERT_EQ(LineTexts(layout), (std::vector<std::string>{"AVA", "VA"}));
    // The first V sits at 10 - 3 = 7 because of the kerning. With the space and "VA" the line
    // would be 57 wide, over the 35 allowed, so the pen starts again at 0 for the second V.
    std::vector<float> xs;
    for (const auto& glyph : layout.Glyphs()) {
        xs.push_back(glyph.x);
    }
    // A V A | space | V A: the space is laid out but in no line.
    EXPECT_EQ(xs, (std::vector<float>{0, 7, 17, 27, 0, 10}));
    EXPECT_EQ(LineWidths(layout), (std::vector<float>{27, 20}));
    // The same text unwrapped is one line whose width sums the kerned advances.
    layout.Build({{kLabel, "AVA VA"}}, kerned, 20);
    // Six advances of 10 less one kerning of 3. Building again replaces the earlier lines.
    EXPECT_FLOAT_EQ(layout.Width(), 57.0f);
}

TEST(TextLayoutTest, GlyphsKeepTheColourOfTheirRunAcrossLines) {
    TextLayout layout;
    // "cde" spans two runs and stays whole: a change of colour is no place to break. It is 30 wide
    // and just fits. The space keeps its glyph, so c has index 3 and e index 5.
    layout.Build({{kLabel, "ab "}, {kRed, "cd"}, {kLabel, "e"}}, Fixed(), 20, 30);
    ASSERT_EQ(LineTexts(layout), (std::vector<std::string>{"ab", "cde"}));
    // The label's colour is given when a glyph's colour is asked for, not to Build(). For c the
    // two alphas multiply: 0.5 * 0.5 = 0.25.
    const glm::vec4 label(0.2f, 0.4f, 0.6f, 0.5f);
    const auto& glyphs = layout.Glyphs();
    EXPECT_EQ(layout.ColourOf(glyphs[0], label), label);
    // A tag's colour, faded with the label.
    EXPECT_EQ(layout.ColourOf(glyphs[3], label), glm::vec4(1, 0, 0, 0.25f));
    EXPECT_EQ(layout.ColourOf(glyphs[5], label), label);
}

TEST(TextLayoutTest, AlignmentPlacesEachLineInTheRectangle) {
    // Lines of 40 and 20 pixels, 24 high with the baseline 19.2 below each line's top: a block of 48
    // in a 100 x 60 rectangle from the origin.
    TextLayout layout;
    layout.Build({{kLabel, "abcd\nab"}}, Fixed(), 20);
    const Engine::Rect rect(0, 0, 100, 60);
    struct Case {
        TextAnchor anchor;
        glm::vec2 first;
        glm::vec2 second;
    };
    // y grows upwards. The upper baseline is at 60 - 19.2 = 40.8 and the next one 24 lower. In the
    // middle the block's top is at 30 + 24 = 54, at the bottom at 48. Each line is centred by its
    // own width: (100 - 40) / 2 = 30 and (100 - 20) / 2 = 40.
    const Case cases[] = {
        {TextAnchor::UpperLeft, {0, 40.8f}, {0, 16.8f}},
        {TextAnchor::UpperCenter, {30, 40.8f}, {40, 16.8f}},
        {TextAnchor::UpperRight, {60, 40.8f}, {80, 16.8f}},
        {TextAnchor::MiddleLeft, {0, 34.8f}, {0, 10.8f}},
        {TextAnchor::MiddleCenter, {30, 34.8f}, {40, 10.8f}},
        {TextAnchor::MiddleRight, {60, 34.8f}, {80, 10.8f}},
        {TextAnchor::LowerLeft, {0, 28.8f}, {0, 4.8f}},
        {TextAnchor::LowerCenter, {30, 28.8f}, {40, 4.8f}},
        {TextAnchor::LowerRight, {60, 28.8f}, {80, 4.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        ExpectVec2Near(layout.LineOrigin(0, rect, c.anchor), c.first);
        ExpectVec2Near(layout.LineOrigin(1, rect, c.anchor), c.second);
    }
    // A block taller than its rectangle overflows evenly when centred.
    ExpectVec2Near(layout.LineOrigin(0, Engine::Rect(0, 0, 100, 20), TextAnchor::MiddleLeft), {0, 14.8f});
}

class TextBoundsTest : public UiTest {
protected:
    // Leaves the label's rectangle in rect so that a test can resize it; another call points rect
    // at the newer label.
    Text* MakeLabel(const std::string& text, float width, float size) {
        rect = AddBox(Root(), "label", 0, 0, width, 100);
        auto* label = rect->GetGameObject()->AddComponent<Text>();
        label->SetText(text);
        label->SetFontSize(size);
        return label;
    }
    Engine::UI::RectTransform* rect = nullptr;
};

TEST_F(TextBoundsTest, RenderedBoundsAreTheDrawnLayoutsAndMatchTheMeasuredWidth) {
    const Engine::UI::Font* font = ShippedFont();
    ASSERT_NE(font, nullptr);
    Text* label = MakeLabel("Wave To AV", 1000, 30);
    label->SetFontMetrics(font);
    float expected = 0.0f;
    const std::u32string codes = U"Wave To AV";
    // Kerning belongs to a pair, so the last character adds only its advance.
    for (std::size_t i = 0; i < codes.size(); ++i) {
        expected += font->Advance(codes[i], 30);
        if (i + 1 < codes.size()) {
            expected += font->Kerning(codes[i], codes[i + 1], 30);
        }
    }
    EXPECT_NEAR(label->PreferredWidth(), expected, 1e-3f);
    EXPECT_FLOAT_EQ(label->RenderedWidth(), label->PreferredWidth());
    EXPECT_FLOAT_EQ(label->RenderedHeight(), font->LineHeight(30));

    // Wrapped where only one word fits a line: the drawn bounds shrink to the widest word, the
    // unwrapped size stays.
    label->SetText("Wave Wave Wave");
    label->SetWrap(true);
    const float word = font->Advance(U'W', 30) + font->Kerning(U'W', U'a', 30) + font->Advance(U'a', 30) +
                       font->Kerning(U'a', U'v', 30) + font->Advance(U'v', 30) +
                       font->Kerning(U'v', U'e', 30) + font->Advance(U'e', 30);
    // One and a half words: a second "Wave" and its space don't fit beside the first, which gives
    // three lines.
    rect->SetSizeDelta({word * 1.5f, 100});
    EXPECT_EQ(label->Layout().Lines().size(), 3u);
    EXPECT_NEAR(label->RenderedWidth(), word, 1e-3f);
    EXPECT_FLOAT_EQ(label->RenderedHeight(), 3 * font->LineHeight(30));
    // The unwrapped line also holds the two spaces between the words.
    EXPECT_GT(label->PreferredWidth(), 3 * word);
    // Widening the rectangle lays the text out again.
    rect->SetSizeDelta({1000, 100});
    EXPECT_EQ(label->Layout().Lines().size(), 1u);
    EXPECT_FLOAT_EQ(label->RenderedWidth(), label->PreferredWidth());
}

TEST_F(TextBoundsTest, RecolouringKeepsTheLayoutAndDoesNotAllocate) {
    Text* label = MakeLabel("Earn <color=#FF0000>50</color> coal", 1000, 20);
    label->SetWrap(true);
    // This first call lays the text out before the counter exists, so that work is not counted.
    const TextLayout& layout = label->Layout();
    // Finding the same address after the loop shows that the glyphs were not moved to a new
    // buffer.
    const Engine::UI::LaidOutGlyph* firstGlyph = layout.Glyphs().data();
    const std::size_t glyphCount = layout.Glyphs().size();
    AllocationCounter counter;
    for (int frame = 0; frame < 5; ++frame) {
        label->SetColour({1, 1, 1, 0.2f * frame});
        label->Layout();
    }
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(label->Layout().Glyphs().data(), firstGlyph);
    EXPECT_EQ(label->Layout().Glyphs().size(), glyphCount);
    // Index 5 is the first digit, after the five characters of "Earn ". The last pass of the loop
    // set the label's alpha to 0.2 * 4 = 0.8, which multiplies the tag's alpha of 1.
    EXPECT_EQ(label->Layout().ColourOf(label->Layout().Glyphs()[5], label->Colour()),
              glm::vec4(1, 0, 0, 0.8f));
}

}  // namespace
