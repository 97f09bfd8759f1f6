#include <fstream>
#include <iostream>
#include <sstream>

#include "app/AppOptions.h"
#include "app/GameSession.h"
#include "app/HeadlessScript.h"
#include "app/StateJson.h"
#include "app/UiSteps.h"
#include "engine/render/RenderSystem.h"
#include "game/MirevoPlay.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 30.0;

/// Plays `seconds` of game time in 30 fps frames; while paused only the outside clock moves.
void Play(GameSession& session, double seconds) {
    if (session.engine().paused()) {
        session.PassTime(seconds);
        return;
    }
    auto frames = static_cast<long long>(seconds / kFrameSeconds + 0.5);
    for (long long i = 0; i < frames && !session.engine().quitRequested(); ++i) {
        session.Frame(kFrameSeconds);
    }
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

/// Runs the script's steps; returns the exit code.
int RunScript(GameSession& session, const std::vector<ScriptStep>& steps) {
    mirevo::Engine& engine = session.engine();
    for (const ScriptStep& step : steps) {
        if (engine.quitRequested()) {
            break;
        }
        switch (step.kind) {
            case ScriptStep::Kind::Wait:
                Play(session, step.seconds);
                break;
            case ScriptStep::Kind::Tap:
                for (int i = 0; i < step.count; ++i) {
                    TapTerminal(engine);
                }
                break;
            case ScriptStep::Kind::FocusLost:
                engine.SetFocus(false);
                break;
            case ScriptStep::Kind::FocusGained:
                engine.SetFocus(true);
                break;
            case ScriptStep::Kind::Pause:
                engine.SetPaused(true);
                break;
            case ScriptStep::Kind::Resume:
                engine.SetPaused(false);
                break;
            case ScriptStep::Kind::Screenshot: {
                auto* render = engine.GetSystem<mirevo::RenderSystem>();
                if (render == nullptr || !render->Capture(step.path)) {
                    std::cerr << "line " << step.line << ": cannot write the screenshot " << step.path << "\n";
                    return 1;
                }
                break;
            }
            case ScriptStep::Kind::Dump:
                if (!WriteFile(step.path, StateJson(engine).dump(2) + "\n")) {
                    std::cerr << "line " << step.line << ": cannot write " << step.path << "\n";
                    return 1;
                }
                break;
            case ScriptStep::Kind::Quit:
                engine.Quit();
                break;
            case ScriptStep::Kind::Click:
            case ScriptStep::Kind::Press:
            case ScriptStep::Kind::Release:
            case ScriptStep::Kind::Type:
            case ScriptStep::Kind::Show:
            case ScriptStep::Kind::Hide: {
                std::string why;
                if (!RunUiStep(engine, step, why)) {
                    std::cerr << "line " << step.line << ": " << why << "\n";
                    return 1;
                }
                break;
            }
        }
    }
    return 0;
}

}  // namespace

int RunHeadless(const AppOptions& options) {
    std::vector<ScriptStep> steps;
    if (!options.script.empty()) {
        std::ifstream in(options.script, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ParsedScript parsed = ParseHeadlessScript(text.str());
        if (!parsed.ok()) {
            std::cerr << options.script.string() << ": " << parsed.error << "\n";
            return 2;
        }
        steps = std::move(parsed.steps);
    }

    GameSession session(options);
    session.engine().AddSystem(mirevo::RenderSystem::Headless(session.engine(), options.width, options.height));
    session.Start();
    Play(session, options.seconds);
    int code = RunScript(session, steps);
    if (!session.engine().quitRequested()) {
        session.engine().Quit();
    }
    if (options.stateJson) {
        std::cout << StateJson(session.engine()).dump(2) << "\n";
    }
    return code;
}
