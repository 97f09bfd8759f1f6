#include <iostream>

#include "app/AppOptions.h"
#include "app/GameSession.h"
#include "economy/DataCtrl.h"
#include "economy/EconomyJson.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 30.0;

nlohmann::ordered_json StateJson(GameSession& session) {
    mirevo::Engine& engine = session.engine();
    nlohmann::ordered_json state = EconomyJson(DataCtrl::Instance(engine));
    state["frames"] = engine.clock().frameCount();
    state["physicsSteps"] = engine.fixedStepCount();
    return state;
}

}  // namespace

int RunHeadless(const AppOptions& options) {
    GameSession session(options);
    auto frames = static_cast<long long>(options.seconds / kFrameSeconds + 0.5);
    for (long long i = 0; i < frames && !session.engine().quitRequested(); ++i) {
        session.Frame(kFrameSeconds);
    }
    session.engine().Quit();
    if (options.stateJson) {
        std::cout << StateJson(session).dump(2) << "\n";
    }
    return 0;
}
