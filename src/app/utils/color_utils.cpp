/*
 * Turns colours into rich-text tags and reads colours back from text. Text is looked up in a table
 * of names or parsed as hex digits; both routes meet in one packed 32-bit value, which FromRgba
 * unpacks into float channels. Text that fits neither route ends as white, so callers get no error
 * signal.
 */
#include "app/utils/color_utils.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/core/ascii_text.h"
#include "engine/core/rounding.h"

namespace Utils {
namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgba;
};

// Packed as red, green, blue, alpha from the highest byte down, the order FromRgba shifts out:
// orange 0xffa500ff gives 255, 165, 0 and full alpha.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"red", 0xff0000ff},       {"cyan", 0x00ffffff},    {"blue", 0x0000ffff},   {"darkblue", 0x0000a0ff},
    {"lightblue", 0xadd8e6ff}, {"purple", 0x800080ff},  {"yellow", 0xffff00ff}, {"lime", 0x00ff00ff},
    {"fuchsia", 0xff00ffff},   {"white", 0xffffffff},   {"silver", 0xc0c0c0ff}, {"grey", 0x808080ff},
    {"black", 0x000000ff},     {"orange", 0xffa500ff},  {"brown", 0xa52a2aff},  {"maroon", 0x800000ff},
    {"green", 0x008000ff},     {"olive", 0x808000ff},   {"navy", 0x000080ff},   {"teal", 0x008080ff},
    {"aqua", 0x00ffffff},      {"magenta", 0xff00ffff},
}};

Engine::Color FromRgba(uint32_t rgba) {
    const auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xff) / 255.0f; };
    return Engine::Color(channel(24), channel(16), channel(8), channel(0));
}

// The digits after "#": 3 or 4 give one digit per channel (doubled), 6 or 8 two; alpha defaults to opaque.
std::optional<uint32_t> ParseHexDigits(std::string_view digits) {
    // Five or seven digits also land on 2 here; the length check just below rejects them before
    // any digit is read.
    const size_t perChannel = digits.size() == 3 || digits.size() == 4 ? 1 : 2;
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    uint32_t rgba = 0;
    for (size_t channel = 0; channel < 4; ++channel) {
        int value = 0xff;
        const size_t at = channel * perChannel;
        if (at < digits.size()) {
            const int high = Engine::HexDigitValue(digits[at]);
            // A single digit serves as both halves: "f80" reads as ff, 88, 00, and the missing
            // fourth channel keeps 0xff.
            const int low = perChannel == 1 ? high : Engine::HexDigitValue(digits[at + 1]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            value = high * 16 + low;
        }
        rgba = (rgba << 8) | static_cast<uint32_t>(value);
    }
    return rgba;
}

int ToByte(float channel) {
    // std::clamp passes NaN through, since every comparison with it is false, so it must be caught
    // before the conversion to int.
    if (std::isnan(channel)) {
        return 0;
    }
    return Engine::RoundToInt(std::clamp(channel, 0.0f, 1.0f) * 255.0f);
}

}  // namespace

std::string ColorUtils::ToTag(Engine::Color color) {
    return fmt::format("<color=#{:02X}{:02X}{:02X}>", ToByte(color.r), ToByte(color.g), ToByte(color.b));
}

Engine::Color ColorUtils::FromHexStringOrWhite(std::string_view hexString) {
    if (hexString.empty()) {
        return Engine::Color::White();
    }
    if (hexString.front() != '#') {
        // Text without "#" that matches no name falls through to the hex parser, so "ff8000" works
        // too.
        for (const NamedColor& named : kNamedColors) {
            if (Engine::EqualsIgnoringAsciiCase(named.name, hexString)) {
                return FromRgba(named.rgba);
            }
        }
    } else {
        hexString.remove_prefix(1);
    }
    const std::optional<uint32_t> rgba = ParseHexDigits(hexString);
    return rgba ? FromRgba(*rgba) : Engine::Color::White();
}

Engine::Color ColorUtils::FromColorAndAlpha(Engine::Color color, float alpha) {
    return Engine::Color(color.r, color.g, color.b, alpha);
}

}  // namespace Utils
