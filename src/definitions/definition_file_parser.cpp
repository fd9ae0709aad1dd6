/*
 * Holds the parts of table parsing that do not depend on the record type, so the template in the
 * header stays small. The parse first drops a byte order mark, then maps the header to columns,
 * then converts integer cells row by row. The remaining functions word the warnings and errors,
 * and pass text taken from table lines through one quoting function. No state is kept between
 * calls.
 */
#include "definitions/definition_file_parser.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdint>
#include <limits>

#include "engine/core/ascii_text.h"
#include "engine/core/printable_text.h"
#include "framework/log.h"

namespace Game::Model {
// The result follows the first appearance of each name, not cell positions: the header "A,#x,B,A"
// gives A at 3, then B at 2.
std::vector<DefinitionFileParser::Column> DefinitionFileParser::MapHeader(std::string_view headerLine) {
    std::vector<Column> columns;
    const std::vector<std::string_view> cells = CsvReader::SplitCells(headerLine);
    for (std::size_t position = 0; position < cells.size(); ++position) {
        const std::string_view trimmed = Engine::TrimAsciiSpace(cells[position]);
        if (!trimmed.empty() && trimmed.front() == '#') {
            continue;
        }
        std::string name;
        for (const char c : trimmed) {
            if (!Engine::IsAsciiSpace(c)) {
                name.push_back(c);
            }
        }
        // A repeated name overwrites the earlier position instead of adding an entry, so a field
        // is never bound to two columns.
        bool replaced = false;
        for (Column& column : columns) {
            if (column.Name == name) {
                column.Position = position;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            columns.push_back({std::move(name), position});
        }
    }
    return columns;
}

// Digits are gathered as a positive number and the sign is applied last, so "-12" builds 12 and
// then returns -12.
std::optional<int> DefinitionFileParser::ParseInteger(std::string_view cell) {
    const std::string_view text = Engine::TrimAsciiSpace(cell);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Catches both an empty cell and a lone sign, which would otherwise pass the loop untouched
    // and read as 0.
    if (i == text.size()) {
        return std::nullopt;
    }
    // Accumulate the magnitude in 64 bits and stop as soon as it leaves the 32-bit range.
    constexpr int64_t kLimit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - '0');
        // Checking after every digit keeps the 64-bit sum from overflowing, however long the cell
        // is. The limit is one above the largest int, because -2147483648 is valid.
        if (magnitude > kLimit) {
            return std::nullopt;
        }
    }
    // Only the negative side reaches 2147483648, so the same digits without a minus are refused.
    if (!negative && magnitude == kLimit) {
        return std::nullopt;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// Tables saved by spreadsheet tools may start with a UTF-8 byte order mark; it is not part of the
// first column's name.
std::string_view DefinitionFileParser::WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    return text.substr(0, kBom.size()) == kBom ? text.substr(kBom.size()) : text;
}

std::string DefinitionFileParser::Quoted(std::string_view text) {
    constexpr std::size_t kShownCharacters = 60;
    return Engine::PrintableText(text, kShownCharacters);
}

void DefinitionFileParser::WarnNotEnoughFields(std::string_view fileName, std::size_t lineNumber,
                                               std::string_view line, std::string_view column) {
    Corvane::Common::Log::Warning(
        fmt::format("Definition file {}, line {}: \"{}\" has not enough fields for column {}!", fileName,
                    lineNumber, Quoted(line), Quoted(column)));
}

void DefinitionFileParser::WarnMoreShortFields(std::string_view fileName, std::size_t count) {
    Corvane::Common::Log::Warning(fmt::format(
        "Definition file {}: {} more fields missing from short lines are not listed!", fileName, count));
}

// Returns the text instead of logging it, since a bad integer ends the parse and the caller
// receives the reason through its error string.
std::string DefinitionFileParser::BadIntegerError(std::size_t lineNumber, std::string_view column,
                                                  std::string_view cell) {
    return fmt::format("line {}, column {}: \"{}\" is not a 32-bit integer", lineNumber, Quoted(column),
                       Quoted(cell));
}

std::string DefinitionFileParser::MissingColumnsError(const std::vector<std::string_view>& missing) {
    return fmt::format("the header has no column {}", fmt::join(missing, ", "));
}

}  // namespace Game::Model
