#pragma once

#include <string>
#include <string_view>
#include <vector>

/// One step of a headless script: a verb and what follows it.
struct ScriptStep {
    enum class Kind {
        Wait,
        Tap,
        FocusLost,
        FocusGained,
        Pause,
        Resume,
        Screenshot,
        Dump,
        Quit,
        Click,
        Press,
        Release,
        Type,
        Show,
        Hide
    };
    Kind kind = Kind::Quit;
    double seconds = 0;  // Wait
    int count = 1;       // Tap
    std::string path;    // Screenshot, Dump; the UI object (names joined by '/' from the canvas); the panel
    std::string text;    // Type
    int line = 0;
};

/// A script of one step a line; '#' starts a comment, blank lines are skipped. On the first line that
/// does not read, `error` says which and why and the steps read so far are returned.
struct ParsedScript {
    std::vector<ScriptStep> steps;
    std::string error;
    bool ok() const { return error.empty(); }
};

ParsedScript ParseHeadlessScript(std::string_view text);
