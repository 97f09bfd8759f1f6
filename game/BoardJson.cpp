/*
 * Turns live game state into JSON without changing it: BoardJson reads the play field, the pools
 * and the current terminal, OfflineJson the controller's last absence check. The ordered JSON type
 * keeps the keys in the order written here.
 */
#include "game/BoardJson.h"

#include "economy/DataCtrl.h"
#include "economy/EconomyJson.h"
#include "economy/EnumNames.h"
#include "game/MirevoCtrl.h"
#include "game/MirevoPlay.h"
#include "game/Player.h"
#include "game/ZymPool.h"

using nlohmann::ordered_json;

nlohmann::ordered_json BoardJson(MirevoPlay& board, ZymPool& pool) {
    ordered_json players = ordered_json::array();
    for (auto& handle : board.playerList) {
        Player* p = handle.Get();
        // The handle of a destroyed player yields null, so the array can be shorter than
        // playerList.
        if (p == nullptr) {
            continue;
        }
        mirevo::Vec3 pos = p->gameObject().position();
        mirevo::Vec2 vel = p->rb ? p->rb->velocity() : mirevo::Vec2{};
        // A braced list of pairs that start with a string becomes an object, while the two bare
        // numbers of a position become an array.
        players.push_back({{"playerType", ToString(p->playerType)},
                           {"position", {FloatJson(pos.x), FloatJson(pos.y)}},
                           {"velocity", {FloatJson(vel.x), FloatJson(vel.y)}},
                           {"noTouchPhoneCount", p->noTouchPhoneCount}});
    }
    const PhoneDBData* phone = DataCtrl::Instance(board.engine()).curPhoneDBdata;
    return {{"playerList", std::move(players)},
            {"bugPlayCount", board.bugPlayList.size()},
            {"bugPlayPoolCount", pool.bugPlayPool.size()},
            {"flyTextPoolCount", pool.flyTextPool.size()},
            {"curPhoneType",
             phone != nullptr ? ordered_json(ToString(phone->PHONETYPE)) : ordered_json(nullptr)}};
}

nlohmann::ordered_json OfflineJson(const MirevoCtrl& controller) {
    // lastCheckElapsed is null until a check has run, which tells "not measured" apart from an
    // absence of 0 seconds.
    return {{"offlineBeginTime", controller.offlineBeginTime},
            {"lastCheckElapsed", controller.lastOfflineChecked ? ordered_json(controller.lastOfflineElapsed)
                                                               : ordered_json(nullptr)},
            {"offlineScreenRequested", controller.offlineScreenRequested}};
}
