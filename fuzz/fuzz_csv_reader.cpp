// Any bytes as a table's text: the lines and cells must be views inside the text, in order, and a
// line holds no line break. (An empty cell may point nowhere.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "definitions/csv_reader.h"

namespace {

bool Inside(std::string_view part, std::string_view whole) {
    return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const char* previousEnd = text.data();
    for (const std::string_view line : Game::Model::CsvReader::SplitLines(text)) {
        if (!Inside(line, text) || line.data() < previousEnd ||
            line.find_first_of("\r\n") != std::string_view::npos) {
            std::abort();
        }
        previousEnd = line.data() + line.size();
        const char* cellEnd = line.data();
        for (const std::string_view cell : Game::Model::CsvReader::SplitCells(line)) {
            if (cell.empty()) {
                continue;
            }
            if (!Inside(cell, line) || cell.data() < cellEnd || cell.find_first_of("\r\n") != std::string_view::npos) {
                std::abort();
            }
            cellEnd = cell.data() + cell.size();
        }
    }
    return 0;
}
