#pragma once

#include <string>

#include "economy/Enums.h"
#include "economy/tables/TableAsset.h"

/// One bug kind. Fields carry the column names of the sheet.
struct BugDBData {
    int Id = 0;  ///< also the number in the bug save keys
    BugType BUGTYPE = BugType::Normal;
    std::string Basevalue;     ///< big number: gold one bug pays at level 1
    int Valueaddcount = 0;     ///< gold added to the value per level above 1
    float Valueaddmulti = 0;   ///< kept from the sheet; the value grows linearly and never reads it
    std::string Upcost;        ///< big number: gold for level 1 → 2
    float Upcostaddmulti = 0;  ///< the level-up price is multiplied by this at each level
    std::string Bugname;
    std::string Bugdesc;
};

using BugDB = TableAsset<BugDBData>;
