#pragma once

#include <nlohmann/json.hpp>

class MirevoPlay;
class MirevoCtrl;
class ZymPool;

/// The board as JSON: every employee body, how many bugs fly and how many idle objects the pools hold.
nlohmann::ordered_json BoardJson(MirevoPlay& board, ZymPool& pool);
/// What the game controller knows of the last absence.
nlohmann::ordered_json OfflineJson(const MirevoCtrl& controller);
