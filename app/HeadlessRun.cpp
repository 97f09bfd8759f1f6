/*
 * Plays the game with no window and as fast as it computes: first the --seconds stretch, then the
 * script, whose waits go through the same Play. Nothing here sleeps, since time passes only in
 * fixed frames.
 */
#include <iostream>

#include "app/AppOptions.h"
#include "app/GameSession.h"
#include "app/ScriptRunner.h"
#include "app/StateJson.h"
#include "engine/render/RenderSystem.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 30.0;

/// Plays `seconds` of game time in 30 fps frames; while paused only the outside clock moves.
void Play(GameSession& session, double seconds) {
    if (session.engine().paused()) {
        session.PassTime(seconds);
        return;
    }
    // Rounds to the nearest whole frame: 1 second gives 30 frames, 0.02 gives one and 0.01 gives
    // none.
    auto frames = static_cast<long long>(seconds / kFrameSeconds + 0.5);
    for (long long i = 0; i < frames && !session.engine().quitRequested(); ++i) {
        session.Frame(kFrameSeconds);
    }
}

}  // namespace

int RunHeadless(const AppOptions& options) {
    std::vector<ScriptStep> steps;
    // The script is read before the session exists, so a bad one returns 2 without the save being
    // opened.
    if (!options.script.empty() && !LoadScript(options.script, steps)) {
        return 2;
    }

    GameSession session(options);
    session.engine().AddSystem(
        mirevo::RenderSystem::Headless(session.engine(), options.width, options.height));
    session.Start();
    Play(session, options.seconds);
    int code = RunScript(session, steps, [&](double seconds) { Play(session, seconds); });
    // The state printed below is the one after quitting.
    if (!session.engine().quitRequested()) {
        session.engine().Quit();
    }
    if (options.stateJson) {
        std::cout << StateJson(session.engine()).dump(2) << "\n";
    }
    return code;
}
