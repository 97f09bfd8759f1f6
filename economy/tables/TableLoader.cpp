/*
 * Reads balance tables from CSV text into typed rows. LoadTableFile fetches the file and passes
 * its text to LoadTable, which matches the header against the Schema of the row type and sends
 * each cell to the ReadCell overload for its field. Bad input does not abort the load of the other
 * rows: it is logged, returned as a TableProblem, and the field keeps a fallback. Each path ends
 * in OnEnable, so dataList always reflects the outcome, even when that is an empty table.
 */
#include "economy/tables/TableLoader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <variant>

#include "economy/EnumNames.h"
#include "economy/tables/AchDBData.h"
#include "economy/tables/BugDBData.h"
#include "economy/tables/DBLanguageData.h"
#include "economy/tables/PhoneDBData.h"
#include "economy/tables/PhoneSkillDBData.h"
#include "economy/tables/PlayerDBData.h"
#include "engine/core/Log.h"
#include "engine/data/CsvReader.h"

namespace {

// A pointer to a member of Row, with one alternative per supported field type. A field of a new
// type needs an alternative here and a ReadCell that accepts it.
template <typename Row>
using Field = std::variant<int Row::*, float Row::*, std::string Row::*, PlayerType Row::*, BugType Row::*,
                           PhoneType Row::*, PhoneSkillType Row::*, AchType Row::*>;

template <typename Row>
struct Column {
    // Compared with the trimmed header cell exactly, including case.
    std::string_view name;
    Field<Row> field;
};

// Declared without a body, so loading a row type that has no specialization fails to compile.
template <typename Row>
struct Schema;

template <>
struct Schema<PlayerDBData> {
    using R = PlayerDBData;
    // The order sets the sequence in which the cells of a row are read and their problems
    // reported, not the order required in the file. The size must match the entries: too many do
    // not compile, and too few leave trailing columns with an empty name.
    static constexpr std::array<Column<R>, 11> columns = {{
        {"Id", &R::Id},
        {"PLAYERTYPE", &R::PLAYERTYPE},
        {"Unlockcost", &R::Unlockcost},
        {"Basespeed", &R::Basespeed},
        {"Speedadd", &R::Speedadd},
        {"Levelupcost", &R::Levelupcost},
        {"Levelupcostaddmulti", &R::Levelupcostaddmulti},
        {"Maxlevel", &R::Maxlevel},
        {"BUGTYPE", &R::BUGTYPE},
        {"Playername", &R::Playername},
        {"Playerdesc", &R::Playerdesc},
    }};
};

template <>
struct Schema<BugDBData> {
    using R = BugDBData;
    static constexpr std::array<Column<R>, 9> columns = {{
        {"Id", &R::Id},
        {"BUGTYPE", &R::BUGTYPE},
        {"Basevalue", &R::Basevalue},
        {"Valueaddcount", &R::Valueaddcount},
        {"Valueaddmulti", &R::Valueaddmulti},
        {"Upcost", &R::Upcost},
        {"Upcostaddmulti", &R::Upcostaddmulti},
        {"Bugname", &R::Bugname},
        {"Bugdesc", &R::Bugdesc},
    }};
};

template <>
struct Schema<PhoneDBData> {
    using R = PhoneDBData;
    static constexpr std::array<Column<R>, 7> columns = {{
        {"Id", &R::Id},
        {"PHONETYPE", &R::PHONETYPE},
        {"Phonedesc", &R::Phonedesc},
        {"Unlockcostgold", &R::Unlockcostgold},
        {"Unlockcostbug", &R::Unlockcostbug},
        {"Skillpoint", &R::Skillpoint},
        {"Phonename", &R::Phonename},
    }};
};

template <>
struct Schema<PhoneSkillDBData> {
    using R = PhoneSkillDBData;
    static constexpr std::array<Column<R>, 7> columns = {{
        {"Id", &R::Id},
        {"PHONESKILLTYPE", &R::PHONESKILLTYPE},
        {"Skilldesc", &R::Skilldesc},
        {"Cost", &R::Cost},
        {"Costadd", &R::Costadd},
        {"Effectvalue", &R::Effectvalue},
        {"Maxlevel", &R::Maxlevel},
    }};
};

template <>
struct Schema<AchDBData> {
    using R = AchDBData;
    // Targetcount is taken as text, so its number format is not checked here; AchPlayerData parses
    // it later.
    static constexpr std::array<Column<R>, 4> columns = {{
        {"Id", &R::Id},
        {"ACHTYPE", &R::ACHTYPE},
        {"Targetcount", &R::Targetcount},
        {"Achdesc", &R::Achdesc},
    }};
};

template <>
struct Schema<DBLanguageData> {
    using R = DBLanguageData;
    // All fields are strings, whose reader accepts everything, so problems in this table come from
    // its header, its row lengths or the CSV itself.
    static constexpr std::array<Column<R>, 3> columns = {{
        {"Key", &R::Key},
        {"Chinese", &R::Chinese},
        {"English", &R::English},
    }};
};

// Strips spaces and tabs at both ends, and returns an empty view for blank text. The result points
// into the caller's characters and must not outlive them.
std::string_view TrimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Succeeds only when the whole text is consumed: "12abc" stops at "a", "1.5" read as an int stops
// at the point, and both are refused. from_chars also takes no leading plus sign, and reports a
// value out of range through ec.
template <typename Number>
bool ParseNumber(std::string_view text, Number& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc{} && ptr == end;
}

// Each reader leaves the fallback in `out` and returns why when the cell does not read.
std::optional<std::string> ReadCell(std::string_view cell, std::string& out) {
    // Text is kept as it stands, spaces included, unlike the other readers, which trim first.
    out.assign(cell);
    return std::nullopt;
}

std::optional<std::string> ReadCell(std::string_view cell, int& out) {
    if (!ParseNumber(TrimSpaces(cell), out)) {
        // Needed because from_chars may already have stored a leading part: "12abc" leaves 12 in
        // out.
        out = 0;
        return Quoted(cell) + " is not a whole number";
    }
    return std::nullopt;
}

std::optional<std::string> ReadCell(std::string_view cell, float& out) {
    // from_chars accepts "inf" and "nan" for floats, so finiteness is tested separately.
    if (!ParseNumber(TrimSpaces(cell), out) || !std::isfinite(out)) {
        out = 0;
        return Quoted(cell) + " is not a number";
    }
    return std::nullopt;
}

// Supplies the type name for the enum error message; an enum without a specialization would show
// an empty name there.
template <typename Enum>
constexpr std::string_view kTypeName = "";
template <>
constexpr std::string_view kTypeName<PlayerType> = "PlayerType";
template <>
constexpr std::string_view kTypeName<BugType> = "BugType";
template <>
constexpr std::string_view kTypeName<PhoneType> = "PhoneType";
template <>
constexpr std::string_view kTypeName<PhoneSkillType> = "PhoneSkillType";
template <>
constexpr std::string_view kTypeName<AchType> = "AchType";

// Takes the enum fields; for int, float and std::string the plain overloads above are preferred.
// No fallback is assigned here, so after a failure the field holds whatever TryParseEnum left in
// it.
template <typename Enum>
std::optional<std::string> ReadCell(std::string_view cell, Enum& out) {
    if (!TryParseEnum(TrimSpaces(cell), out)) {
        return Quoted(cell) + " is neither a " + std::string(kTypeName<Enum>) + " name nor its number";
    }
    return std::nullopt;
}

// A row of nothing but separators and spaces counts as blank, as does one with no cells.
bool IsBlank(const mirevo::CsvRow& row) {
    for (const auto& cell : row.cells) {
        if (!TrimSpaces(cell.text).empty()) {
            return false;
        }
    }
    return true;
}

// Sends each problem both to the log and to the list that is returned. It keeps a reference to the
// log, which has to outlive it.
class ProblemList {
public:
    ProblemList(std::string_view file, mirevo::Log& log) : file_(file), log_(log) {}

    void Add(int line, std::string_view column, std::string message) {
        problems_.push_back({file_, line, std::string(column), std::move(message)});
        // Formats the stored entry, because message has been moved from by now.
        log_.Error(problems_.back().ToString());
    }

    // Gives the list away, so it is the last call made on the object.
    std::vector<TableProblem> Take() { return std::move(problems_); }

private:
    std::string file_;
    mirevo::Log& log_;
    std::vector<TableProblem> problems_;
};

}  // namespace

std::string TableProblem::ToString() const {
    std::string text = file;
    if (line > 0) {
        text += ":" + std::to_string(line);
    }
    text += ": ";
    if (!column.empty()) {
        text += "column " + column + ": ";
    }
    return text + message;
}

template <typename Row>
std::vector<TableProblem> LoadTable(std::string_view text, std::string_view displayName,
                                    TableAsset<Row>& asset, mirevo::Log& log) {
    constexpr auto& columns = Schema<Row>::columns;
    ProblemList problems(displayName, log);
    asset.SheetName = std::string(displayName);
    // Dropped before parsing, so that the early returns below let OnEnable create an empty table
    // instead of keeping rows from a previous load.
    asset.dataArray.reset();

    std::vector<mirevo::CsvRow> rows;
    mirevo::CsvError csvError;
    if (!mirevo::ReadCsv(text, rows, csvError)) {
        problems.Add(csvError.line, {}, csvError.message + "; the table is left empty");
        asset.OnEnable();
        return problems.Take();
    }
    if (rows.empty()) {
        problems.Add(0, {}, "no header row; the table is left empty");
        asset.OnEnable();
        return problems.Take();
    }

    // Where each column sits in the file; nullopt for a column the header lacks.
    const mirevo::CsvRow& header = rows.front();
    std::array<std::optional<size_t>, columns.size()> position{};
    // Maps schema order to file order: a header of "PLAYERTYPE,Id" gives Id position 1 and
    // PLAYERTYPE position 0. Columns may therefore stand in any order in the file.
    for (size_t cell = 0; cell < header.cells.size(); ++cell) {
        const std::string_view name = TrimSpaces(header.cells[cell].text);
        const auto known = std::find_if(columns.begin(), columns.end(),
                                        [&](const Column<Row>& column) { return column.name == name; });
        if (known == columns.end()) {
            problems.Add(header.line, name.empty() ? "(unnamed)" : name,
                         "unknown column; its cells are ignored");
            continue;
        }
        auto& slot = position[static_cast<size_t>(std::distance(columns.begin(), known))];
        // Checked before the assignment, so the first of two equal columns keeps its place.
        if (slot) {
            problems.Add(header.line, name, "column appears twice; the later one is ignored");
            continue;
        }
        slot = cell;
    }
    // A missing column is reported once here; the row loop then skips it without a further
    // message.
    for (size_t c = 0; c < columns.size(); ++c) {
        if (!position[c]) {
            problems.Add(header.line, columns[c].name, "missing column; every row takes the fallback");
        }
    }

    std::vector<Row> data;
    // Starts after the header, which exists because empty input has already returned.
    for (auto row = std::next(rows.begin()); row != rows.end(); ++row) {
        if (IsBlank(*row)) {
            continue;
        }
        // The row is still loaded. With 11 header cells and 9 in the row, fields mapped to the
        // last two positions keep their defaults; cells beyond the header have no position and are
        // ignored.
        if (row->cells.size() != header.cells.size()) {
            problems.Add(row->line, {},
                         "row has " + std::to_string(row->cells.size()) + " cells, the header has " +
                             std::to_string(header.cells.size()));
        }
        // The member initialisers of Row provide the fallback for cells that are not read. The
        // reference holds for this pass, as data grows only at the next row.
        Row& record = data.emplace_back();
        for (size_t c = 0; c < columns.size(); ++c) {
            if (!position[c] || *position[c] >= row->cells.size()) {
                continue;
            }
            const std::string& cell = row->cells[*position[c]].text;
            // The lambda is instantiated for each alternative of Field, so the type of the member
            // selects the ReadCell overload.
            std::visit(
                [&](auto member) {
                    if (auto why = ReadCell(cell, record.*member)) {
                        problems.Add(row->line, columns[c].name, std::move(*why));
                    }
                },
                columns[c].field);
        }
    }
    // Has to precede OnEnable, which copies dataArray into dataList.
    asset.dataArray = std::move(data);
    asset.OnEnable();
    return problems.Take();
}

bool ReadTextFile(const std::filesystem::path& path, std::string& text) {
    // Binary mode hands the bytes to the CSV reader without line-ending translation.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

template <typename Row>
std::vector<TableProblem> LoadTableFile(const std::filesystem::path& path, TableAsset<Row>& asset,
                                        mirevo::Log& log) {
    std::string text;
    if (!ReadTextFile(path, text)) {
        // LoadTable is not reached on this path, so the name, the empty rows and OnEnable are
        // handled here.
        ProblemList problems(path.string(), log);
        problems.Add(0, {}, "cannot be read; the table is left empty");
        asset.SheetName = path.string();
        asset.dataArray.reset();
        asset.OnEnable();
        return problems.Take();
    }
    return LoadTable(text, path.string(), asset, log);
}

// The template bodies live in this source file, so other files can link only to the row types
// instantiated here. A new table needs its Schema and a line in both groups.
template std::vector<TableProblem> LoadTable(std::string_view, std::string_view, TableAsset<PlayerDBData>&,
                                             mirevo::Log&);
template std::vector<TableProblem> LoadTable(std::string_view, std::string_view, TableAsset<BugDBData>&,
                                             mirevo::Log&);
template std::vector<TableProblem> LoadTable(std::string_view, std::string_view, TableAsset<PhoneDBData>&,
                                             mirevo::Log&);
template std::vector<TableProblem> LoadTable(std::string_view, std::string_view,
                                             TableAsset<PhoneSkillDBData>&, mirevo::Log&);
template std::vector<TableProblem> LoadTable(std::string_view, std::string_view, TableAsset<AchDBData>&,
                                             mirevo::Log&);
template std::vector<TableProblem> LoadTable(std::string_view, std::string_view, TableAsset<DBLanguageData>&,
                                             mirevo::Log&);
// LoadInto in BalanceTables.cpp links against these six.
template std::vector<TableProblem> LoadTableFile(const std::filesystem::path&, TableAsset<PlayerDBData>&,
                                                 mirevo::Log&);
template std::vector<TableProblem> LoadTableFile(const std::filesystem::path&, TableAsset<BugDBData>&,
                                                 mirevo::Log&);
template std::vector<TableProblem> LoadTableFile(const std::filesystem::path&, TableAsset<PhoneDBData>&,
                                                 mirevo::Log&);
template std::vector<TableProblem> LoadTableFile(const std::filesystem::path&, TableAsset<PhoneSkillDBData>&,
                                                 mirevo::Log&);
template std::vector<TableProblem> LoadTableFile(const std::filesystem::path&, TableAsset<AchDBData>&,
                                                 mirevo::Log&);
template std::vector<TableProblem> LoadTableFile(const std::filesystem::path&, TableAsset<DBLanguageData>&,
                                                 mirevo::Log&);
