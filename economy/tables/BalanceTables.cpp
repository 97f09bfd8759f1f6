/*
 * Fills the six balance tables from one folder and gathers their problems into a single list.
 * LoadInto handles one table and only appends what went wrong, so a file that cannot be read does
 * not keep the later ones from loading.
 */
#include "economy/tables/BalanceTables.h"

#include <iterator>

namespace {

template <typename Row>
void LoadInto(const std::filesystem::path& folder, std::string_view file, TableAsset<Row>& asset,
              mirevo::Log& log, std::vector<TableProblem>& problems) {
    // The problems are moved rather than copied, as found is not used again.
    auto found = LoadTableFile(folder / file, asset, log);
    problems.insert(problems.end(), std::make_move_iterator(found.begin()),
                    std::make_move_iterator(found.end()));
}

}  // namespace

// Problems come back in the order of the calls below; an empty result means no table reported one.
std::vector<TableProblem> LoadBalanceTables(const std::filesystem::path& folder, BalanceTables& tables,
                                            mirevo::Log& log) {
    std::vector<TableProblem> problems;
    LoadInto(folder, BalanceTables::kPlayerDBFile, tables.playerDB, log, problems);
    LoadInto(folder, BalanceTables::kBugDBFile, tables.bugDB, log, problems);
    LoadInto(folder, BalanceTables::kPhoneDBFile, tables.phoneDB, log, problems);
    LoadInto(folder, BalanceTables::kPhoneSkillDBFile, tables.phoneSkillDB, log, problems);
    LoadInto(folder, BalanceTables::kAchDBFile, tables.achDB, log, problems);
    LoadInto(folder, BalanceTables::kDBLanguageFile, tables.dbLanguage, log, problems);
    return problems;
}
