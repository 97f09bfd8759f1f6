/*
 * Loads a script file into steps and carries them out one by one on a session. Time passes only
 * through the caller's `play`, so the same loop serves headless and window runs; the other steps
 * act on the engine at once. A step that fails prints its script line to stderr and ends the run
 * with 1, while reaching the end or quitting gives 0.
 */
#include "app/ScriptRunner.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/StateJson.h"
#include "app/UiSteps.h"
#include "engine/render/RenderSystem.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    // A failed open leaves the stream in a failed state, so the one test at the end covers opening
    // as well as writing.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

/// Runs the script's steps; returns the exit code.
}  // namespace

int RunScript(GameSession& session, const std::vector<ScriptStep>& steps,
              const std::function<void(double)>& play) {
    mirevo::Engine& engine = session.engine();
    for (const ScriptStep& step : steps) {
        // Checked before each step, because a wait or a quit step may have ended the game; the
        // steps left over are dropped without an error.
        if (engine.quitRequested()) {
            break;
        }
        switch (step.kind) {
            case ScriptStep::Kind::Wait:
                play(step.seconds);
                break;
            case ScriptStep::Kind::Tap:
                // The taps follow each other with no frame between them, so "tap 50" is fifty taps
                // at one moment of game time.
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
                // Without a render system there is nothing to capture, which is reported like a
                // failed write.
                if (render == nullptr || !render->Capture(step.path)) {
                    std::cerr << "line " << step.line << ": cannot write the screenshot " << step.path
                              << "\n";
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
                // These six kinds share one path: RunUiStep picks the action and puts the reason
                // for a failure in `why`.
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

bool LoadScript(const std::filesystem::path& file, std::vector<ScriptStep>& steps) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << file.string() << ": cannot be read\n";
        return false;
    }
    std::stringstream text;
    // An empty file inserts no characters and sets only the string stream's fail bit; str() still
    // returns "", which parses as a script with no steps.
    text << in.rdbuf();
    ParsedScript parsed = ParseHeadlessScript(text.str());
    if (!parsed.ok()) {
        std::cerr << file.string() << ": " << parsed.error << "\n";
        return false;
    }
    // The caller's steps are replaced only once the whole file has parsed.
    steps = std::move(parsed.steps);
    return true;
}
