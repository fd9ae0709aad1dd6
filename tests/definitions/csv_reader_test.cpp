#include "definitions/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Game::Model::CsvReader;

namespace {

std::vector<std::string> Strings(const std::vector<std::string_view>& views) {
    return {views.begin(), views.end()};
}

}  // namespace

TEST(CsvReader, SplitsCellsByTheTableGrammar) {
    struct Case {
        const char* line;
        std::vector<std::string> cells;
    };
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {",a", {"", "a"}},  // an empty cell only before a comma
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a"}},  // a trailing comma gives no empty cell
        {"a,,", {"a", ""}},
        {",", {""}},
        {"", {}},
        {" a , b ", {" a ", " b "}},                        // cells are not trimmed
        {"\"x,y\",z", {"x,y", "z"}},                        // commas inside quotes
        {"\"say \"\"hi\"\"\",1", {"say \"\"hi\"\"", "1"}},  // doubled quotes stay two characters
        {"\"\"\"\"", {"\"\""}},
        {"a\"b,c", {"a\"b", "c"}},      // quotes inside a plain cell are ordinary characters
        {"\"\",x", {"\"\"", "x"}},      // nothing between the quotes: a plain cell of two quotes
        {"\"abc", {"\"abc"}},           // no closing quote: plain
        {"\"a\"b,c", {"a", "b", "c"}},  // a quoted cell ends at its closing quote, comma or not
        {"\"a\"\"", {"a", "\""}},       // the match backs off to the last quote it can close on
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Strings(CsvReader::SplitCells(c.line)), c.cells) << "line: " << c.line;
    }
}

TEST(CsvReader, SplitsLinesAtLfCrAndCrLf) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},  // a final break starts no further line
        {"a\rb\r", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\n\n", {"a", ""}},  // a trailing blank line is a line
        {"a\r\n\rb", {"a", "", "b"}},
        {"\n", {""}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Strings(CsvReader::SplitLines(c.text)), c.lines) << "text: " << c.text;
    }
}
