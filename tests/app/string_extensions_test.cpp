/*
 * Checks the conversion of names to lower-case underscore form with a table of inputs and results,
 * and the turning of empty text into an absent value.
 */
#include "app/utils/string_extensions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using Utils::StringExtensions;

namespace {

TEST(StringExtensions, ToUnderscoreCaseSplitsAtCaseChangesAndDigits) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"HelloWorld", "hello_world"},
        {"helloWorld", "hello_world"},
        {"ABCWord", "abc_word"},  // the acronym ends before the capitalised word
        {"getHTTPResponse", "get_http_response"},
        {"HTML", "html"},
        {"Level10Up", "level_10_up"},
        {"x2Y", "x_2y"},  // digits take one capital at the end of the text
        {"PowerUp2X", "power_up_2x"},
        {"Item2", "item_2"},
        {"10Apples", "10_apples"},
        {"v2beta", "v_2beta"},
        {"MainSpriteAtlas", "main_sprite_atlas"},
        {"already_snake", "already_snake"},
        {"Two Words", "two_words"},
        {"", ""},
    };
    // getHTTPResponse splits before the first H and before the R that begins Response, while HTML
    // has no split at all. The input is printed on a failure because the loop goes on to the next
    // row.
    for (const auto& c : cases) {
        EXPECT_EQ(StringExtensions::ToUnderscoreCase(c.text), c.expected) << c.text;
    }
}

TEST(StringExtensions, AsNullIfEmptyTurnsEmptyTextIntoAbsent) {
    EXPECT_EQ(StringExtensions::AsNullIfEmpty(std::nullopt), std::nullopt);
    EXPECT_EQ(StringExtensions::AsNullIfEmpty(std::string()), std::nullopt);
    // A space is still text: nothing is trimmed before the test for empty.
    EXPECT_EQ(StringExtensions::AsNullIfEmpty(std::string(" ")), std::optional<std::string>(" "));
    EXPECT_EQ(StringExtensions::AsNullIfEmpty(std::string("text")), std::optional<std::string>("text"));
}

}  // namespace
