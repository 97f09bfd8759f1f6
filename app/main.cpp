/*
 * Declares the command line, parses it into AppOptions and hands over to one of three runs, whose
 * result becomes the exit code. The prefs sub-command is tested first, then --headless; with
 * neither, the game opens a window.
 */
#include <CLI/CLI.hpp>

#include <iostream>

#include "app/AppOptions.h"

int main(int argc, char** argv) {
    AppOptions options;
    CLI::App app{
        "Mirevo - an idle game about an office of developers and the bugs they knock out of a phone"};
    app.add_flag("--headless", options.headless, "Run without a window, on the simulated clock");
    app.add_option("--data-dir", options.dataDir,
                   "Folder of the saved game (default: the platform's save folder)");
    app.add_option("--assets", options.assetsDir,
                   "Folder of the game's assets (default: next to the executable)");
    app.add_option("--seed", options.seed, "Seed of the game's random source")->each([&](const std::string&) {
        // Noted apart from the value, so that "--seed 0" differs from no seed at all.
        options.seedGiven = true;
    });
    app.add_option("--seconds", options.seconds, "Headless: seconds of game time to play")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--state-json", options.stateJson, "Headless: print the game state as JSON at the end");
    app.add_option("--script", options.script, "Headless: run the steps of this script file")
        ->check(CLI::ExistingFile);
    app.add_option_function<std::string>(
        "--size",
        [&](const std::string& text) {
            if (!ParseSize(text, options.width, options.height)) {
                // CLI11 catches this inside the parse and reports it like its own errors.
                throw CLI::ValidationError("--size", "expected WxH, e.g. 540x960");
            }
        },
        "Window or screenshot size in pixels, WxH (default 540x960)");

    // CLI11 fills this vector and the options by reference, so they have to live until the parse
    // is done.
    std::vector<std::string> prefsArgs;
    CLI::App* prefs = app.add_subcommand("prefs",
                                         "Inspect or edit the saved game: list | get KEY | "
                                         "set KEY int|float|string VALUE | delete KEY");
    prefs->add_option("args", prefsArgs, "The sub-command and its arguments");
    prefs->allow_extras(false);

    // The macro returns from main on a parse error and also after --help, so the code below runs
    // only with a complete set of options.
    CLI11_PARSE(app, argc, argv);

    if (prefs->parsed()) {
        return RunPrefs(options, prefsArgs);
    }
    if (options.headless) {
        return RunHeadless(options);
    }
    return RunWindow(options);
}
