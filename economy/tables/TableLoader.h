#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "economy/tables/TableAsset.h"

namespace mirevo {
class Log;
}

/// Something in a table file that did not read. The table still loads; the cell takes its fallback.
struct TableProblem {
    std::string file;    ///< display name of the file
    int line = 0;        ///< 1-based line of the row; 0 for the file as a whole
    std::string column;  ///< empty for the row or file as a whole
    std::string message;

    /// "PlayerDB.csv:5: column Basespeed: "fast" is not a number"
    std::string ToString() const;
};

/// Reads a table's CSV text into `asset` and enables it. The first row names the columns, in any order;
/// blank rows are skipped. A cell that does not read (bad number, unknown enumeration member, wrong
/// cell count, missing column) takes its fallback: 0, 0.0, the empty text or the enumeration's value 0;
/// cells of unknown columns are ignored. Text that is not CSV at all leaves the table empty.
/// Every problem is written to `log` as an error and returned. `SheetName` becomes `displayName`.
/// Defined for the six table assets.
template <typename Row>
std::vector<TableProblem> LoadTable(std::string_view text, std::string_view displayName,
                                    TableAsset<Row>& asset, mirevo::Log& log);

/// Reads a whole file; false if it cannot be opened or read.
bool ReadTextFile(const std::filesystem::path& path, std::string& text);

/// LoadTable on a file's contents, named by its path. An unreadable file is a problem and an empty table.
template <typename Row>
std::vector<TableProblem> LoadTableFile(const std::filesystem::path& path, TableAsset<Row>& asset,
                                        mirevo::Log& log);
