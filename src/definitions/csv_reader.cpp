#include "definitions/csv_reader.h"

namespace Game::Model {

std::vector<std::string_view> CsvReader::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\n' && c != '\r') {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

std::size_t CsvReader::MatchQuoted(std::string_view line, std::size_t start) {
    if (start >= line.size() || line[start] != '"') {
        return 0;
    }
    // Take items greedily; remember where a closing quote could follow the content. When the greedy run
    // ends at the end of the line, the match backs off to the last item boundary that is followed by a
    // quote (that quote is then the first half of a pair).
    std::size_t close = 0;
    std::size_t i = start + 1;
    while (i < line.size()) {
        if (line[i] != '"') {
            ++i;
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
            if (i > start + 1) {
                close = i;
            }
            i += 2;
        } else {
            break;
        }
    }
    if (i < line.size() && i > start + 1) {
        close = i;  // a lone quote right after at least one item ends the cell
    }
    return close == 0 ? 0 : close + 1 - start;
}

std::size_t CsvReader::MatchPlain(std::string_view line, std::size_t start) {
    std::size_t i = start;
    while (i < line.size() && line[i] != ',' && line[i] != '\r' && line[i] != '\n') {
        ++i;
    }
    return i - start;
}

std::vector<std::string_view> CsvReader::SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ',') {
            cells.emplace_back();
            ++i;
            continue;
        }
        if (const std::size_t quoted = MatchQuoted(line, i); quoted > 0) {
            cells.push_back(line.substr(i + 1, quoted - 2));
            i += quoted;
        } else if (const std::size_t plain = MatchPlain(line, i); plain > 0) {
            cells.push_back(line.substr(i, plain));
            i += plain;
        } else {
            ++i;  // a stray CR or LF: no cell starts here
            continue;
        }
        if (i < line.size() && line[i] == ',') {
            ++i;
        }
    }
    return cells;
}

}  // namespace Game::Model
