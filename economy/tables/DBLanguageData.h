#pragma once

#include <string>

#include "economy/tables/TableAsset.h"

/// One localised text of the game's interface.
struct DBLanguageData {
    std::string Key;
    std::string Chinese;
    std::string English;
};

using DBLanguage = TableAsset<DBLanguageData>;
