/*
 * Pins down how ReadCsv splits text into rows and cells, using one table of accepted texts and one
 * of refused texts. An accepted text is compared by its cells and by the line on which each row
 * starts; a refused one must give an error line and message and no rows. Line numbers count lines
 * of the text, not rows, so they stay right after a quoted cell that spans several.
 */
#include "engine/data/CsvReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirevo {
namespace {

using Cells = std::vector<std::vector<std::string>>;

Cells TextsOf(const std::vector<CsvRow>& rows) {
    Cells texts;
    for (const auto& row : rows) {
        auto& line = texts.emplace_back();
        for (const auto& cell : row.cells) {
            line.push_back(cell.text);
        }
    }
    return texts;
}

std::vector<int> LinesOf(const std::vector<CsvRow>& rows) {
    std::vector<int> lines;
    for (const auto& row : rows) {
        lines.push_back(row.line);
        for (const auto& cell : row.cells) {
            EXPECT_EQ(cell.line, row.line) << "a cell carries its row's line";
        }
    }
    return lines;
}

// lines runs parallel to the outer list of cells, with one starting line per row.
struct ReadCase {
    const char* name;
    std::string text;
    Cells cells;
    std::vector<int> lines;
};

class CsvReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CsvReads, AsASpreadsheetExportsIt) {
    std::vector<CsvRow> rows;
    CsvError error;
    ASSERT_TRUE(ReadCsv(GetParam().text, rows, error)) << error.line << ": " << error.message;
    EXPECT_EQ(TextsOf(rows), GetParam().cells);
    EXPECT_EQ(LinesOf(rows), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Csv, CsvReads,
    ::testing::Values(
        ReadCase{"Empty", "", {}, {}},
        ReadCase{"LfWithFinalNewline", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        ReadCase{"NoFinalNewline", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        ReadCase{"Crlf", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        ReadCase{"LoneCr", "a\rb\r", {{"a"}, {"b"}}, {1, 2}},
        ReadCase{"ByteOrderMark", "\xEF\xBB\xBFId,Key\n1,x\n", {{"Id", "Key"}, {"1", "x"}}, {1, 2}},
        ReadCase{"EmptyCells", ",a,,\n", {{"", "a", "", ""}}, {1}},
        ReadCase{"BlankLineIsOneEmptyCell", "a\n\nb\n", {{"a"}, {""}, {"b"}}, {1, 2, 3}},
        ReadCase{
            "QuotedCommaAndQuotes", "\"x, y\",\"say \"\"hi\"\"\",\"\"\n", {{"x, y", "say \"hi\"", ""}}, {1}},
        ReadCase{"QuotedLineBreaksKeepLineNumbers",
                 "k,v\n1,\"two\r\nlines\"\n2,\"three\nmore\nlines\"\n3,end",
                 {{"k", "v"}, {"1", "two\nlines"}, {"2", "three\nmore\nlines"}, {"3", "end"}},
                 {1, 2, 4, 7}},
        ReadCase{"QuotedCellLastInText", "a,\"b\"", {{"a", "b"}}, {1}},
        ReadCase{"QuotedEmptyCellIsARow", "a\n\"\"\n", {{"a"}, {""}}, {1, 2}},
        ReadCase{"Utf8PassesThrough", "程序员,“引号”\n", {{"程序员", "“引号”"}}, {1}}),
    [](const auto& info) { return info.param.name; });

struct ErrorCase {
    const char* name;
    std::string text;
    int line;
    std::string message;
};

class CsvRefuses : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CsvRefuses, NamesTheLine) {
    // Starts with one row in place, so the emptiness check shows that a refused read clears the
    // output.
    std::vector<CsvRow> rows{CsvRow{}};
    CsvError error;
    EXPECT_FALSE(ReadCsv(GetParam().text, rows, error));
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(error.line, GetParam().line);
    EXPECT_EQ(error.message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Csv, CsvRefuses,
    ::testing::Values(
        ErrorCase{"QuoteInsideUnquotedCell", "a,b\n1,2\"3\n", 2, "quote inside an unquoted cell"},
        ErrorCase{"TextAfterClosingQuote", "a\n\"x\"y,z\n", 2, "text after the closing quote of a cell"},
        // Reported where the quote opened, however far the rest of the file ran.
        ErrorCase{"UnterminatedQuote", "a\nb\n\"never\nclosed\n", 3, "quoted cell is never closed"},
        ErrorCase{"LineCountAfterMultiLineCell", "\"1\n2\",x\n3\"\n", 3, "quote inside an unquoted cell"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace mirevo
