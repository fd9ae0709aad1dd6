// Text helpers: identifiers to snake case, empty texts to absent ones.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Utils {

class StringExtensions {
public:
    // Splits `s` into words at case changes and digit runs and joins them lower-cased with "_":
    // "HelloWorld" -> "hello_world", "ABCWord" -> "abc_word", "Level10Up" -> "level_10_up",
    // "x2Y" -> "x_2y". Characters that belong to no word (spaces, punctuation, non-ASCII) are dropped.
    static std::string ToUnderscoreCase(std::string_view s);

    // Absent for an absent or empty text, else the text.
    static std::optional<std::string> AsNullIfEmpty(const std::optional<std::string>& str);
};

}  // namespace Utils
