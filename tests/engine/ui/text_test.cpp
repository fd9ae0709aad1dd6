/*
 * Checks the way from a label's string to coloured runs and then to its size and alignment.
 * RichText::Parse() splits the string at well-formed colour tags and leaves other tags as text; a
 * Text label applies this with its own colour and measures only the characters that show. Labels
 * here use the fallback metrics unless a test sets others, so the expected sizes are simple
 * multiples of the font size.
 */
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/rich_text.h"
#include "ui_fixture.h"

using Engine::UI::RichText;
using Engine::UI::Text;
using Engine::UI::TextRun;

namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};

struct ParseCase {
    const char* text;
    std::vector<TextRun> runs;
};

// A closing tag returns to the colour around it: in the nested case c is red again after the green
// b, and d is back to the default. Hex digits may be of either case, and two more give the alpha:
// 80 is 128 of 255. Neighbouring text of one colour is joined into a single run.
TEST(RichTextTest, SplitsTextIntoColourRuns) {
    const ParseCase cases[] = {
        {"plain", {{kWhite, "plain"}}},
        {"", {}},
        {"Earn <color=#FF0000>50</color> coal", {{kWhite, "Earn "}, {kRed, "50"}, {kWhite, " coal"}}},
        {"<color=#ff0000>a<color=#00FF00>b</color>c</color>d",
         {{kRed, "a"}, {kGreen, "b"}, {kRed, "c"}, {kWhite, "d"}}},
        // Same colour on both sides of an empty span: one run.
        {"a<color=#FFFFFF></color>b", {{kWhite, "ab"}}},
        {"<color=#FF000080>half</color>", {{{1, 0, 0, 128.0f / 255.0f}, "half"}}},
        // Not well formed: shown as written.
        {"<color=#FF0000>open", {{kWhite, "<color=#FF0000>open"}}},
        {"close</color>", {{kWhite, "close</color>"}}},
        {"<color=#GG0000>x</color>", {{kWhite, "<color=#GG0000>x</color>"}}},
        {"<color=red>x</color>", {{kWhite, "<color=red>x</color>"}}},
        {"<color=#FF0000", {{kWhite, "<color=#FF0000"}}},
        {"a < b", {{kWhite, "a < b"}}},
        // Of two openings and one closing, the inner pair matches; the outer opening stays text.
        {"<color=#FF0000>x<color=#00FF00>y</color>", {{kWhite, "<color=#FF0000>x"}, {kGreen, "y"}}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RichText::Parse(c.text, kWhite), c.runs);
    }
}

// The complete pair goes, while the unfinished "<b" is ordinary text and stays.
TEST(RichTextTest, StripTagsKeepsOnlyWhatIsShown) {
    EXPECT_EQ(RichText::StripTags("Lv <color=#00FF00>12</color> <b"), "Lv 12 <b");
}

class TextTest : public UiTest {
protected:
    // The box is 100 x 20 whatever the font size, so larger text overflows it.
    Text* MakeLabel(const std::string& text, float size) {
        auto* label = AddBox(Root(), "label", 0, 0, 100, 20)->GetGameObject()->AddComponent<Text>();
        label->SetText(text);
        label->SetFontSize(size);
        return label;
    }
};

TEST_F(TextTest, RunsUseTheLabelColourOutsideTags) {
    Text* label = MakeLabel("a<color=#FF0000>b</color>", 10);
    // The colour is set after the text, and Runs() must still use it for "a"; "b" keeps the red of
    // its tag.
    label->SetColour(kGreen);
    EXPECT_EQ(label->Runs(), (std::vector<TextRun>{{kGreen, "a"}, {kRed, "b"}}));
    label->SetRichTextEnabled(false);
    EXPECT_EQ(label->Runs(), (std::vector<TextRun>{{kGreen, "a<color=#FF0000>b</color>"}}));
}

TEST_F(TextTest, WidthCountsVisibleCharactersOfTheWidestLine) {
    struct Case {
        const char* text;
        float width;
        float height;
    };
    // Fallback metrics: 0.5 em advance, 1.2 em lines; 20 px font.
    const Case cases[] = {
        {"", 0, 0},
        {"abcd", 40, 24},
        {"<color=#FF0000>ab</color>c", 30, 24},
        {"ab\nabcde\nc", 50, 72},
        // Two bytes, one character.
        {"caf\xC3\xA9", 40, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text* label = MakeLabel(c.text, 20);
        EXPECT_FLOAT_EQ(label->PreferredWidth(), c.width);
        EXPECT_FLOAT_EQ(label->PreferredHeight(), c.height);
    }
}

TEST_F(TextTest, MeasuresWithTheMetricsItIsGiven) {
    Engine::UI::FixedAdvanceMetrics wide(1.0f, 1.0f);
    Text* label = MakeLabel("abc", 10);
    label->SetFontMetrics(&wide);
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 30);
    // The metrics stay in place when the text changes: 6 characters of 1 em at 10 px are 60.
    label->SetText("abcdef");
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 60);
}

TEST_F(TextTest, AlignmentPlacesEachLineInTheRectangle) {
    // 100 x 20 rectangle; at 20 px, lines of 40 and 20 pixels, two lines of 24 make 48 high.
    Text* label = MakeLabel("abcd\nab", 10);
    std::vector<float> widths;
    label->LineWidths(widths);
    EXPECT_EQ(widths, (std::vector<float>{20, 10}));
    label->SetFontSize(20);
    label->LineWidths(widths);
    // The vector again holds just two widths, so LineWidths() replaces its contents rather than
    // adding to them.
    EXPECT_EQ(widths, (std::vector<float>{40, 20}));

    label->SetAlignment(Engine::UI::TextAnchor::UpperLeft);
    ExpectVec2Near(label->AlignmentOffset(40), {0, 0});
    label->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    // The offset runs from the rectangle's top-left, with y counted downwards. Centring 48 in 20
    // gives (20 - 48) / 2 = -14, so the block starts 14 above the top; at the bottom it is 20 - 48
    // = -28. Across, a line of 40 gets (100 - 40) / 2 = 30.
    ExpectVec2Near(label->AlignmentOffset(40), {30, -14});
    ExpectVec2Near(label->AlignmentOffset(20), {40, -14});
    label->SetAlignment(Engine::UI::TextAnchor::LowerRight);
    ExpectVec2Near(label->AlignmentOffset(20), {80, -28});
}

}  // namespace
