/*
 * Builds the game scene in code: camera, background, walls, terminals, object templates and the
 * manager components that use them. BuildGameScene runs the helpers in dependency order, handing
 * the camera to the screen markers and the finished terminals to the tool. No employee, bug or
 * floating text is created here; their templates are stored on the board and the pool for later
 * use. Parts find each other through handles, but also through tags and child names, which have to
 * match what the collision code and the strike animation look for.
 */
#include "scenes/GameScene.h"

#include <string>

#include "economy/DataCtrl.h"
#include "economy/UConst.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "game/BugPlay.h"
#include "game/FlyText.h"
#include "game/MirevoCtrl.h"
#include "game/MirevoPlay.h"
#include "game/MirevoTool.h"
#include "game/PhonePlay.h"
#include "game/PhysicsLayers.h"
#include "game/Player.h"
#include "game/ZymPool.h"
#include "scenes/BoardLayout.h"

using mirevo::SceneObject;

namespace {

// Reads one table by file name from the tables folder. A missing file is logged and leaves that
// table empty, so the remaining tables still load and the scene still gets built.
template <class Row>
void LoadShipped(mirevo::Engine& engine, std::string_view file, TableAsset<Row>& asset) {
    std::string path = "tables/" + std::string(file);
    auto text = engine.resources().LoadText(path);
    if (!text) {
        engine.log().Error("table " + path + " is missing; it loads empty");
        // This path never reaches LoadTable, so the empty asset is enabled directly.
        asset.OnEnable();
        return;
    }
    LoadTable(*text, file, asset, engine.log());
}

// Adds the board art folder, so "bug_boss" is looked up as Art/Board/bug_boss. Code that needs the
// sprite's size tests the result for null first.
const mirevo::Sprite* Art(mirevo::Engine& engine, std::string_view name) {
    return mirevo::Sprites(engine).Get("Art/Board/" + std::string(name));
}

// Returns the camera because BuildScreenMarkers needs its pixel size.
mirevo::Camera& BuildCamera(mirevo::Scene& scene) {
    SceneObject& obj = scene.CreateObject("Main Camera");
    obj.SetTag("MainCamera");
    // Set back from the board, whose objects are built at z 0.
    obj.SetLocalPosition({0, 0, -10});
    auto& camera = obj.AddComponent<mirevo::Camera>();
    camera.orthographicSize = BoardLayout::kCameraSize;
    camera.backgroundColor = mirevo::Color::FromHex(BoardLayout::kBackgroundColor);
    return camera;
}

void BuildBackground(mirevo::Scene& scene) {
    mirevo::Engine& engine = scene.engine();
    SceneObject& obj = scene.CreateObject("Background");
    auto& sr = obj.AddComponent<mirevo::SpriteRenderer>();
    sr.sprite = Art(engine, "board_background");
    // Far below the orders used for bugs (5), employees (10) and floating texts (100), so it is
    // drawn behind them.
    sr.sortingOrder = -100;
    // The scale is derived from the sprite's height, so it cannot be computed without one. The
    // screen is 2 * 5 = 10 world units high; a picture 12.5 units high would get a scale of 0.8.
    if (sr.sprite != nullptr) {
        // Covers the whole screen height; wider screens show the camera's background at the sides.
        float scale = 2 * BoardLayout::kCameraSize / sr.sprite->worldSize().y;
        obj.SetLocalScale({scale, scale, 1});
    }
}

/// The board's corners as the UI places them: between the top bar and the bottom area, full width, in
/// screen pixels with the origin at the bottom-left.
void BuildScreenMarkers(mirevo::Scene& scene, const mirevo::Camera& camera, MirevoPlay& board) {
    float w = static_cast<float>(camera.pixelWidth());
    float h = static_cast<float>(camera.pixelHeight());
    // Canvas heights are scaled by screen height alone. On a screen 2400 pixels high the unit is
    // 1.25, so top is 2400 - 250 = 2150 and bottom is 840 * 1.25 = 1050. The width is taken as it
    // is, whatever the aspect ratio.
    float unit = h / BoardLayout::kCanvasHeight;
    float top = h - BoardLayout::kTopBarHeight * unit;
    float bottom = BoardLayout::kBottomAreaHeight * unit;
    // The markers are ordinary scene objects, but their positions hold pixels, not world units.
    // Moving or scaling this parent would shift the corners.
    SceneObject& area = scene.CreateObject("BoardArea");
    auto marker = [&](const char* name, float x, float y) {
        SceneObject& m = area.CreateChild(name);
        m.SetLocalPosition({x, y, 0});
        return &m;
    };
    board.screenTL = marker("ScreenTL", 0, top);
    board.screenTR = marker("ScreenTR", w, top);
    board.screenBL = marker("ScreenBL", 0, bottom);
    board.screenBR = marker("ScreenBR", w, bottom);
}

// Makes a wall without position or size; those depend on the board's corners and are not known
// yet. The tag is what Player::OnCollisionEnter2D checks to count a wall hit, and the filter lets
// employees and bugs bounce off it.
mirevo::BoxCollider2D* BuildWall(SceneObject& parent, std::string_view name) {
    SceneObject& wall = parent.CreateChild(std::string(name));
    wall.SetTag(std::string(UConst::Tag_Boundary));
    auto& box = wall.AddComponent<mirevo::BoxCollider2D>();
    box.SetCollisionFilter(PhysicsLayers::Wall);
    return &box;
}

// The track ends on the scale and colour it starts with, so a finished strike leaves the picture
// as it was. The last keys sit at 0.22 s, the length of the state; change them together.
mirevo::AnimatorState StrikeState() {
    // A short punch of the picture with a flash of its screen light.
    using mirevo::Color;
    float s = 1.0f;
    mirevo::AnimationTrack track;
    // Must equal the name of the child made in BuildTerminal. Animating that child leaves the
    // terminal's own scale and its collider alone: at the peak the picture is 1.1 * 0.28 = 0.308
    // wide in scale, while the root stays at 0.28.
    track.path = "Picture";
    track.scale = {
        {0.0f, {s, s, 1}}, {0.06f, {1.1f, 0.94f, 1}}, {0.14f, {0.97f, 1.04f, 1}}, {0.22f, {s, s, 1}}};
    track.color = {{0.0f, Color{1, 1, 1, 1}}, {0.05f, Color{0.75f, 1, 1, 1}}, {0.22f, Color{1, 1, 1, 1}}};
    return {"Strike", 0.22f, false, {track}};
}

// Builds terminal number n with the name phone n and the asset phone_n. The collider, tag and
// animator sit on the root and the sprite on a child, so that the strike can deform the picture
// separately.
PhonePlay* BuildTerminal(SceneObject& parent, int number) {
    mirevo::Engine& engine = parent.engine();
    SceneObject& phone = parent.CreateChild("phone" + std::to_string(number));
    // Player::OnCollisionEnter2D knocks out bugs only on hitting an object with this tag.
    phone.SetTag(std::string(UConst::Tag_Phone));
    phone.SetLocalScale({BoardLayout::kTerminalScale, BoardLayout::kTerminalScale, 1});
    SceneObject& picture = phone.CreateChild("Picture");
    auto& sr = picture.AddComponent<mirevo::SpriteRenderer>();
    sr.sprite = Art(engine, "phone_" + std::to_string(number));
    auto& box = phone.AddComponent<mirevo::BoxCollider2D>();
    // The box is a little smaller than the picture and is given in local units, before the root's
    // scale. A sprite of 5 by 10 units gets a box of 4 by 9. Without a sprite the box keeps its
    // default size.
    if (sr.sprite != nullptr) {
        mirevo::Vec2 size = sr.sprite->worldSize();
        box.SetSize(
            {size.x * BoardLayout::kTerminalColliderWidth, size.y * BoardLayout::kTerminalColliderHeight});
    }
    box.SetCollisionFilter(PhysicsLayers::Phone);
    auto& animator = phone.AddComponent<mirevo::Animator>();
    animator.AddState(StrikeState());
    auto& play = phone.AddComponent<PhonePlay>();
    play.phoneAni = &animator;
    // Terminals are built inactive, so that the eight do not appear on top of each other; the
    // current one has to be activated later.
    phone.SetActive(false);
    return &play;
}

// The lambda runs for each object made from the template, so every employee gets components of its
// own. Player::Init must still be called on the new body to give it a record, a picture and a
// velocity.
mirevo::ObjectTemplate PlayerTemplate() {
    return mirevo::ObjectTemplate("Player", [](SceneObject& root) {
        auto& sr = root.AddComponent<mirevo::SpriteRenderer>();
        sr.sortingOrder = 10;
        auto& rb = root.AddComponent<mirevo::RigidBody2D>();
        // Collisions change the heading but must not spin the picture.
        rb.SetFixedRotation(true);
        rb.SetCollisionFilter(PhysicsLayers::Employee);
        auto& box = root.AddComponent<mirevo::BoxCollider2D>();
        // The box is 2.2 units on a 2.56-unit sprite, which leaves a margin of 0.18 on each side.
        box.SetSize({BoardLayout::kEmployeeColliderSide, BoardLayout::kEmployeeColliderSide});
        box.SetCollisionFilter(PhysicsLayers::Employee);
        auto& player = root.AddComponent<Player>();
        player.sr = &sr;
        player.rb = &rb;
    });
}

// Like the employee template, but with a filter that meets walls only. Bugs appear at the position
// of the employee that has just struck the terminal, so they would otherwise collide with both at
// once.
mirevo::ObjectTemplate BugTemplate() {
    return mirevo::ObjectTemplate("Bug", [](SceneObject& root) {
        root.SetTag("Bug");
        auto& sr = root.AddComponent<mirevo::SpriteRenderer>();
        sr.sortingOrder = 5;
        auto& rb = root.AddComponent<mirevo::RigidBody2D>();
        rb.SetFixedRotation(true);
        rb.SetCollisionFilter(PhysicsLayers::Bug);
        auto& box = root.AddComponent<mirevo::BoxCollider2D>();
        // 1.0 unit on a 1.28-unit sprite leaves a margin of 0.14 on each side.
        box.SetSize({BoardLayout::kBugColliderSide, BoardLayout::kBugColliderSide});
        box.SetCollisionFilter(PhysicsLayers::Bug);
        auto& bug = root.AddComponent<BugPlay>();
        bug.sr = &sr;
        bug.rb = &rb;
    });
}

// Has neither body nor collider, so floating texts cannot disturb the flight of employees and
// bugs.
mirevo::ObjectTemplate FlyTextTemplate() {
    return mirevo::ObjectTemplate("FlyText", [](SceneObject& root) {
        auto& mesh = root.AddComponent<mirevo::TextMesh>();
        mesh.fontSize = 48;
        mesh.characterSize = 0.0625f;  // 0.3 world units an em: legible over the bugs, small beside employees
        mesh.bold = true;
        mesh.sortingOrder = 100;
        auto& fly = root.AddComponent<FlyText>();
        fly.text = &mesh;
    });
}

// Fills the lookup tool. The list must hold at least eight terminals in number order, because the
// loop below indexes it without a check.
void BuildTool(SceneObject& obj, const std::vector<PhonePlay*>& phones) {
    mirevo::Engine& e = obj.engine();
    auto& tool = obj.AddComponent<MirevoTool>();
    tool.icon_Tap = Art(e, "employee_tap");
    // These pairings have to agree with the switch in MirevoTool::GetPlayerIcon: icon_CXY is the
    // programmer, icon_CH the mastermind and icon_YY the operator.
    tool.icon_CXY = Art(e, "employee_programmer");
    tool.icon_QA = Art(e, "employee_qa");
    tool.icon_CH = Art(e, "employee_mastermind");
    tool.icon_Art = Art(e, "employee_art");
    tool.icon_YY = Art(e, "employee_operator");
    tool.icon_Boss = Art(e, "employee_boss");
    tool.bugIcon_Normal = Art(e, "bug_normal");
    tool.bugIcon_RunTime = Art(e, "bug_runtime");
    tool.bugIcon_Test = Art(e, "bug_test");
    tool.bugIcon_ColorsBlack = Art(e, "bug_colorsblack");
    tool.bugIcon_Acute = Art(e, "bug_acute");
    tool.bugIcon_Direction = Art(e, "bug_direction");
    tool.bugIcon_Boss = Art(e, "bug_boss");
    // Two parallel arrays of field addresses let one loop fill the numbered fields; their order
    // must follow the numbers.
    const mirevo::Sprite** phoneIcons[] = {&tool.phoneIcon_1, &tool.phoneIcon_2, &tool.phoneIcon_3,
                                           &tool.phoneIcon_4, &tool.phoneIcon_5, &tool.phoneIcon_6,
                                           &tool.phoneIcon_7, &tool.phoneIcon_8};
    mirevo::Handle<PhonePlay>* phoneSlots[] = {&tool.phone1, &tool.phone2, &tool.phone3, &tool.phone4,
                                               &tool.phone5, &tool.phone6, &tool.phone7, &tool.phone8};
    // Index 0 is terminal 1: it loads phone_1 into phoneIcon_1 and stores phones[0] in phone1.
    for (int i = 0; i < 8; ++i) {
        *phoneIcons[i] = Art(e, "phone_" + std::to_string(i + 1));
        *phoneSlots[i] = phones[static_cast<size_t>(i)];
    }
    tool.colorN = mirevo::Color::FromHex(0x8A93B0);
    tool.colorS = mirevo::Color::FromHex(0xFFFFFF);
    tool.colorGold = mirevo::Color::FromHex(BoardLayout::kGoldColor);
}

}  // namespace

// Tables load independently of one another, and the caller owns the result; BuildGameScene passes
// it on to DataCtrl.
std::unique_ptr<BalanceTables> LoadShippedTables(mirevo::Engine& engine) {
    auto tables = std::make_unique<BalanceTables>();
    LoadShipped(engine, BalanceTables::kPlayerDBFile, tables->playerDB);
    LoadShipped(engine, BalanceTables::kBugDBFile, tables->bugDB);
    LoadShipped(engine, BalanceTables::kPhoneDBFile, tables->phoneDB);
    LoadShipped(engine, BalanceTables::kPhoneSkillDBFile, tables->phoneSkillDB);
    LoadShipped(engine, BalanceTables::kAchDBFile, tables->achDB);
    LoadShipped(engine, BalanceTables::kDBLanguageFile, tables->dbLanguage);
    return tables;
}

void BuildGameScene(mirevo::Scene& scene) {
    mirevo::Engine& engine = scene.engine();
    // Comes first because the screen markers are computed from the camera's pixel size.
    mirevo::Camera& camera = BuildCamera(scene);
    BuildBackground(scene);

    SceneObject& managers = scene.CreateObject("Managers");
    managers.CreateChild("DataCtrl").AddComponent<DataCtrl>().SetTables(LoadShippedTables(engine));

    // The visible board hangs under its own root, apart from the manager components under
    // Managers.
    SceneObject& boardObj = scene.CreateObject("Board");
    auto& board = managers.CreateChild("MirevoPlay").AddComponent<MirevoPlay>();
    BuildScreenMarkers(scene, camera, board);
    // Created without positions; the board's layout places them in world space from the screen
    // markers.
    board.boardTL = &boardObj.CreateChild("BoardTL");
    board.boardTR = &boardObj.CreateChild("BoardTR");
    board.boardBL = &boardObj.CreateChild("BoardBL");
    board.boardBR = &boardObj.CreateChild("BoardBR");
    board.screenColliderLeft = BuildWall(boardObj, UConst::STR_Boundary_L);
    board.screenColliderRight = BuildWall(boardObj, UConst::STR_Boundary_R);
    board.screenColliderBottom = BuildWall(boardObj, UConst::STR_Boundary_B);
    board.screenColliderTop = BuildWall(boardObj, UConst::STR_Boundary_T);
    board.phoneSP = &boardObj.CreateChild("PhoneSP").AddComponent<mirevo::SpriteRenderer>();

    SceneObject& phonesRoot = boardObj.CreateChild("Phones");
    std::vector<PhonePlay*> phones;
    // Counting from 1 keeps the list in number order, so terminal n is at index n - 1, as
    // BuildTool expects.
    for (int n = 1; n <= 8; ++n) {
        phones.push_back(BuildTerminal(phonesRoot, n));
    }
    board.playerRoot = &boardObj.CreateChild("Players");
    board.playerPrefab = PlayerTemplate();

    // Has to follow the terminal loop, since it stores handles to the terminals.
    BuildTool(managers.CreateChild("MirevoTool"), phones);

    auto& pool = managers.CreateChild("ZymPool").AddComponent<ZymPool>();
    pool.bugPrefab = BugTemplate();
    // Idle and newly made bugs are parented here, which keeps them apart from the employees under
    // Players.
    pool.bugToolRoot = &boardObj.CreateChild("Bugs");
    pool.flyTextPrefab = FlyTextTemplate();
    pool.flyTextPoolRoot = &boardObj.CreateChild("FlyTexts");

    // Added last, when the data, board, tool and pool are already in place and wired.
    managers.CreateChild("MirevoCtrl").AddComponent<MirevoCtrl>();
}
