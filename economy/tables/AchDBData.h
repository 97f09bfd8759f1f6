#pragma once

#include <string>

#include "economy/Enums.h"
#include "economy/tables/TableAsset.h"

/// One achievement. Fields carry the column names of the sheet.
struct AchDBData {
    int Id = 0;  ///< also the number in the achievement save key
    AchType ACHTYPE = AchType::PhoneCount;
    std::string Targetcount;  ///< big number: the count that reaches it
    std::string Achdesc;      ///< format; {0} is the target count as big-number text
};

using AchDB = TableAsset<AchDBData>;
