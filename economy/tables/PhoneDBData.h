#pragma once

#include <string>

#include "economy/Enums.h"
#include "economy/tables/TableAsset.h"

/// One terminal. Fields carry the column names of the sheet.
struct PhoneDBData {
    int Id = 0;  ///< 1 for the first terminal; the next terminal is Id + 1
    PhoneType PHONETYPE = PhoneType::Phone1;
    std::string Phonedesc;
    std::string Unlockcostgold;  ///< big number: gold to hold before leaving for the next terminal
    std::string Unlockcostbug;   ///< big number: bugs to hold before leaving for the next terminal
    int Skillpoint = 0;          ///< skill points granted on leaving this terminal
    std::string Phonename;
};

using PhoneDB = TableAsset<PhoneDBData>;
