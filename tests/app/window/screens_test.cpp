// A crawl over the shipped game's screens, as a player who presses every button
// would make it: from the main menu, each button that takes a click is pressed
// on a fresh run replayed to its screen, and the screen it leads to is crawled
// in turn, through the hunt and back. Every screen reached must lead back to the
// main menu. Every level that ends through a level outcome (the hunt's and each
// machine mode's) is also won and lost, so its end screens are crawled too. On
// every screen of every mode the window's painter lays the interface out at
// 1280 x 720 and at 800 x 600, and every text it draws must keep inside its
// rectangle (and its button) with a contrast of 4.5:1 or more against what lies
// under it, whatever the 3D view behind shows.
#ifdef CROC_WINDOW

#include <gtest/gtest.h>
#include <imgui.h>

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "apps/croc/window/scene_scan.hpp"
#include "apps/croc/window/ui_painter.hpp"
#include "engine/app/app.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/scene/scene_walk.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layer.hpp"
#include "engine/ui/ui_pointer.hpp"
#include "game/hunt/script_handler.hpp"
#include "tests/app/window/ui_fonts.hpp"
#include "tests/support/test_world.hpp"

namespace croc::test {
namespace {

using app::window::LaidText;

const Vec2 screen(1280, 720);

// One step of the way to a screen: a button pressed, or something a player does
// that no button does (win the level).
struct Step {
    std::string press;  // a button's path
    std::function<void(World&)> act;
    std::string name() const { return press.empty() ? "(end the level)" : press; }
};
using Path = std::vector<Step>;

std::vector<Button*> clickable(World& world) {
    std::vector<Button*> out;
    walkScene(world.roots(), [&](SceneObject& o) {
        Button* b = o.getComponent<Button>();
        if (b == nullptr || b->onClick.empty() || !b->canPress()) return;
        const Vec2 at = screenCentre(*b, screen);
        if (onScreen(at, screen) && hitTest(world, at, screen).button == b) out.push_back(b);
    });
    return out;
}

// A screen: the scene and the buttons a finger can press there.
std::string screenOf(World& world) {
    std::string id = world.sceneName() + ":";
    for (Button* b : clickable(world))
        id += " " + b->object().path();
    return id;
}

// Frames until the screen offers a button again (loading screens offer none), at most 12 s.
void settle(World& world) {
    for (int waited = 0; waited < 24; ++waited) {
        world.frames(30);
        if (waited >= 2 && !clickable(world).empty()) return;
    }
}

std::unique_ptr<World> freshRun() {
    WorldOptions options;
    options.scenes = std::make_shared<SceneLibrary>(SceneLibrary::open(CROC_SOURCE_DIR "/scenes"));
    auto world = makeWorld(std::move(options));
    world->loadSceneNow("0");
    settle(*world);
    return world;
}

// Runs `path` on a fresh run; false (and why) when a step can no longer be taken.
bool replay(World& world, const Path& path, std::string& why) {
    for (const Step& step : path) {
        if (step.act) {
            step.act(world);
        } else {
            SceneObject* o = world.findPath(step.press);
            Button* b = o != nullptr ? o->getComponent<Button>() : nullptr;
            const auto now = clickable(world);
            if (b == nullptr || std::find(now.begin(), now.end(), b) == now.end()) {
                why = step.press + " cannot be pressed";
                return false;
            }
            auto& pointer = *world.system<PointerRouter>();
            const Vec2 at = screenCentre(*b, screen);
            pointer.down(0, at, screen);
            pointer.up(0, at, screen);
        }
        settle(world);
    }
    return true;
}

// The button a text labels: one on its own object or above it within its layer.
const Button* labelled(const UiElement& text) {
    for (const SceneObject* o = &text.object(); o != nullptr; o = o->parent()) {
        if (const Button* b = o->getComponent<Button>()) return b;
        if (o->getComponent<UiLayer>() != nullptr) return nullptr;
    }
    return nullptr;
}

// What is wrong with the texts of the screen at `size`, one line each.
std::set<std::string> textProblems(UiFonts& fonts, World& world, const Vec2& size) {
    std::set<std::string> out;
    const std::string where = fmt::format("{}x{} {}: ", size.x, size.y, world.sceneName());
    const float slack = 0.5f;
    for (const LaidText& t : fonts.lay(world, size)) {
        const std::string who = where + "'" + static_cast<const Text*>(t.element)->text() + "' (" +
                                t.element->object().path() + ")";
        if (t.contrast < 4.5f) out.insert(fmt::format("{}: contrast {:.2f}", who, t.contrast));
        if (t.layout.widest > t.rect.width + slack || t.layout.height() > t.rect.height + slack ||
            !t.layout.complete)
            out.insert(fmt::format("{}: {:.0f} x {:.0f} of text in a {:.0f} x {:.0f} rectangle", who,
                                   t.layout.widest, t.layout.height(), t.rect.width, t.rect.height));
        if (const Button* b = labelled(*t.element)) {
            const app::window::ScreenRect r = app::window::screenRect(*b, size);
            if (t.ink.x < r.x - slack || t.ink.y < r.y - slack ||
                t.ink.x + t.ink.width > r.x + r.width + slack ||
                t.ink.y + t.ink.height > r.y + r.height + slack)
                out.insert(who + ": spills out of its button " + b->object().path());
        }
    }
    return out;
}

struct Found {
    Path path;
    std::set<std::string> leadsTo;
};

// The level outcome of the scene playing, if it has one.
game::script_handler* outcomeOf(World& world) {
    game::script_handler* found = nullptr;
    walkScene(world.roots(), [&](SceneObject& o) {
        if (found == nullptr) found = o.getComponent<game::script_handler>();
    });
    return found;
}

// Screens that only something other than a button reaches: a level won or lost
// on the way `toLevel` leads into it. `opened` sees the end screen as it opens,
// under the loading curtain that covers it for its first seconds.
Path endLevel(const Path& toLevel, bool win, const std::function<void(World&)>& opened) {
    Path p = toLevel;
    p.push_back({"", [win, opened](World& w) {
                     game::script_handler* outcome = outcomeOf(w);
                     ASSERT_NE(outcome, nullptr) << w.sceneName() << " has no level outcome";
                     if (win)
                         outcome->EndCanWin();
                     else
                         outcome->EndCan();
                     w.frames(win ? 250 : 310);  // the completed screen opens 4 s later, the failed one 5 s
                     opened(w);
                     w.frames(170);  // and the curtain lifts 2 s after
                 }});
    return p;
}

TEST(Screens, EveryButtonLeadsSomewhereWithAWayBackAndEveryTextIsReadable) {
    UiFonts fonts;
    std::map<std::string, Found> screens;
    std::deque<std::string> todo;
    std::map<std::string, std::string> problems;  // what is wrong, and the last step to the screen
    std::set<std::string> quits;                  // screens whose button ends the game
    std::string home;
    std::map<std::string, Path> toLevels;  // the first way found into each scene with a level outcome
    std::vector<Path> ends;                // those levels won and lost, crawled once the buttons are

    auto checkTexts = [&](World& world, const std::string& step) {
        for (const Vec2 size : {Vec2(1280, 720), Vec2(800, 600)})
            for (const std::string& p : textProblems(fonts, world, size))
                problems.emplace(p, step);
    };
    auto visit = [&](World& world, const Path& path) {
        const std::string id = screenOf(world);
        if (screens.count(id) != 0) return id;
        screens[id].path = path;
        todo.push_back(id);
        checkTexts(world, path.empty() ? "starting" : path.back().name());
        if (outcomeOf(world) != nullptr && toLevels.emplace(world.sceneName(), path).second)
            for (const bool win : {true, false})
                ends.push_back(
                    endLevel(path, win, [&checkTexts](World& w) { checkTexts(w, "(end screen opens)"); }));
        return id;
    };

    {
        auto world = freshRun();
        home = visit(*world, {});
        // The main menu's opaque backdrop is a clear and hides the layers under it: what is left to
        // shade is its buttons and texts.
        fonts.lay(*world, {1280, 720});
        EXPECT_LT(fonts.shaded(), 0.5f) << "screens of interface pixels shaded a frame on the main menu";
    }
    while (!todo.empty()) {
        const std::string id = todo.front();
        todo.pop_front();
        const Path path = screens[id].path;
        std::vector<std::string> buttons;
        {
            auto world = freshRun();
            std::string why;
            ASSERT_TRUE(replay(*world, path, why)) << why;
            for (Button* b : clickable(*world))
                buttons.push_back(b->object().path());
        }
        for (const std::string& b : buttons) {
            auto world = freshRun();
            Path next = path;
            next.push_back({b, {}});
            std::string why;
            ASSERT_TRUE(replay(*world, next, why)) << why;
            if (world->system<App>()->quitRequested()) {
                quits.insert(b);
                continue;
            }
            screens[id].leadsTo.insert(visit(*world, next));
        }
        while (todo.empty() && !ends.empty()) {
            const Path end = ends.back();
            ends.pop_back();
            auto world = freshRun();
            std::string why;
            ASSERT_TRUE(replay(*world, end, why)) << why;
            visit(*world, end);
        }
    }

    // Every screen reaches the main menu's again.
    std::set<std::string> back{home};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [id, found] : screens) {
            if (back.count(id) != 0) continue;
            for (const std::string& to : found.leadsTo)
                if (back.count(to) != 0) {
                    back.insert(id);
                    grew = true;
                    break;
                }
        }
    }
    for (const auto& [id, found] : screens) {
        std::string way;
        for (const Step& s : found.path)
            way += " > " + s.name();
        EXPECT_EQ(back.count(id), 1u)
            << "no way back to the main menu from " << id << "\n  reached by" << way;
    }
    for (const auto& [p, step] : problems)
        ADD_FAILURE() << p << "  [on the screen after " << step << "]";

    // The crawl went everywhere a player goes: each of these screens offers its button.
    const char* const landmarks[] = {
        "Ui/Start/Play",          "Ui/PlayScreen/Hunt",      "Ui/Environment/Env1", "Ui/Crocodile/Select",
        "Ui/Level/ENV1/L1",       "Ui/Start/Settings/Close", "Ui/QuitAsk/No",       "Dismiss",
        "Ui/Pause/Resume",        "Ui/End/Restart",          "TowerCraneLevels/L1", "EndCanvas/Complete/Next",
        "EndCanvas/Failed/Retry",
    };
    for (const char* mark : landmarks) {
        const bool seen = std::any_of(screens.begin(), screens.end(),
                                      [&](const auto& s) { return s.first.find(mark) != std::string::npos; });
        EXPECT_TRUE(seen) << "no screen offers " << mark;
    }
    EXPECT_EQ(quits, std::set<std::string>{"Ui/QuitAsk/Yes"});
    // The hunt and every machine mode that ends through a level outcome were played to both ends.
    for (const char* scene :
         {"gamplay", "bridge", "crane", "towercrane", "farm", "site", "loader", "roadworks"})
        EXPECT_EQ(toLevels.count(scene), 1u) << "no level of " << scene << " was ended";
}

}  // namespace
}  // namespace croc::test

#endif  // CROC_WINDOW
