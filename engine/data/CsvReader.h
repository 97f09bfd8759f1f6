#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mirevo {

/// One cell of a CSV file, unquoted and unescaped.
struct CsvCell {
    std::string text;
    int line = 0;  ///< 1-based line of the file on which the cell's row starts
};

/// One record of a CSV file; a quoted cell may have carried it over several lines.
struct CsvRow {
    int line = 0;  ///< 1-based line on which the row starts
    std::vector<CsvCell> cells;
};

/// Why a CSV text was refused.
struct CsvError {
    int line = 0;
    std::string message;
};

/// Reads UTF-8 CSV the way a spreadsheet exports it: an optional byte-order mark, "," between cells,
/// quoted cells holding commas, doubled quotes and line breaks, lines ended by LF, CRLF or CR, the
/// last line with or without its end. Line breaks inside quoted cells come out as LF.
/// Strict: a quote inside an unquoted cell, text after a closing quote and an unterminated quote
/// refuse the whole text. Returns false and fills `error` then; `rows` is left empty.
/// An empty line is a row of one empty cell; the caller decides what blank rows mean.
bool ReadCsv(std::string_view text, std::vector<CsvRow>& rows, CsvError& error);

}  // namespace mirevo
