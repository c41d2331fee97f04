/*
 * Turns script commands into SDL events and drawn frames, so a script plays the game through the
 * window as a player would. Registering the commands only stores callbacks; the work happens when
 * the runner calls them. Mouse and keyboard commands push events onto SDL's queue, where they wait
 * until a frame runs, so a script has to follow them with frames or a wait to see their effect. A
 * drag is the exception, running its own frames between events. Failures surface as ScriptError,
 * and the last mouse point is carried from one mouse command to the next.
 */
#include "apps/croc/window/window_commands.hpp"

#include <fmt/format.h>

#include <cmath>
#include <memory>

#include "apps/croc/window/play_session.hpp"
#include "apps/croc/window/ui_layout.hpp"
#include "engine/scene/world.hpp"
#include "engine/script/script_runner.hpp"

namespace croc::app::window {

namespace {

using Args = ScriptRunner::Args;
using Found = std::optional<std::string>;

// Checks for a closed window before each frame, so a close during the last one is reported only by
// the next call that runs a frame. The frame time is read anew each time round, and a count of 0
// runs nothing.
void frames(PlaySession& session, int count) {
    for (int i = 0; i < count; ++i) {
        if (session.closed()) throw ScriptError("the window was closed");
        session.frame(session.world().clock().frameTime());
    }
}

// A left-button event at an engine point (y up), as the window system would send it.
void pushMouse(PlaySession& session, Uint32 type, const Vec2& enginePoint, const Vec2& from) {
    const Vec2 size = session.windowSize();
    const Vec2 p = toWindow(enginePoint, size);
    const Vec2 q = toWindow(from, size);
    SDL_Event e{};
    e.type = type;
    const Uint32 id = SDL_GetWindowID(session.window().sdl());
    const auto x = static_cast<Sint32>(std::lround(p.x));
    const auto y = static_cast<Sint32>(std::lround(p.y));
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = id;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
        // Both ends are rounded before subtracting, so the steps of a drag add up to the whole
        // pixel distance. From x 10.4 to 10.6 gives 11 - 10 = 1, where rounding the difference of
        // 0.2 would give 0.
        e.motion.xrel = x - static_cast<Sint32>(std::lround(q.x));
        e.motion.yrel = y - static_cast<Sint32>(std::lround(q.y));
    } else {
        e.button.windowID = id;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    // SDL copies the event into its queue, so a local is enough. Only a negative result is an
    // error; 0 means an event filter dropped it, which passes silently here.
    if (SDL_PushEvent(&e) < 0)
        throw ScriptError(fmt::format("the window refused the event: {}", SDL_GetError()));
}

// Pushing an event does not change SDL's own keyboard state, so SDL_GetKeyboardState will not show
// this key as held. The modifier field stays zero even after a Shift key was pushed down.
void pushKey(PlaySession& session, const std::string& name, bool down) {
    const SDL_Scancode scancode = SDL_GetScancodeFromName(name.c_str());
    if (scancode == SDL_SCANCODE_UNKNOWN) throw ScriptError(fmt::format("'{}' is not a key name", name));
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(session.window().sdl());
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    if (SDL_PushEvent(&e) < 0)
        throw ScriptError(fmt::format("the window refused the event: {}", SDL_GetError()));
}

// The session a window command drives; a headless run has none.
PlaySession& sessionOf(PlaySession* session) {
    if (session == nullptr) throw ScriptError("only in the window: run the script with croc play --script");
    return *session;
}

void mouse(PlaySession& s, Vec2& lastMouse, const Args& a) {
    const std::string& what = a[0];
    const Vec2 p = ScriptRunner::point(a, 1);
    if (what == "down") {
        pushMouse(s, SDL_MOUSEBUTTONDOWN, p, p);
    } else if (what == "move") {
        pushMouse(s, SDL_MOUSEMOTION, p, lastMouse);
    } else if (what == "up") {
        pushMouse(s, SDL_MOUSEBUTTONUP, p, p);
    } else if (what == "click") {
        pushMouse(s, SDL_MOUSEBUTTONDOWN, p, p);
        pushMouse(s, SDL_MOUSEBUTTONUP, p, p);
    } else if (what == "drag") {
        ScriptRunner::require(a, 5, "mouse drag X1 Y1 X2 Y2 [FRAMES]");
        const Vec2 to = ScriptRunner::point(a, 3);
        const int steps = a.size() > 5 ? ScriptRunner::integer(a[5]) : 10;
        // Checked before the press is pushed, so a bad count leaves no button held; it also keeps
        // the division below from dividing by zero.
        if (steps < 1) throw ScriptError("a drag takes at least one frame");
        pushMouse(s, SDL_MOUSEBUTTONDOWN, p, p);
        // Gives the press a frame of its own before the first move. With the default 10 steps a
        // drag takes 1 + 10 + 1 = 12 frames.
        frames(s, 1);
        Vec2 last = p;
        for (int i = 1; i <= steps; ++i) {
            // Each point is worked out from the start, so rounding errors do not build up. From 0
            // 0 to 100 50 in 4 steps: 25 12.5, 50 25, 75 37.5, 100 50.
            const Vec2 q = p + (to - p) * (static_cast<float>(i) / static_cast<float>(steps));
            pushMouse(s, SDL_MOUSEMOTION, q, last);
            last = q;
            frames(s, 1);
        }
        pushMouse(s, SDL_MOUSEBUTTONUP, to, to);
        frames(s, 1);
        lastMouse = to;
        return;
    } else {
        throw ScriptError(fmt::format("'{}' is not down, move, up, click or drag", what));
    }
    lastMouse = p;
}

}  // namespace

void addWindowCommands(ScriptRunner& runner, PlaySession* session) {
    PlaySession* s = session;
    runner.section("window (croc play --script only)");
    if (s != nullptr) {
        // The window's frames are drawn and shown; they replace the headless ones.
        runner.addCommand("frames N", "run N frames of the frame time, each drawn and shown",
                          [s](ScriptRunner& r, const Args& a) {
                              r.require(a, 1);
                              frames(*s, ScriptRunner::integer(a[0], 0, ScriptRunner::maxFrames));
                          });
        runner.addCommand("wait SECONDS", "run drawn frames until SECONDS of unscaled time have passed",
                          [s](ScriptRunner& r, const Args& a) {
                              r.require(a, 1);
                              frames(*s, ScriptRunner::framesFor(a[0], s->world().clock().frameTime()));
                          });
    }
    // Shared because the callback outlives this function and must find the same point on every
    // call.
    auto lastMouse = std::make_shared<Vec2>(0);  // where the mouse was left, for the next move
    runner.addCommand(
        "mouse down|move|up|click X Y | mouse drag X1 Y1 X2 Y2 [FRAMES]",
        "the left button at window pixels X Y (y up), as a window-system event seen at the next "
        "frame; a drag moves over FRAMES (10) frames",
        [s, lastMouse](ScriptRunner& r, const Args& a) {
            r.require(a, 3);
            mouse(sessionOf(s), *lastMouse, a);
        });
    runner.addCommand("keyboard down|up|tap NAME",
                      "a key by its window-system name (\"W\", \"Left Shift\", \"Escape\", \"F5\")",
                      [s](ScriptRunner& r, const Args& a) {
                          r.require(a, 2);
                          PlaySession& playing = sessionOf(s);
                          if (a[0] != "down" && a[0] != "up" && a[0] != "tap")
                              throw ScriptError(fmt::format("'{}' is not down, up or tap", a[0]));
                          // A tap passes both tests, so its press and release are queued together
                          // with no frame between.
                          if (a[0] == "down" || a[0] == "tap") pushKey(playing, a[1], true);
                          if (a[0] == "up" || a[0] == "tap") pushKey(playing, a[1], false);
                      });
    runner.addCommand("screenshot FILE", "save what the window shows now as a PNG",
                      [s](ScriptRunner& r, const Args& a) {
                          r.require(a, 1);
                          if (!sessionOf(s).saveScreenshot(a[0]))
                              throw ScriptError(fmt::format("cannot write {}", a[0]));
                          r.print(fmt::format("screenshot {}", a[0]));
                      });
}

}  // namespace croc::app::window
