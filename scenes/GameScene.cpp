#include "scenes/GameScene.h"

#include "economy/DataCtrl.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"

namespace {

template <class Row>
void LoadShipped(mirevo::Engine& engine, std::string_view file, TableAsset<Row>& asset) {
    std::string path = "tables/" + std::string(file);
    auto text = engine.resources().LoadText(path);
    if (!text) {
        engine.log().Error("table " + path + " is missing; it loads empty");
        asset.OnEnable();
        return;
    }
    LoadTable(*text, file, asset, engine.log());
}

}  // namespace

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
    mirevo::SceneObject& store = scene.CreateObject("DataCtrl");
    store.AddComponent<DataCtrl>().SetTables(LoadShippedTables(scene.engine()));
}
