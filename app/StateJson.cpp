/*
 * Gathers the game state into one JSON object and performs the tap that scripts use. The object is
 * an ordered one, so the economy's keys come first and the others follow in the order they are
 * set.
 */
#include "app/StateJson.h"

#include "economy/DataCtrl.h"
#include "economy/EconomyJson.h"
#include "game/BoardJson.h"
#include "game/GameLinks.h"
#include "game/MirevoCtrl.h"
#include "game/MirevoPlay.h"
#include "game/ZymPool.h"

nlohmann::ordered_json StateJson(mirevo::Engine& engine) {
    nlohmann::ordered_json state = EconomyJson(DataCtrl::Instance(engine));
    state["board"] = BoardJson(MirevoPlay::Instance(engine), ZymPool::Instance(engine));
    state["offline"] = OfflineJson(MirevoCtrl::Instance(engine));
    state["frames"] = engine.clock().frameCount();
    state["physicsSteps"] = engine.fixedStepCount();
    return state;
}

void TapTerminal(mirevo::Engine& engine) {
    // The sound is optional: without a SoundLink the tap still makes its bug.
    if (auto* sound = engine.FindCached<SoundLink>()) {
        sound->PlayAudio("Tap", false, 1.0f);
    }
    MirevoPlay::Instance(engine).CreateTapBug();
}
