#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "economy/tables/AchDBData.h"
#include "economy/tables/BugDBData.h"
#include "economy/tables/DBLanguageData.h"
#include "economy/tables/PhoneDBData.h"
#include "economy/tables/PhoneSkillDBData.h"
#include "economy/tables/PlayerDBData.h"
#include "economy/tables/TableLoader.h"

/// The six shipped tables, one CSV file each in the tables folder of the assets.
struct BalanceTables {
    static constexpr std::string_view kPlayerDBFile = "PlayerDB.csv";
    static constexpr std::string_view kBugDBFile = "BugDB.csv";
    static constexpr std::string_view kPhoneDBFile = "PhoneDB.csv";
    static constexpr std::string_view kPhoneSkillDBFile = "PhoneSkillDB.csv";
    static constexpr std::string_view kAchDBFile = "AchDB.csv";
    static constexpr std::string_view kDBLanguageFile = "DBLanguage.csv";

    PlayerDB playerDB;
    BugDB bugDB;
    PhoneDB phoneDB;
    PhoneSkillDB phoneSkillDB;
    AchDB achDB;
    DBLanguage dbLanguage;
};

/// Loads all six tables from `folder` (e.g. "assets/tables"); returns every problem of every file.
std::vector<TableProblem> LoadBalanceTables(const std::filesystem::path& folder, BalanceTables& tables,
                                            mirevo::Log& log);
