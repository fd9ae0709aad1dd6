/*
 * Table-driven checks of the colour helpers: writing a rich-text tag, reading hex codes and names,
 * the white fallback, and replacing alpha. The checks are non-fatal and print the row's text, so
 * one run reports every failing row.
 */
#include "app/utils/color_utils.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using Engine::Color;
using Utils::ColorUtils;

namespace {

// Channel value for a byte, so expected colours can be written with the same digits as the hex
// text.
constexpr float Byte(int value) {
    return static_cast<float>(value) / 255.0f;
}

// Covers scaling to bytes (0.2 * 255 = 51 = 0x33) and out-of-range channels: 2 is written as FF,
// and both -1 and NaN as 00.
TEST(ColorUtils, ToTagWritesUpperCaseRgbOfTheClampedChannels) {
    const struct {
        Color color;
        const char* expected;
    } cases[] = {
        {Color(1.0f, 0.0f, 0.0f), "<color=#FF0000>"},
        {Color(0.2f, 0.4f, 0.6f, 0.0f), "<color=#336699>"},  // alpha is not part of the tag
        {Color(Byte(171), Byte(205), Byte(239)), "<color=#ABCDEF>"},
        {Color(2.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()), "<color=#FF0000>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorUtils::ToTag(c.color), c.expected) << c.expected;
    }
}

// In the short forms each digit is doubled, so #F008 reads as FF 00 00 88. Without alpha digits
// the colour is opaque, and case does not matter for digits or names.
TEST(ColorUtils, FromHexStringOrWhiteReadsHexAndNames) {
    const Color red(1.0f, 0.0f, 0.0f, 1.0f);
    const struct {
        const char* text;
        Color expected;
    } cases[] = {
        {"#FF0000", red},
        {"ff0000", red},  // the "#" may be left out
        {"#f00", red},
        {"#F008", Color(1.0f, 0.0f, 0.0f, Byte(0x88))},
        {"#11223344", Color(Byte(0x11), Byte(0x22), Byte(0x33), Byte(0x44))},
        {"#aBcDeF", Color(Byte(0xab), Byte(0xcd), Byte(0xef), 1.0f)},
        {"red", red},
        {"RED", red},
        {"darkblue", Color(0.0f, 0.0f, Byte(0xa0), 1.0f)},
        {"lightblue", Color(Byte(0xad), Byte(0xd8), Byte(0xe6), 1.0f)},
        {"orange", Color(1.0f, Byte(0xa5), 0.0f, 1.0f)},
        {"grey", Color(Byte(0x80), Byte(0x80), Byte(0x80), 1.0f)},
        {"black", Color(0.0f, 0.0f, 0.0f, 1.0f)},
        {"magenta", Color(1.0f, 0.0f, 1.0f, 1.0f)},
        {"aqua", Color(0.0f, 1.0f, 1.0f, 1.0f)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorUtils::FromHexStringOrWhite(c.text), c.expected) << c.text;
    }
}

// Rejected here are digit counts such as 5 and 7, characters that are not hex, unknown names, a
// name after "#", and spaces at either end, which are not trimmed.
TEST(ColorUtils, FromHexStringOrWhiteFallsBackToWhite) {
    const char* cases[] = {"",           "#",    "#12345",   "#1234567", "#GGGGGG",
                           "notacolour", "#red", " #ff0000", "ff0000 "};
    for (const char* text : cases) {
        // The quotes in the message make leading and trailing spaces visible.
        EXPECT_EQ(ColorUtils::FromHexStringOrWhite(text), Color::White()) << '"' << text << '"';
    }
}

TEST(ColorUtils, FromColorAndAlphaReplacesOnlyTheAlpha) {
    EXPECT_EQ(ColorUtils::FromColorAndAlpha(Color(0.1f, 0.2f, 0.3f, 0.4f), 0.75f),
              Color(0.1f, 0.2f, 0.3f, 0.75f));
}

}  // namespace
