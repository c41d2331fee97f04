#include <CLI/CLI.hpp>
#include <cstdio>

#include "apps/croc/commands.hpp"

namespace croc::app {

int main(int argc, char** argv) {
    CLI::App app{"croc: a crocodile hunt, headless or in a window"};
    app.require_subcommand(1);

    RunOptions run;
    auto* runCmd = app.add_subcommand("run", "play frames without a window (the demo session, or a script)");
    runCmd->add_option("--scenes", run.scenes, "folder with build.json and the scene files");
    runCmd->add_option("--start", run.start, "first scene, by name or build index");
    runCmd->add_option("--script", run.script, "a script to run instead of the demo session");
    auto* settingsOpt = runCmd->add_option("--settings", run.settings, "settings file");
    runCmd->add_flag("--fresh", run.fresh, "start from an empty settings store kept in memory")->excludes(settingsOpt);
    runCmd->add_option("--seed", run.seed, "seed of the random source");
    runCmd->add_option("--dt", run.dt, "seconds of one frame")->check(CLI::PositiveNumber);

    CheckOptions check;
    auto* checkCmd = app.add_subcommand("check", "read every scene of the build and report every problem");
    checkCmd->add_option("--scenes", check.scenes, "folder with build.json and the scene files");
    checkCmd->add_option("files", check.files, "scene files to check instead of the build");

    SettingsOptions settings;
    auto* settingsCmd = app.add_subcommand("settings", "show or edit the settings file");
    settingsCmd->add_option("--file", settings.file, "settings file (default: the player's own)");
    settingsCmd->require_subcommand(1);
    settingsCmd->add_subcommand("show", "every key and its value")->callback([&] { settings.action = "show"; });
    auto* get = settingsCmd->add_subcommand("get", "one key's value (0 when never written)");
    get->add_option("key", settings.key)->required();
    get->callback([&] { settings.action = "get"; });
    auto* set = settingsCmd->add_subcommand("set", "write one key");
    set->add_option("key", settings.key)->required();
    set->add_option("value", settings.value)->required();
    set->callback([&] { settings.action = "set"; });
    settingsCmd->add_subcommand("reset", "forget every key")->callback([&] { settings.action = "reset"; });

    PlayOptions play;
    std::string size;
    auto* playCmd = app.add_subcommand("play", "play in a window");
    playCmd->add_option("--scenes", play.scenes, "folder with build.json and the scene files");
    playCmd->add_option("--start", play.start, "first scene, by name or build index");
    auto* playSettingsOpt = playCmd->add_option("--settings", play.settings, "settings file");
    playCmd->add_flag("--fresh", play.fresh, "start from an empty settings store kept in memory")
        ->excludes(playSettingsOpt);
    playCmd->add_flag("--fullscreen", play.fullscreen, "fill the display");
    playCmd->add_option("--size", size, "window size in pixels, WxH (default 1280x720)");
    playCmd->add_option("--script", play.script, "a script to run in the window before play");
    playCmd->add_option("--screenshot", play.screenshot, "save the last frame as a PNG before closing");
    playCmd->add_option("--frames", play.frames, "after the script, this many frames, then close")
        ->check(CLI::NonNegativeNumber);
    playCmd->add_flag("--stats", play.stats, "print the frame rate at the end");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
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
