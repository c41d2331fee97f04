// Plays the shipped game headless for HOURS of game time (default 10) with random
// input — taps anywhere on the screen, joystick pushes, Escape, full-screen ads
// closed — and prints the process's resident memory and the real time a frame
// takes. Each game hour starts the hunt's level 10 afresh and the random input
// goes where it leads, menus and other modes included; the frame time of each hour's first minute, steering
// through the hunt level, is the one compared. Memory and frame time should stay flat: nothing may grow with
// the time played.
//
//   game_soak [HOURS] [SCENES] [SEED]       (tools/soak/soak.sh runs it)
//
// Not part of `make test`.

#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "apps/croc/game_world.hpp"
#include "engine/core/log.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/script/script_runner.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int framesPerSecond = 60;
constexpr int secondsPerChunk = 60;  // one game minute between measurements

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// One game minute of random input, as script lines: every half second a tap, a
// joystick push, Escape, closing an ad, or nothing; with `steerOnly`, a joystick
// push every half second and nothing else, so the level goes on being played.
std::vector<std::string> randomMinute(std::mt19937_64& rng, bool steerOnly) {
    std::uniform_real_distribution<double> x(0, 1280);
    std::uniform_real_distribution<double> y(0, 720);
    std::uniform_real_distribution<double> axis(-1, 1);
    std::uniform_int_distribution<int> pick(0, 99);
    std::vector<std::string> lines;
    for (int step = 0; step < secondsPerChunk * 2; ++step) {
        const int p = steerOnly ? 50 : pick(rng);
        if (p < 40) {
            const double px = x(rng);
            const double py = y(rng);
            lines.push_back(fmt::format("touch begin {:.0f} {:.0f}\n", px, py));
            lines.emplace_back("frames 2\n");
            lines.push_back(fmt::format("touch end {:.0f} {:.0f}\n", px, py));
            lines.emplace_back("frames 28\n");
            continue;
        }
        if (p < 70) {
            lines.push_back(fmt::format("axes {:.2f} {:.2f}\n", axis(rng), axis(rng)));
        } else if (p < 75) {
            lines.emplace_back("key Escape\n");
        } else if (p < 85) {
            lines.emplace_back("sdk finish\n");
        }
        lines.emplace_back("frames 30\n");
    }
    return lines;
}

// The log's kept lines are shown beside the memory: the log keeps at most its capacity.
void report(const char* when, double gameHours, double mib, double frameMicros, std::size_t logLines) {
    std::printf("%-6s game time %6.2f h  resident %8.1f MiB  frame %8.2f us  log %6zu lines\n", when,
                gameHours, mib, frameMicros, logLines);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const double hours = argc > 1 ? std::atof(argv[1]) : 10.0;
    const std::string scenes = argc > 2 ? argv[2] : "scenes";
    const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    if (!(hours > 0)) {
        std::fprintf(stderr, "game_soak: HOURS must be a number above 0\n");
        return 2;
    }

    croc::WorldOptions options;
    options.seed = seed;
    try {
        options.scenes = std::make_shared<croc::SceneLibrary>(croc::SceneLibrary::open(scenes));
    } catch (const croc::DataError& e) {
        std::fprintf(stderr, "game_soak: %s\n", e.what());
        return 2;
    }
    auto world = croc::app::makeGameWorld(std::move(options));
    if (!world->loadSceneNow("0")) return 2;

    std::FILE* quiet = std::fopen("/dev/null", "w");
    croc::ScriptRunner runner(*world, quiet);
    std::mt19937_64 rng(seed);
    const auto chunks = static_cast<long>(hours * 3600 / secondsPerChunk);
    constexpr long chunksPerHour = 3600 / secondsPerChunk;
    double firstMib = 0;
    double firstMicros = 0;
    double lastMib = 0;
    double lastMicros = 0;
    long failedLines = 0;
    for (long chunk = 0; chunk < chunks; ++chunk) {
        // Each hour begins with a hunt level, its instructions dismissed, steered for a minute.
        const bool probe = chunk % chunksPerHour == 0;
        if (probe) {
            const int env = 1;
            const int lvl = 10;  // the level with the most prey, the same every hour
            runner.runText(
                fmt::format("set env {0}\nset LevelNumber {1}\nset LevelNumber1 {1}\nload gamplay\n"
                            "frames 70\nclick Ui/Instructions/Env{0}Level{1}/Dismiss\n",
                            env, lvl));
        }
        const std::vector<std::string> minute = randomMinute(rng, probe);
        const auto begin = Clock::now();
        // Line by line: a refused line (no ad to close) is part of random play and ends only itself.
        for (const std::string& line : minute)
            if (!runner.runText(line).ok()) ++failedLines;
        const double micros = std::chrono::duration<double, std::micro>(Clock::now() - begin).count() /
                              (secondsPerChunk * framesPerSecond);
        const double played = static_cast<double>(chunk + 1) * secondsPerChunk / 3600.0;
        lastMib = residentMiB();
        if (probe) {
            lastMicros = micros;
            if (firstMicros == 0) {
                firstMib = lastMib;
                firstMicros = micros;
                report("start", played, lastMib, micros, world->log().entries().size());
            }
        }
        if ((chunk + 1) % chunksPerHour == 0)
            report("hour", played, lastMib, lastMicros, world->log().entries().size());
    }
    report("end", hours, lastMib, lastMicros, world->log().entries().size());
    std::printf(
        "resident %+.1f %%, hunt frame time %+.1f %% from the first game hour to the last; "
        "scene now \"%s\", %ld refused lines\n",
        (lastMib / firstMib - 1) * 100, (lastMicros / firstMicros - 1) * 100, world->sceneName().c_str(),
        failedLines);
    std::fclose(quiet);
    return 0;
}
