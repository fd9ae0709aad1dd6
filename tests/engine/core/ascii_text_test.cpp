// The text helpers read machine-written words: the boundaries of each character class matter more than
// the middle, and bytes beyond ASCII must pass through untouched.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/ascii_text.h"

namespace {

using namespace std::string_view_literals;

TEST(AsciiText, TrimRemovesEverySpaceKindAtBothEndsOnly) {
    struct Case {
        std::string_view Text;
        std::string_view Trimmed;
    };
    const Case cases[] = {
        {" \t\n\v\f\rPower Range\r\n", "Power Range"},
        {"x", "x"},
        {" \t ", ""},
        {"", ""},
        // A no-break space (UTF-8 C2 A0) and NUL are not ASCII spaces.
        {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},
        {"\0x"sv, "\0x"sv},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::TrimAsciiSpace(c.Text), c.Trimmed) << '"' << c.Text << '"';
    }
}

TEST(AsciiText, CaseFoldingTouchesOnlyAsciiLetters) {
    EXPECT_EQ(Engine::ToAsciiLower("Key_AZ@[`{09"), "key_az@[`{09");
    EXPECT_EQ(Engine::ToAsciiLower("\xC3\x89T\xC3\x89"), "\xC3\x89t\xC3\x89");  // ÉTÉ: the É stays

    struct Case {
        std::string_view A;
        std::string_view B;
        bool Equal;
    };
    const Case cases[] = {
        {"Content-Type", "content-type", true},
        {"INTEGER", "integer", true},
        {"", "", true},
        {"kind", "kinds", false},
        {"@", "`", false},   // the bytes just below 'A' and 'a'
        {"[", "{", false},   // and just above 'Z' and 'z'
        {"\xC3\x89", "\xC3\xA9", false},  // É and é are not folded
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::EqualsIgnoringAsciiCase(c.A, c.B), c.Equal) << c.A << " / " << c.B;
    }

    EXPECT_TRUE(Engine::StartsWithIgnoringAsciiCase("HTTPS://host", "https://"));
    EXPECT_FALSE(Engine::StartsWithIgnoringAsciiCase("http", "https://"));
    EXPECT_TRUE(Engine::StartsWithIgnoringAsciiCase("anything", ""));
}

TEST(AsciiText, HexDigitValuesAndTheirNeighbours) {
    struct Case {
        char C;
        int Value;
    };
    const Case cases[] = {
        {'0', 0}, {'9', 9}, {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15},
        {'/', -1}, {':', -1}, {'@', -1}, {'G', -1}, {'`', -1}, {'g', -1}, {' ', -1}, {'\xFF', -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::HexDigitValue(c.C), c.Value) << "'" << c.C << "'";
    }
}

}  // namespace
