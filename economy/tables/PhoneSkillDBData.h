#pragma once

#include <string>

#include "economy/Enums.h"
#include "economy/tables/TableAsset.h"

/// One terminal skill. Fields carry the column names of the sheet.
struct PhoneSkillDBData {
    int Id = 0;  ///< also the number in the skill save key
    PhoneSkillType PHONESKILLTYPE = PhoneSkillType::MoveSpeed;
    std::string Skilldesc;  ///< format; {0} is the effect per level (as a percentage for fractions)
    int Cost = 0;           ///< skill points for the first level
    int Costadd = 0;        ///< points added to the price per level bought
    float Effectvalue = 0;  ///< per level: a fraction, extra bugs per tap, or extra boost seconds
    int Maxlevel = 0;
};

using PhoneSkillDB = TableAsset<PhoneSkillDBData>;
