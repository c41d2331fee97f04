/*
 * Turns the command line into one options struct per subcommand and calls the matching command
 * function, whose result becomes the exit code. The parser writes straight into local structs
 * through references, so nothing in them may be read before parse has returned. Parsing and
 * dispatch are separate steps: callbacks only record which settings action was named, and the work
 * starts after the whole line has been accepted.
 */
#include <CLI/CLI.hpp>
#include <cstdio>

#include "apps/croc/commands.hpp"
#include "engine/script/script_runner.hpp"

namespace croc::app {

namespace {

// A frame time as the script's `dt` takes it: nan, infinities and numbers out of range refused.
CLI::Validator frameTime() {
    // CLI11 takes an empty string as acceptance and any other text as the error message. The
    // parsed number is dropped here; only the refusal matters, and the option converts the text
    // itself.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            try {
                ScriptRunner::frameTime(text);
                return {};
            } catch (const ScriptError& e) {
                return e.what();
            }
        },
        "SECONDS");
}

// The options `croc run` and `croc play` share.
void addSessionOptions(CLI::App& command, SessionOptions& o, const char* scriptHelp) {
    // The option keeps a reference to its field, so the struct passed in must outlive the parse. A
    // field whose option is absent keeps the default from its declaration.
    command.add_option("--scenes", o.scenes, "folder with build.json and the scene files");
    command.add_option("--start", o.start, "first scene, by name or build index");
    command.add_option("--script", o.script, scriptHelp)->check(CLI::ExistingFile);
    // The pointer is kept so that --fresh can name this option as its opposite; giving both is a
    // parse error.
    auto* settings = command.add_option("--settings", o.settings, "settings file");
    command.add_flag("--fresh", o.fresh, "start from an empty settings store kept in memory")
        ->excludes(settings);
    command.add_option("--seed", o.seed, "seed of the random source (1; free play in the window: random)");
    command.add_option("--dt", o.dt, "seconds of one scripted frame (0.0001 to 1)")->check(frameTime());
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"croc: a crocodile hunt, headless or in a window"};
    // Exactly one subcommand must be given, so a bare call ends as a parse error.
    app.require_subcommand(1);

    RunOptions run;
    auto* runCmd = app.add_subcommand("run", "play frames without a window (the demo session, or a script)");
    addSessionOptions(*runCmd, run, "a script to run instead of the demo session");
    runCmd->add_flag("--commands", run.listCommands,
                     "list every script command with one line of help, and stop");

    CheckOptions check;
    auto* checkCmd = app.add_subcommand("check", "read every scene of the build and report every problem");
    checkCmd->add_option("--scenes", check.scenes, "folder with build.json and the scene files");
    checkCmd->add_option("files", check.files, "scene files to check instead of the build");

    SettingsOptions settings;
    auto* settingsCmd = app.add_subcommand("settings", "show or edit the settings file");
    settingsCmd->add_option("--file", settings.file, "settings file (default: the player's own)");
    // Without an action the parse fails, so the struct's default action is replaced on every
    // successful settings call.
    settingsCmd->require_subcommand(1);
    settingsCmd->add_subcommand("show", "every key and its value")->callback([&] {
        settings.action = "show";
    });
    auto* get = settingsCmd->add_subcommand("get", "one key's value (0 when never written)");
    get->add_option("key", settings.key)->required();
    get->callback([&] { settings.action = "get"; });
    auto* set = settingsCmd->add_subcommand("set", "write one key");
    set->add_option("key", settings.key)->required();
    // Being required, the value is set whenever the action is "set"; settingsCommand dereferences
    // it on that ground.
    set->add_option("value", settings.value)->required();
    set->callback([&] { settings.action = "set"; });
    settingsCmd->add_subcommand("reset", "forget every key")->callback([&] { settings.action = "reset"; });

    PlayOptions play;
    // Kept as text because it fills two fields; it is split after the parse.
    std::string size;
    auto* playCmd = app.add_subcommand("play", "play in a window");
    addSessionOptions(*playCmd, play, "a script to run in the window before play");
    playCmd->add_flag("--fullscreen", play.fullscreen, "fill the display");
    playCmd->add_option("--size", size, "window size in pixels, WxH (default 1280x720)");
    playCmd->add_option("--screenshot", play.screenshot, "save the last frame as a PNG before closing");
    playCmd->add_option("--frames", play.frames, "after the script, this many frames, then close")
        ->check(CLI::NonNegativeNumber);
    playCmd->add_flag("--stats", play.stats, "print the frame rate at the end");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help requests arrive here too: exit prints the help or the error and returns the fitting
        // code, 0 for help.
        return app.exit(e);
    }
    if (runCmd->parsed()) return runCommand(run);
    if (checkCmd->parsed()) return checkCommand(check);
    if (settingsCmd->parsed()) return settingsCommand(settings);
    if (playCmd->parsed()) {
        if (!size.empty()) {
            int w = 0;
            int h = 0;
            char tail = 0;
            // The extra %c catches trailing text: "800x600" converts two items and passes,
            // "800x600px" converts three and "800" only one, so both are refused.
            if (std::sscanf(size.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64) {
                std::fprintf(stderr, "croc play: --size wants WxH, at least 64x64 (got '%s')\n",
                             size.c_str());
                return 2;
            }
            play.width = w;
            play.height = h;
        }
        return playCommand(play);
    }
    return 1;
}

}  // namespace croc::app
