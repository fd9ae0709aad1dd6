// The rich-text colour tag of interface texts: "<color=#RRGGBB>...</color>" (or #RRGGBBAA).
//
// Parse() splits a text into runs of one colour each, the tags removed. Tags nest: a closing tag
// goes back to the colour outside. A tag that is not well formed (a bad colour, or an opening tag
// without its closing one, or the reverse) is kept as visible text, so a typo shows up on screen
// instead of swallowing the rest of the line.
#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI {

struct TextRun {
    glm::vec4 colour{1.0f};
    std::string text;

    bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    RichText() = delete;

    // Adjacent runs of the same colour are merged; empty runs are dropped.
    static std::vector<TextRun> Parse(std::string_view text, glm::vec4 baseColour);
    // The visible characters only.
    static std::string StripTags(std::string_view text);
    // "#RRGGBB" or "#RRGGBBAA"; false (colour untouched) for anything else.
    static bool ParseHexColour(std::string_view hex, glm::vec4& colour);
};

}  // namespace Engine::UI
