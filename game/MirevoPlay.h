#pragma once

#include <vector>

#include "economy/Enums.h"
#include "economy/StoreLinks.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "services/Singleton.h"

class BugPlay;
class PhonePlay;
class Player;
class PlayerData;

/// The board: laid out from the four screen corners of the UI, with its walls, the current terminal,
/// the employees flying about and the bugs they knock out.
class MirevoPlay : public Singleton<MirevoPlay>, public BoardLink {
public:
    static constexpr const char* kTypeName = "MirevoPlay";
    static constexpr float kPlayerScale = 0.25f;
    static constexpr float kBugScale = 0.2f;

    /// Lays the board out 0.01 s from now.
    void InitGamePlay();
    void InitNodePos();
    void InitGamePlayer();
    void InitPhone();
    void CreatePlayer(PlayerData& playerData);
    void CreateBug(BugType bt, mirevo::Vec3 pos);
    /// The player tapped the terminal.
    void CreateTapBug();
    void RemoveBug(BugPlay* bp);
    void PhoneAni();
    void UpdateAllPlayerSpeed() override;
    void UpdatePlayerSpeed(PlayerType pt) override;
    void ClearPlayer();
    void ClearBug();
    /// The board half of a terminal upgrade.
    void NextPhone();

    /// Where tapped bugs start and homing employees aim: the terminal picture.
    mirevo::Vec3 PhonePicturePosition() const;

    mirevo::Handle<PhonePlay> curPhonePlay;
    /// The board's corners as the UI places them, in screen pixels (origin bottom-left).
    mirevo::Handle<mirevo::SceneObject> screenBL, screenBR, screenTL, screenTR;
    /// The same corners in world space, set by the layout.
    mirevo::Handle<mirevo::SceneObject> boardTL, boardTR, boardBL, boardBR;
    float width = 0;
    float height = 0;
    mirevo::Handle<mirevo::SpriteRenderer> phoneSP;
    mirevo::Handle<mirevo::BoxCollider2D> screenColliderLeft, screenColliderRight, screenColliderBottom,
        screenColliderTop;
    mirevo::Vec3 phonePos;
    float colliderWH = 0.02f;
    mirevo::Handle<mirevo::SceneObject> playerRoot;
    mirevo::ObjectTemplate playerPrefab;
    std::vector<mirevo::Handle<Player>> playerList;
    /// Bugs on the board; order carries no meaning (a paid bug swaps with the last one).
    std::vector<mirevo::Handle<BugPlay>> bugPlayList;
    mirevo::Vec3 createPlayerPos;

private:
    void PlaceWall(mirevo::BoxCollider2D* wall, mirevo::Vec3 pos, mirevo::Vec2 size);
};
