#pragma once

#include <string>

#include "economy/Enums.h"
#include "economy/tables/TableAsset.h"

/// One employee kind. Fields carry the column names of the sheet.
struct PlayerDBData {
    int Id = 0;  ///< also the number in the employee save keys
    PlayerType PLAYERTYPE = PlayerType::Tap;
    std::string Unlockcost;         ///< big number: bugs to unlock the kind
    float Basespeed = 0;            ///< world units per second at level 1
    float Speedadd = 0;             ///< speed added per level above 1
    std::string Levelupcost;        ///< big number: gold for level 1 → 2
    float Levelupcostaddmulti = 0;  ///< the level-up price is multiplied by this at each level
    int Maxlevel = 0;
    BugType BUGTYPE = BugType::Normal;  ///< kind of bug knocked out of the terminal
    std::string Playername;
    std::string Playerdesc;
};

using PlayerDB = TableAsset<PlayerDBData>;
