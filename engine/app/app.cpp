/*
 * Carries out application requests for a World: quitting, opening links, screen state and random
 * colours. A link is checked first, then either logged in a headless run or passed to a child
 * process, whose id is kept until a later frame start finds it finished. Quitting merely raises a
 * flag for the runner to read. The file also adds the script expectation for the resolution and
 * installs the service on a World.
 */
#include "engine/app/app.hpp"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/random.hpp"
#include "engine/scene/world.hpp"
#include "engine/script/script_runner.hpp"

// POSIX leaves this declaration to the program; it gives the opener the game's own environment.
extern char** environ;

namespace croc {

Color hsvToRgb(float h, float s, float v, float alpha) {
    // Keeps the fraction, so -0.25 becomes 0.75 and 1 becomes 0.
    h = h - std::floor(h);
    s = clamp01(s);
    v = clamp01(v);
    const float scaled = h * 6;
    // A tiny negative hue can round up to exactly 1 above, giving 6 here; the remainder brings it
    // back to sector 0.
    const int sector = static_cast<int>(scaled) % 6;
    const float f = scaled - std::floor(scaled);
    // p is the lowest channel, q falls across a sector and t rises. Hue 0.5 with s and v at 1
    // gives sector 3, f = 0, p = 0 and q = 1, so the result is (0, 1, 1), cyan.
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, alpha};
        case 1:
            return {q, v, p, alpha};
        case 2:
            return {p, v, t, alpha};
        case 3:
            return {p, q, v, alpha};
        case 4:
            return {t, p, v, alpha};
        default:
            return {v, p, q, alpha};
    }
}

Color randomColor(Random& random, float hueMin, float hueMax, float satMin, float satMax, float valMin,
                  float valMax) {
    // Separate statements fix the order of the draws. As arguments of one call they could be
    // evaluated in any order, and the same seed could give another colour.
    const float h = random.range(clamp01(hueMin), clamp01(hueMax));
    const float s = random.range(clamp01(satMin), clamp01(satMax));
    const float v = random.range(clamp01(valMin), clamp01(valMax));
    return hsvToRgb(h, s, v);
}

// Openers still running when the World ends are left to finish on their own.
App::~App() {
    reap();
}

void App::quit() {
    quitRequested_ = true;
    world_.log().engine("quit");
}

bool App::openUrl(std::string_view url) {
    // Checked before the headless branch, so headless runs refuse the same links as windowed ones.
    // A refused link may hold any bytes, hence printable() for its log line.
    if (auto problem = urlProblem(url)) {
        world_.log().engine(fmt::format("open url refused ({}): {}", *problem, printable(url)));
        return false;
    }
    if (headless_) {
        world_.log().engine(fmt::format("open url: {}", url));
        return true;
    }
    return spawnOpener(url);
}

bool App::spawnOpener(std::string_view url) {
    std::string program = opener_;
    // argv needs writable, null-terminated strings, and a string_view promises neither.
    std::string link(url);
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    // The error comes back as the return value, not in errno. Success means that the opener
    // started, not that a page was shown.
    int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        world_.log().engine(fmt::format("open url: could not start {}: {}", program, std::strerror(err)));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void App::reap() {
    std::erase_if(children_, [](int pid) {
        int status = 0;
        // WNOHANG keeps the frame from waiting: 0 means still running, so the id stays listed.
        // ECHILD means there is no such child left to collect, so the id is dropped too.
        pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

void App::frameStart() {
    if (!children_.empty()) reap();
}

void App::setResolution(int width, int height, bool fullScreen) {
    // A refused size leaves the full-screen flag unchanged as well.
    if (width <= 0 || height <= 0) {
        world_.log().engine(fmt::format("set resolution refused: {} x {}", width, height));
        return;
    }
    screen_ = {width, height};
    fullScreen_ = fullScreen;
}

Color App::randomColor(float hueMin, float hueMax, float satMin, float satMax, float valMin, float valMax) {
    return croc::randomColor(world_.random(), hueMin, hueMax, satMin, satMax, valMin, valMax);
}

namespace {

void addExpectations(ScriptRunner& runner) {
    using Found = std::optional<std::string>;
    runner.section("application (engine/app)");
    runner.addExpectation("expect resolution W H [full|window]",
                          "the game's screen size, and whether it fills the display",
                          [](ScriptRunner& r, const ScriptRunner::Args& a) -> Found {
                              r.require(a, 2);
                              App* app = &ScriptRunner::need(r.world().system<App>(), "application services");
                              bool sizeOk = app->width() == ScriptRunner::integer(a[0]) &&
                                            app->height() == ScriptRunner::integer(a[1]);
                              bool modeOk = true;
                              // Without a third argument the mode is not compared, though a
                              // mismatch in size still reports it.
                              if (a.size() > 2) {
                                  if (a[2] != "full" && a[2] != "window")
                                      throw ScriptError("expected full or window, found " + a[2]);
                                  modeOk = app->fullScreen() == (a[2] == "full");
                              }
                              if (sizeOk && modeOk) return std::nullopt;
                              return fmt::format("{} {} {}", app->width(), app->height(),
                                                 app->fullScreen() ? "full" : "window");
                          });
}

}  // namespace

// No component types: the services live on the World. A second call only adds the same expectation again.
void registerAppTypes(TypeRegistry& registry) {
    registry.addScriptCommands(&addExpectations);
}

void installApp(World& world) {
    // An existing App is kept along with its state.
    if (world.system<App>() == nullptr) world.addSystem(std::make_unique<App>(world));
}

}  // namespace croc
