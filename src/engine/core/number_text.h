// Numbers typed on the command line: the whole text must be the number (no sign for a size, no
// spaces, nothing after it), and a floating-point number must be finite.
#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace Engine {

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [at, failure] = std::from_chars(text.data(), end, value);
    if (text.empty() || failure != std::errc() || at != end) {
        return std::nullopt;
    }
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
    }
    return value;
}

// A whole number within [low, high].
inline std::optional<int> ParseWholeNumber(std::string_view text, int low, int high) {
    const std::optional<int> value = ParseNumber<int>(text);
    if (!value || *value < low || *value > high) {
        return std::nullopt;
    }
    return value;
}

// "WIDTHxHEIGHT", each side 1 to maxSide; width and height are set only when both are valid.
inline bool ParseSize(std::string_view text, int maxSide, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    const std::optional<int> w = ParseWholeNumber(text.substr(0, x), 1, maxSide);
    const std::optional<int> h = ParseWholeNumber(text.substr(x + 1), 1, maxSide);
    if (!w || !h) {
        return false;
    }
    width = *w;
    height = *h;
    return true;
}

}  // namespace Engine
