// Turns the text of one definition table into records: the header names the columns, every further
// line is one record. Short lines warn and keep defaults; a bad integer cell fails the whole table.
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/csv_reader.h"
#include "definitions/field_binding.h"
#include "engine/core/ascii_text.h"

namespace Game::Model {

class DefinitionFileParser {
public:
    struct Column {
        std::string Name;
        std::size_t Position = 0;  // 0-based cell index
    };

    // Each header cell is trimmed; one that then begins with "#" is a comment column (skipped, but its
    // position still counts); any other loses every white-space character ("Power Range Min" becomes
    // "PowerRangeMin"). A later column of the same name moves that name to its own position.
    static std::vector<Column> MapHeader(std::string_view headerLine);

    // Missing fields of short lines warned about one by one; the rest of a table's are counted in one
    // closing warning. A wide header over many short lines would otherwise log lines times columns
    // warnings (a few kilobytes of table, millions of lines of log).
    static constexpr std::size_t kMostShortFieldWarnings = 10;

    // A decimal integer with an optional sign and white space around it; nothing when the cell is
    // empty, malformed or outside the 32-bit range.
    static std::optional<int> ParseInteger(std::string_view cell);

    // All records of the text, in file order. Nothing, with `error` describing the fault, when the text
    // has no header line, the header lacks a column for one of the record's fields, a cell of an integer
    // column holds no integer, or no line gives a record.
    template <typename Record>
    static std::optional<std::vector<Record>> Parse(std::string_view fileName, std::string_view text,
                                                    std::string& error);

    // How a message quotes text from a table: the first 60 characters, control characters and bytes
    // that are not UTF-8 escaped, so that neither a huge cell nor binary garbage floods the log.
    static std::string Quoted(std::string_view text);

private:
    static std::string_view WithoutByteOrderMark(std::string_view text);
    static std::string MissingColumnsError(const std::vector<std::string_view>& missing);
    static void WarnNotEnoughFields(std::string_view fileName, std::size_t lineNumber, std::string_view line,
                                    std::string_view column);
    static void WarnMoreShortFields(std::string_view fileName, std::size_t count);
    static std::string BadIntegerError(std::size_t lineNumber, std::string_view column,
                                       std::string_view cell);

    // The field each column fills (compared without regard to case), or null for an unknown column.
    template <typename Record>
    static std::vector<const FieldBinding<Record>*> BindColumns(const std::vector<Column>& columns);
};

template <typename Record>
std::vector<const FieldBinding<Record>*> DefinitionFileParser::BindColumns(
    const std::vector<Column>& columns) {
    const std::span<const FieldBinding<Record>> fields = Record::Fields();
    std::vector<const FieldBinding<Record>*> bound(columns.size(), nullptr);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        for (const FieldBinding<Record>& field : fields) {
            if (Engine::EqualsIgnoringAsciiCase(field.Name, columns[c].Name)) {
                bound[c] = &field;
                break;
            }
        }
    }
    return bound;
}

template <typename Record>
std::optional<std::vector<Record>> DefinitionFileParser::Parse(std::string_view fileName,
                                                               std::string_view text, std::string& error) {
    const std::vector<std::string_view> lines = CsvReader::SplitLines(WithoutByteOrderMark(text));
    if (lines.empty()) {
        error = "the file is empty";
        return std::nullopt;
    }
    const std::vector<Column> columns = MapHeader(lines[0]);
    const std::vector<const FieldBinding<Record>*> fields = BindColumns<Record>(columns);
    // Every field needs its column: without one it would silently stay 0 in every row.
    std::vector<std::string_view> missing;
    for (const FieldBinding<Record>& field : Record::Fields()) {
        if (std::find(fields.begin(), fields.end(), &field) == fields.end()) {
            missing.push_back(field.Name);
        }
    }
    if (!missing.empty()) {
        error = MissingColumnsError(missing);
        return std::nullopt;
    }

    std::vector<Record> records;
    std::size_t shortFields = 0;
    const auto countShortFields = [&] {
        if (shortFields > kMostShortFieldWarnings) {
            WarnMoreShortFields(fileName, shortFields - kMostShortFieldWarnings);
        }
    };
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const std::vector<std::string_view> cells = CsvReader::SplitCells(lines[n]);
        Record record{};
        bool assigned = false;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (columns[c].Position >= cells.size()) {
                if (++shortFields <= kMostShortFieldWarnings) {
                    WarnNotEnoughFields(fileName, n + 1, lines[n], columns[c].Name);
                }
                continue;
            }
            const FieldBinding<Record>* field = fields[c];
            if (field == nullptr) {
                continue;
            }
            const std::string_view cell = cells[columns[c].Position];
            if (field->TextField != nullptr) {
// g++ 12 warns about this assignment for records without text fields, where it can never run.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
                record.*(field->TextField) = std::string(cell);
#pragma GCC diagnostic pop
            } else {
                const std::optional<int> value = ParseInteger(cell);
                if (!value) {
                    countShortFields();
                    error = BadIntegerError(n + 1, columns[c].Name, cell);
                    return std::nullopt;
                }
                record.*(field->IntField) = *value;
            }
            assigned = true;
        }
        // A line that fills no field (a blank line, only unknown columns) is no record.
        if (assigned) {
            records.push_back(std::move(record));
        }
    }
    countShortFields();
    if (records.empty()) {
        error = "no rows";
        return std::nullopt;
    }
    return records;
}

}  // namespace Game::Model
