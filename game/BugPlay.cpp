/*
 * Carries a pooled bug through one flight. Init gives it the picture and record of its kind and
 * launches it; its first contact with a boundary pays out, shows the value and hands the body to
 * MirevoPlay for removal. The bugData pointer doubles as the flight's state: set by Init, cleared
 * by the payout, and without it collisions are ignored.
 */
#include "game/BugPlay.h"

#include "economy/DataCtrl.h"
#include "economy/UConst.h"
#include "engine/physics/Collision2D.h"
#include "game/FlyText.h"
#include "game/LaunchDirection.h"
#include "game/MirevoPlay.h"
#include "game/MirevoTool.h"
#include "game/ZymPool.h"

namespace {

// The anchor sits on the side of the wall that was hit, so the text extends away from it: at the
// bottom wall the text's lower edge is at the hit point. Any other name centres the text.
mirevo::TextAnchor AnchorForWall(const std::string& wall) {
    if (wall == UConst::STR_Boundary_B) {
        return mirevo::TextAnchor::LowerCenter;
    }
    if (wall == UConst::STR_Boundary_T) {
        return mirevo::TextAnchor::UpperCenter;
    }
    if (wall == UConst::STR_Boundary_R) {
        return mirevo::TextAnchor::MiddleRight;
    }
    if (wall == UConst::STR_Boundary_L) {
        return mirevo::TextAnchor::MiddleLeft;
    }
    return mirevo::TextAnchor::MiddleCenter;
}

}  // namespace

void BugPlay::Init(BugData& bd) {
    if (auto* renderer = sr.Get()) {
        renderer->sprite = MirevoTool::Instance(engine()).GetBugIcon(bd.dbData->BUGTYPE);
    }
    // Only the address is kept, so the record must outlive the flight.
    bugData = &bd;
    gameObject().SetName(gameObject().tag());
    if (auto* body = rb.Get()) {
        body->SetVelocity(LaunchDirection(engine()) * kLaunchSpeed);
    }
}

void BugPlay::OnCollisionEnter2D(const mirevo::Collision2D& collision) {
    if (collision.gameObject == nullptr || !collision.gameObject->CompareTag(UConst::Tag_Boundary) ||
        bugData == nullptr) {
        return;
    }
    mirevo::Engine& e = engine();
    // Read once, so the number shown and the coins paid agree.
    BigNumber value = bugData->finalBugValue;
    if (FlyText* fly = ZymPool::Instance(e).GetFlyText()) {
        char buf[32];
        auto [end, ec] = value.ToChars(buf, buf + sizeof buf);
        // If the value does not fit the buffer the text stays empty, but the payout below still
        // goes ahead.
        std::string_view content = ec == std::errc() ? std::string_view(buf, end - buf) : std::string_view();
        fly->ShowTextCoin(content, gameObject().position(), AnchorForWall(collision.gameObject->name()));
    }
    DataCtrl& store = DataCtrl::Instance(e);
    store.AddCoin(value);
    store.AddDiamond(1);
    store.AddAchCount(AchType::BugCount, 1);
    // Off the board and back in the pool: the body is disabled, so it pays exactly once.
    bugData = nullptr;
    MirevoPlay::Instance(e).RemoveBug(this);
}
