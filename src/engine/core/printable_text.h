// Text from files and saves, made safe to quote in a message or print on a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// `text` with line breaks and tabs as \n, \r, \t, other control characters and bytes that are not
// UTF-8 as \xNN, and valid UTF-8 characters kept. With `maxCharacters` above 0 only that many characters
// are shown, followed by "... (N bytes)" when the text is longer: a message never grows with its input.
std::string PrintableText(std::string_view text, std::size_t maxCharacters = 0);

}  // namespace Engine
