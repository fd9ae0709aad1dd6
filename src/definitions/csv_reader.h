// Splits the text of a definition table into lines and cells. Cells are views into the text, so the
// text must outlive them. Plain loops only: this is the part of loading that sees untrusted bytes.
#pragma once

#include <string_view>
#include <vector>

namespace Game::Model {

class CsvReader {
public:
    // Lines end at LF, CR or CR LF; a break at the very end of the text starts no further line.
    static std::vector<std::string_view> SplitLines(std::string_view text);

    // Scanning from the start, each cell is the first of these that matches, and may be followed by one
    // comma, consumed with it:
    //   - an empty cell, only where the next character is a comma;
    //   - a quoted cell: '"', one or more of (a character other than '"', or the pair '""'), '"'; the
    //     cell is the text between the outer quotes with each pair kept as two characters;
    //   - a plain cell: one or more characters other than comma, CR and LF.
    // A comma at the end of the line therefore yields no trailing empty cell.
    static std::vector<std::string_view> SplitCells(std::string_view line);

private:
    // Length of the quoted cell starting at `start` (quotes included), or 0 when none matches there.
    static std::size_t MatchQuoted(std::string_view line, std::size_t start);
    static std::size_t MatchPlain(std::string_view line, std::size_t start);
};

}  // namespace Game::Model
