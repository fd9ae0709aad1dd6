#include "app/utils/string_extensions.h"

#include <regex>

#include "engine/core/ascii_text.h"

namespace Utils {
namespace {

// Alternatives in priority order: a capitalised word, lower-case letters after optional digits, digits
// with at most one capital before a new word or the end, bare digits, an acronym before a capitalised
// word, any other capitals.
const std::regex& WordPattern() {
    static const std::regex pattern(
        R"(([A-Z][a-z]+)|(\d*[a-z]+)|(\d+[A-Z]?(?=[A-Z][a-z]+|$))|(\d+)|([A-Z]+(?=[A-Z][a-z]+))|([A-Z]+))",
        std::regex::ECMAScript | std::regex::optimize);
    return pattern;
}

}  // namespace

std::string StringExtensions::ToUnderscoreCase(std::string_view s) {
    std::string result;
    using Iterator = std::regex_iterator<std::string_view::const_iterator>;
    for (Iterator it(s.begin(), s.end(), WordPattern()), end; it != end; ++it) {
        if (!result.empty()) {
            result += '_';
        }
        for (auto c = (*it)[0].first; c != (*it)[0].second; ++c) {
            result += Engine::ToAsciiLower(*c);
        }
    }
    return result;
}

std::optional<std::string> StringExtensions::AsNullIfEmpty(const std::optional<std::string>& str) {
    if (!str || str->empty()) {
        return std::nullopt;
    }
    return str;
}

}  // namespace Utils
