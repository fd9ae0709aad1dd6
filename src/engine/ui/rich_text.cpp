// Parsing colour tags into runs.
#include "engine/ui/rich_text.h"

#include <cstddef>

#include "engine/core/ascii_text.h"

namespace Engine::UI {

namespace {

// A tag starts with exactly this text, so "<Color=" or a space before the equals sign leaves the
// text as ordinary characters.
constexpr std::string_view kOpenPrefix = "<color=";
constexpr std::string_view kClose = "</color>";

// Positions are offsets into the text given to FindTags, so Parse can cut the text between tags
// without searching again.
struct Tag {
    std::size_t begin = 0;
    std::size_t end = 0;  // one past '>'
    bool opening = false;
    glm::vec4 colour{1.0f};
    bool matched = false;
};

// Every well-formed tag in text, in order; pairs are marked matched.
std::vector<Tag> FindTags(std::string_view text) {
    std::vector<Tag> tags;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        std::string_view rest = text.substr(at);
        if (rest.starts_with(kClose)) {
            tags.push_back({at, at + kClose.size(), false});
        } else if (rest.starts_with(kOpenPrefix)) {
            std::size_t close = rest.find('>');
            glm::vec4 colour;
            // For "<color=#FF0000>" the '>' is at 14 and the prefix is 7 long, so "#FF0000" is
            // parsed and the tag ends 15 past its start.
            if (close != std::string_view::npos &&
                RichText::ParseHexColour(rest.substr(kOpenPrefix.size(), close - kOpenPrefix.size()),
                                         colour)) {
                tags.push_back({at, at + close + 1, true, colour});
            }
        }
    }
    // A stack of unpaired openings: a closing tag takes the latest one. With two openings and one
    // closing, the inner opening is matched and the outer one stays visible.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (tags[i].opening) {
            open.push_back(i);
        } else if (!open.empty()) {
            tags[open.back()].matched = true;
            tags[i].matched = true;
            open.pop_back();
        }
    }
    return tags;
}

void Append(std::vector<TextRun>& runs, glm::vec4 colour, std::string_view text) {
    if (text.empty()) {
        return;
    }
    // Merging here keeps neighbouring runs different in colour, even where a tag repeats the
    // colour around it.
    if (!runs.empty() && runs.back().colour == colour) {
        runs.back().text.append(text);
    } else {
        runs.push_back({colour, std::string(text)});
    }
}

}  // namespace

bool RichText::ParseHexColour(std::string_view hex, glm::vec4& colour) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) {
        return false;
    }
    // Alpha starts at 1 for the six-digit form. Digits go into this local array first, so a bad
    // digit late in the string leaves colour untouched.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        int high = HexDigitValue(hex[1 + i * 2]);
        int low = HexDigitValue(hex[2 + i * 2]);
        if (high < 0 || low < 0) {
            return false;
        }
        // "#80FF00" gives 128/255, 255/255 and 0/255, about (0.5, 1, 0).
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    colour = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::vector<TextRun> RichText::Parse(std::string_view text, glm::vec4 baseColour) {
    std::vector<TextRun> runs;
    // The base colour stays at the bottom: only matched tags push or pop, and each matched closing
    // follows its opening, so back() is valid throughout.
    std::vector<glm::vec4> colours{baseColour};
    std::size_t at = 0;
    for (const Tag& tag : FindTags(text)) {
        if (!tag.matched) {
            // at is not advanced, so the next Append includes the tag's own characters.
            continue;  // stays in the text
        }
        Append(runs, colours.back(), text.substr(at, tag.begin - at));
        if (tag.opening) {
            colours.push_back(tag.colour);
        } else {
            colours.pop_back();
        }
        at = tag.end;
    }
    Append(runs, colours.back(), text.substr(at));
    return runs;
}

std::string RichText::StripTags(std::string_view text) {
    std::string visible;
    // The colour passed is irrelevant, since only the text of the runs is kept.
    for (const TextRun& run : Parse(text, glm::vec4(1.0f))) {
        visible += run.text;
    }
    return visible;
}

}  // namespace Engine::UI
