/*
 * Lays out the play field and keeps the lists of bodies on it. InitNodePos converts the screen's
 * corner markers to world points and derives the walls, the terminal's place and the players'
 * start from them, so it has to run before anything is placed. Bugs are borrowed from ZymPool and
 * returned to it, while players are created and destroyed. Each listed bug knows its own index,
 * and every change to bugPlayList has to keep that index true.
 */
#include "game/MirevoPlay.h"

#include "economy/DataCtrl.h"
#include "engine/render/Camera.h"
#include "game/BugPlay.h"
#include "game/MirevoTool.h"
#include "game/PhonePlay.h"
#include "game/Player.h"
#include "game/ZymPool.h"
#include "services/Util.h"

namespace {

// A missing marker counts as the origin, and without a camera the screen position passes through
// unconverted. z is flattened to 0, the plane of the board.
mirevo::Vec3 ScreenToWorld(mirevo::Engine& engine, const mirevo::SceneObject* marker) {
    mirevo::Vec3 screen = marker != nullptr ? marker->position() : mirevo::Vec3{};
    mirevo::Camera* camera = mirevo::Camera::main(engine);
    mirevo::Vec3 world = camera != nullptr ? camera->ScreenToWorldPoint(screen) : screen;
    world.z = 0;
    return world;
}

void PlaceAt(mirevo::SceneObject* marker, mirevo::Vec3 world) {
    if (marker != nullptr) {
        marker->SetPosition(world);
    }
}

mirevo::Vec3 PositionOf(const mirevo::SceneObject* obj) {
    return obj != nullptr ? obj->position() : mirevo::Vec3{};
}

}  // namespace

void MirevoPlay::InitGamePlay() {
    // The markers are read when the delayed call runs, not while the controller is still in Start.
    Invoke("InitNodePos", 0.01f, [this] { InitNodePos(); });
}

void MirevoPlay::InitNodePos() {
    mirevo::Engine& e = engine();
    PlaceAt(boardTL.Get(), ScreenToWorld(e, screenTL.Get()));
    PlaceAt(boardTR.Get(), ScreenToWorld(e, screenTR.Get()));
    PlaceAt(boardBL.Get(), ScreenToWorld(e, screenBL.Get()));
    PlaceAt(boardBR.Get(), ScreenToWorld(e, screenBR.Get()));
    // Read back from the board markers, so a marker that is missing counts as the origin in all
    // the sums below.
    mirevo::Vec3 tl = PositionOf(boardTL.Get());
    mirevo::Vec3 tr = PositionOf(boardTR.Get());
    mirevo::Vec3 bl = PositionOf(boardBL.Get());
    mirevo::Vec3 br = PositionOf(boardBR.Get());

    // With corners at (-3, -5) and (3, 5) the width is 6, the height 10, midY 0, and players start
    // at (-1.8, -3), a fifth of the way in from the bottom left.
    width = br.x - bl.x;
    height = tl.y - bl.y;
    float midY = (tl.y + bl.y) * 0.5f;
    phonePos = {0, midY, 0};
    // The terminal picture stands where the terminal does.
    if (auto* picture = phoneSP.Get()) {
        picture->gameObject().SetPosition(phonePos);
    }
    createPlayerPos = {bl.x + width * 0.2f, bl.y + height * 0.2f, 0};

    PlaceWall(screenColliderLeft.Get(), {tl.x, midY, 0}, {colliderWH, height});
    PlaceWall(screenColliderRight.Get(), {tr.x, midY, 0}, {colliderWH, height});
    // The top and bottom walls are centred on x 0, so they meet the side walls only if the corners
    // lie evenly about x 0.
    PlaceWall(screenColliderTop.Get(), {0, tl.y, 0}, {width, colliderWH});
    PlaceWall(screenColliderBottom.Get(), {0, bl.y, 0}, {width, colliderWH});

    // Both place their objects at points computed above, so they come last.
    InitGamePlayer();
    InitPhone();
}

void MirevoPlay::PlaceWall(mirevo::BoxCollider2D* wall, mirevo::Vec3 pos, mirevo::Vec2 size) {
    if (wall == nullptr) {
        return;
    }
    wall->gameObject().SetPosition(pos);
    wall->SetSize(size);
}

void MirevoPlay::InitGamePlayer() {
    DataCtrl& store = DataCtrl::Instance(engine());
    for (auto& record : store.playerDataList) {
        // Tap records get no body even when open; bugs from taps come from CreateTapBug.
        if (record->isOpen && record->dbData->PLAYERTYPE != PlayerType::Tap) {
            CreatePlayer(*record);
        }
    }
}

// Falls back to Phone1 when the data has no current row. If the tool has no such terminal,
// curPhonePlay ends up empty and PhoneAni does nothing.
void MirevoPlay::InitPhone() {
    const PhoneDBData* row = DataCtrl::Instance(engine()).curPhoneDBdata;
    PhoneType type = row != nullptr ? row->PHONETYPE : PhoneType::Phone1;
    PhonePlay* phone = MirevoTool::Instance(engine()).GetPhonePlay(type);
    curPhonePlay = phone;
    if (phone != nullptr) {
        phone->gameObject().SetPosition(phonePos);
        phone->gameObject().SetActive(true);
    }
}

void MirevoPlay::CreatePlayer(PlayerData& playerData) {
    Player* player = Util::CreateItem<Player>(engine(), playerPrefab, playerRoot.Get());
    if (player == nullptr) {
        return;
    }
    player->gameObject().SetPosition(createPlayerPos);
    player->gameObject().SetLocalScale({kPlayerScale, kPlayerScale, kPlayerScale});
    player->Init(playerData);
    playerList.emplace_back(player);
}

void MirevoPlay::CreateBug(BugType bt, mirevo::Vec3 pos) {
    BugData* record = DataCtrl::Instance(engine()).GetBugData(bt);
    if (record == nullptr) {
        engine().log().Error("no bug kind " + std::to_string(static_cast<int>(bt)) + " in the table");
        return;
    }
    // The kind is unlocked before a body is fetched, so it counts as unlocked even if the pool has
    // none to give.
    record->UnLock();
    BugPlay* bug = ZymPool::Instance(engine()).GetBugPlay();
    if (bug == nullptr) {
        return;
    }
    bug->gameObject().SetLocalScale({kBugScale, kBugScale, kBugScale});
    bug->gameObject().SetPosition(pos);
    bug->Init(*record);
    // The size before the append is the slot the bug is about to take; RemoveBug relies on this
    // index.
    bug->boardIndex = bugPlayList.size();
    bugPlayList.emplace_back(bug);
}

void MirevoPlay::CreateTapBug() {
    DataCtrl& store = DataCtrl::Instance(engine());
    mirevo::Vec3 at = PhonePicturePosition();
    for (int i = 0; i < store.clickBugCount; ++i) {
        CreateBug(BugType::Normal, at);
    }
    PhoneAni();
    // One tap adds one click, however many bugs it released.
    store.AddAchCount(AchType::ClickCount, 1);
}

// Removal takes constant time by moving the last bug into the gap, so the list keeps no order.
// Taking A out of [A, B, C] leaves [C, B], with C's index changed from 2 to 0.
void MirevoPlay::RemoveBug(BugPlay* bp) {
    if (bp == nullptr) {
        return;
    }
    ZymPool::Instance(engine()).RecycleBugPlay(bp);
    size_t i = bp->boardIndex;
    // kOffBoard is the largest size_t, so a bug that is not on the list ends here too, already
    // recycled but with nothing to unlist.
    if (i >= bugPlayList.size()) {
        return;
    }
    bp->boardIndex = BugPlay::kOffBoard;
    // The last bug takes the place; it is read from the copy, not from the slot just written, whose
    // line is still on its way from memory.
    mirevo::Handle<BugPlay> last = bugPlayList.back();
    bugPlayList[i] = last;
    bugPlayList.pop_back();
    // When the removed bug was itself the last, i now equals the size and no other bug needs a new
    // index; its own stays kOffBoard.
    if (BugPlay* moved = i < bugPlayList.size() ? last.Get() : nullptr) {
        moved->boardIndex = i;
    }
}

void MirevoPlay::PhoneAni() {
    if (auto* phone = curPhonePlay.Get()) {
        if (auto* animator = phone->phoneAni.Get()) {
            animator->Play(0, -1);
        }
    }
}

void MirevoPlay::UpdateAllPlayerSpeed() {
    for (auto& p : playerList) {
        if (Player* player = p.Get()) {
            player->CheckSpeed();
        }
    }
}

void MirevoPlay::UpdatePlayerSpeed(PlayerType pt) {
    for (auto& p : playerList) {
        if (Player* player = p.Get(); player != nullptr && player->playerType == pt) {
            player->CheckSpeed();
        }
    }
}

void MirevoPlay::ClearPlayer() {
    for (auto& p : playerList) {
        if (Player* player = p.Get()) {
            player->gameObject().Destroy();
        }
    }
    playerList.clear();
}

// Recycles directly instead of through RemoveBug, which would reorder and shrink the list while
// this loop walks it. The indices are reset one by one and the list is emptied at the end.
void MirevoPlay::ClearBug() {
    ZymPool& pool = ZymPool::Instance(engine());
    for (auto& handle : bugPlayList) {
        if (BugPlay* bug = handle.Get()) {
            bug->boardIndex = BugPlay::kOffBoard;
            pool.RecycleBugPlay(handle);
        }
    }
    bugPlayList.clear();
}

void MirevoPlay::NextPhone() {
    ClearBug();
    ClearPlayer();
    if (auto* phone = curPhonePlay.Get()) {
        // The old terminal has to be hidden before InitPhone, which overwrites curPhonePlay and
        // with it the way to reach the old one.
        phone->gameObject().SetActive(false);
    }
    InitPhone();
}

// Tap bugs start at the picture's present position; phonePos stands in when there is no picture.
mirevo::Vec3 MirevoPlay::PhonePicturePosition() const {
    auto* picture = phoneSP.Get();
    return picture != nullptr ? picture->gameObject().position() : phonePos;
}
