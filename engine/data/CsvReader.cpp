/*
 * Splits a CSV text into rows and cells in a single pass, one row per turn of the outer loop and
 * one cell per turn of the inner. The line counter moves with each line break, quoted or not, so
 * rows and errors carry true line numbers. Errors leave through Fail, which drops the rows read so
 * far.
 */
#include "engine/data/CsvReader.h"

namespace mirevo {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// Length of the line break at `at` (LF, CRLF or a lone CR), 0 if there is none.
size_t LineBreakLength(std::string_view text, size_t at) {
    // Indexes unchecked, so callers make sure `at` is inside the text.
    if (text[at] == '\n') {
        return 1;
    }
    if (text[at] == '\r') {
        // CRLF counts as a single break, so the line number rises by one.
        return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
    }
    return 0;
}

bool Fail(std::vector<CsvRow>& rows, CsvError& error, int line, std::string message) {
    rows.clear();
    error = {line, std::move(message)};
    return false;
}

}  // namespace

bool ReadCsv(std::string_view text, std::vector<CsvRow>& rows, CsvError& error) {
    rows.clear();
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    const size_t n = text.size();
    size_t i = 0;
    int line = 1;
    while (i < n) {
        CsvRow row;
        row.line = line;
        while (true) {
            std::string cell;
            // A quote opens a cell only as its first character; after a leading space it is
            // refused below.
            if (i < n && text[i] == '"') {
                // Kept for the error, as an unclosed quote is noticed only at the end of the text.
                const int openLine = line;
                ++i;
                while (true) {
                    if (i == n) {
                        return Fail(rows, error, openLine, "quoted cell is never closed");
                    }
                    if (text[i] == '"') {
                        if (i + 1 < n && text[i + 1] == '"') {
                            cell += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (const size_t lb = LineBreakLength(text, i); lb > 0) {
                        // The game shows these texts; a CR from a Windows export would be drawn.
                        cell += '\n';
                        i += lb;
                        ++line;
                        continue;
                    }
                    cell += text[i++];
                }
                if (i < n && text[i] != ',' && LineBreakLength(text, i) == 0) {
                    return Fail(rows, error, line, "text after the closing quote of a cell");
                }
            } else {
                while (i < n && text[i] != ',' && LineBreakLength(text, i) == 0) {
                    if (text[i] == '"') {
                        return Fail(rows, error, line, "quote inside an unquoted cell");
                    }
                    cell += text[i++];
                }
            }
            row.cells.push_back({std::move(cell), row.line});
            if (i == n) {
                break;
            }
            if (text[i] == ',') {
                // Goes on even at the end of the text, so "a," gives two cells, the second empty.
                ++i;
                continue;
            }
            i += LineBreakLength(text, i);
            // A break that ends the text starts no further row, since the outer loop stops there.
            ++line;
            break;
        }
        rows.push_back(std::move(row));
    }
    return true;
}

}  // namespace mirevo
