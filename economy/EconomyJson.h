#pragma once

#include <nlohmann/json.hpp>

class DataCtrl;

/// The store as JSON for testers and tools: its state by the fields' own names, amounts in their text form,
/// each record with its row's Id and kind.
nlohmann::ordered_json EconomyJson(const DataCtrl& store);

/// A float as JSON with the digits it was set with (3.3, not 3.2999999523).
nlohmann::ordered_json FloatJson(float value);
