/*
 * Walks the text once, turning each step into one shown character: an escape, a plain ASCII byte
 * or a whole UTF-8 sequence. Utf8Length decides whether bytes from 0x80 up form a sequence to copy
 * or a single byte to escape.
 */
#include "engine/core/printable_text.h"

#include <fmt/format.h>

namespace Engine {
namespace {

// The length of the well-formed UTF-8 sequence at text[at], or 0 when the bytes there are not one
// (overlong forms, surrogates and values past U+10FFFF included).
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // 0xC0 and 0xC1 could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one above 0x9F would
        // make a surrogate.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string PrintableText(std::string_view text, std::size_t maxCharacters) {
    std::string printable;
    std::size_t at = 0;
    std::size_t characters = 0;
    while (at < text.size() && (maxCharacters == 0 || characters < maxCharacters)) {
        const char c = text[at];
        const auto byte = static_cast<unsigned char>(c);
        ++characters;
        if (c == '\n') {
            printable += "\\n";
        } else if (c == '\t') {
            printable += "\\t";
        } else if (c == '\r') {
            printable += "\\r";
        } else if (byte < 0x20 || byte == 0x7f) {
            printable += fmt::format("\\x{:02x}", byte);
        } else if (byte < 0x80) {
            printable += c;
        } else if (const std::size_t length = Utf8Length(text, at); length > 0) {
            printable.append(text.substr(at, length));
            at += length;
            continue;
        } else {
            // Only one byte is consumed, so decoding resumes at the next: a cut-off E2 82 at the
            // end is shown as two escapes and counts as two characters.
            printable += fmt::format("\\x{:02x}", byte);
        }
        ++at;
    }
    // The limit cut the text short. The number is the size of the whole input: "abcdef" with a
    // limit of 3 gives "abc... (6 bytes)".
    if (at < text.size()) {
        printable += fmt::format("... ({} bytes)", text.size());
    }
    return printable;
}

}  // namespace Engine
