#pragma once

#include <memory>

#include "economy/tables/BalanceTables.h"

namespace mirevo {
class Engine;
class Scene;
}  // namespace mirevo

/// The six shipped tables, read from the assets' "tables/" folder and enabled. Every cell that does not
/// read is in the log.
std::unique_ptr<BalanceTables> LoadShippedTables(mirevo::Engine& engine);

/// Builds the game scene: its managers, their wiring and their editor values.
void BuildGameScene(mirevo::Scene& scene);
