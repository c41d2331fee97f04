// The interface's script commands: fingers and presses as a player makes them,
// and what the interface shows.
#include <fmt/format.h>

#include <cmath>

#include "engine/app/app.hpp"
#include "engine/scene/world.hpp"
#include "engine/script/script_runner.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layer.hpp"
#include "engine/ui/ui_pointer.hpp"
#include "engine/ui/ui_types.hpp"

namespace croc {

namespace {

using Args = ScriptRunner::Args;
using Found = std::optional<std::string>;

// Gives commands a reference, so they need no null check of their own: a missing component ends
// the command with a ScriptError. `kind` appears only in that message and has to be kept in step
// with C by hand.
template <class C>
C& componentOn(SceneObject& o, const char* kind) {
    if (C* c = o.getComponent<C>()) return *c;
    throw ScriptError(fmt::format("'{}' has no {}", o.path(), kind));
}

Button& buttonOn(ScriptRunner& r, const std::string& ref) {
    return componentOn<Button>(r.object(ref), "Button");
}

PointerRouter& pointerOf(ScriptRunner& r) {
    return ScriptRunner::need(r.world().system<PointerRouter>(), "pointer routing");
}

// The game's screen: the application's resolution, which the window keeps equal to its own size.
Vec2 screenOf(ScriptRunner& r) {
    // The size is asked for at each use, so a command sees the current resolution. A world without
    // an App gets the fixed size below, which keeps script coordinates meaningful in a headless
    // run.
    if (const App* app = r.world().system<App>())
        return {static_cast<float>(app->width()), static_cast<float>(app->height())};
    return {1280, 720};
}

std::string describe(const UiHit& hit) {
    const UiElement& e = *hit.element;
    std::string what = fmt::format("{} '{}'", e.type().name, e.object().path());
    // The hit element may be a picture or label on another object than its button, so the button
    // is named too. When both sit on one object, the path is already in the message and is not
    // repeated.
    if (hit.button != nullptr && &hit.button->object() != &e.object())
        what += fmt::format(" of the button '{}'", hit.button->object().path());
    if (const UiLayer* layer = e.layer())
        what += fmt::format(" (layer '{}', sortOrder {})", layer->object().path(), layer->sortOrder());
    return what;
}

// Where a finger must go down to press `b` as a player would: the middle of
// the button, when the button takes presses, is on screen and is the topmost
// thing there. Anything else is a script error saying why.
Vec2 reachable(ScriptRunner& r, Button& b) {
    const std::string path = b.object().path();
    // Asked before any geometry, so a disabled button that is also off screen is reported as
    // disabled.
    if (const char* why = b.refusal())
        throw ScriptError(fmt::format("'{}' does not take the press: {}", path, why));
    const Vec2 screen = screenOf(r);
    const Vec2 at = screenCentre(b, screen);
    if (!onScreen(at, screen))
        throw ScriptError(fmt::format("'{}' is off screen: its middle ({}, {}) is outside the {} x {} screen",
                                      path, at.x, at.y, screen.x, screen.y));
    // The test uses the very point that is returned, so the finger goes down exactly where the
    // button was found.
    const UiHit hit = hitTest(r.world(), at, screen);
    // The button is compared, not the element: a label lying over its own button still counts as
    // that button, while another button, or an element with none, counts as cover.
    if (hit.button != &b) throw ScriptError(fmt::format("'{}' is covered by {}", path, describe(hit)));
    return at;
}

// `at` is the index of an optional finger argument. For "hold OBJ" the list has size 1 and `at` is
// 1, so a free finger is picked; "hold OBJ 2" reads finger 2.
int fingerArg(const Args& a, std::size_t at, PointerRouter& pointer) {
    if (a.size() <= at) return pointer.freeFinger();
    const int finger = ScriptRunner::integer(a[at]);
    // A negative number means "no finger" in the answer of fingerOn(), so it cannot be used to
    // name one.
    if (finger < 0) throw ScriptError(fmt::format("finger {} is not 0 or more", finger));
    return finger;
}

// The text element of an object: its own, else the first one below it.
Text* findText(const SceneObject& o) {
    // Depth first: the whole subtree of one child is searched before the next child. Whether a
    // text is shown plays no part, so a hidden one can be the match.
    if (Text* t = o.getComponent<Text>()) return t;
    for (const auto& child : o.children())
        if (Text* t = findText(*child)) return t;
    return nullptr;
}

void addFingerCommands(ScriptRunner& runner) {
    runner.addCommand(
        "touch begin|move|end X Y [FINGER]",
        "a finger (0 unless named) at X Y on the game's screen (pixels, y up; 1280 x 720 headless): "
        "down on a button it presses it, elsewhere it is a touch of the game",
        [](ScriptRunner& r, const Args& a) {
            r.require(a, 3);
            PointerRouter& pointer = pointerOf(r);
            const Vec2 p = ScriptRunner::point(a, 1);
            // The default is finger 0, not a free finger, because begin, move and end are separate
            // commands and must agree on the finger when none is named.
            const int finger = a.size() > 3 ? fingerArg(a, 3, pointer) : 0;
            if (a[0] == "begin") {
                pointer.down(finger, p, screenOf(r));
            } else if (a[0] == "move") {
                pointer.move(finger, p, screenOf(r));
            } else if (a[0] == "end") {
                pointer.up(finger, p, screenOf(r));
            } else {
                throw ScriptError(fmt::format("'{}' is not begin, move or end", a[0]));
            }
        });
    runner.addCommand("click OBJ",
                      "a finger taps the middle of a button; refused when the button does not take presses, "
                      "is off screen or lies under something else",
                      [](ScriptRunner& r, const Args& a) {
                          r.require(a, 1);
                          Button& b = buttonOn(r, a[0]);
                          // Throws before the router is touched, so a refused click leaves no
                          // finger down.
                          const Vec2 at = reachable(r, b);
                          PointerRouter& pointer = pointerOf(r);
                          // A free finger lets a script click one button while other fingers hold
                          // others.
                          const int finger = pointer.freeFinger();
                          pointer.down(finger, at, screenOf(r));
                          // Lifts at the same point even if a binding run by the press has moved
                          // the button, so the tap involves no movement.
                          pointer.up(finger, at, screenOf(r));
                      });
    runner.addCommand(
        "hold OBJ [FINGER]",
        "a finger (the lowest free one unless named) goes down on the middle of a button and stays; "
        "refused as click is",
        [](ScriptRunner& r, const Args& a) {
            r.require(a, 1);
            Button& b = buttonOn(r, a[0]);
            // Comes before the finger is chosen: a covered button is reported even when the named
            // finger is busy as well.
            const Vec2 at = reachable(r, b);
            PointerRouter& pointer = pointerOf(r);
            const int finger = fingerArg(a, 1, pointer);
            // Guards a finger named in the script: putting it down again would start a second
            // press before the first has been lifted.
            if (pointer.isDown(finger)) throw ScriptError(fmt::format("finger {} is down already", finger));
            pointer.down(finger, at, screenOf(r));
        });
    runner.addCommand("release OBJ", "the finger that holds a button lifts where it is",
                      [](ScriptRunner& r, const Args& a) {
                          r.require(a, 1);
                          Button& b = buttonOn(r, a[0]);
                          PointerRouter& pointer = pointerOf(r);
                          // The button is not tested with reachable() here, so one that has been
                          // covered or moved since it was pressed can still be let go.
                          const int finger = pointer.fingerOn(b);
                          if (finger < 0)
                              throw ScriptError(fmt::format("no finger holds '{}'", b.object().path()));
                          // The finger's last position is used instead of the button's middle.
                          // After a "touch move" it may lie away from the button, and the lift
                          // then happens there.
                          pointer.up(finger, pointer.position(finger), screenOf(r));
                      });
    runner.addCommand(
        "invoke OBJ onClick|onDown|onUp",
        "run one binding list of a button directly: no finger and no hit test, for tests of what "
        "lies under a layer; refused when the button does not take presses",
        [](ScriptRunner& r, const Args& a) {
            r.require(a, 2);
            Button& b = buttonOn(r, a[0]);
            // Checked here because press(), hold() and release() report a refusal only by
            // returning false, and their results are dropped below. Without it a refused invoke
            // would pass silently.
            if (const char* why = b.refusal())
                throw ScriptError(fmt::format("'{}' does not take the press: {}", b.object().path(), why));
            if (a[1] == "onClick") {
                b.press();
            } else if (a[1] == "onDown") {
                // Marks the button as held although no finger is down, so "expect held" sees true.
                // The matching end is "invoke OBJ onUp", which goes straight to the button as
                // well.
                b.hold();
            } else if (a[1] == "onUp") {
                b.release();
            } else {
                throw ScriptError(fmt::format("'{}' is not onClick, onDown or onUp", a[1]));
            }
        });
}

// Why an element is not on screen.
std::string whyHidden(const UiElement& e) {
    // Follows the conditions of UiElement::shown() and returns the first that fails, from the
    // object to the element to the layers.
    const SceneObject& o = e.object();
    if (!o.activeInHierarchy()) return fmt::format("'{}' is inactive", o.path());
    if (!e.enabled()) return fmt::format("its {} is disabled", e.type().name);
    // Walks upwards, so the nearest disabled layer is the one named. getComponents covers an
    // object that carries several layers.
    for (const SceneObject* p = &o; p != nullptr; p = p->parent())
        for (const UiLayer* layer : p->getComponents<UiLayer>())
            if (!layer->enabled()) return fmt::format("the layer '{}' is off", p->path());
    // Reached when none of the checks above explains it, so the caller still has a message to
    // print.
    return "it is hidden";
}

void addSliderCommands(ScriptRunner& runner) {
    runner.addCommand(
        "slide OBJ VALUE",
        "a finger moves a slider to VALUE (clamped into its range), running its onValueChanged "
        "bindings when the value changes; refused when the slider is not shown",
        [](ScriptRunner& r, const Args& a) {
            r.require(a, 2);
            Slider& s = componentOn<Slider>(r.object(a[0]), "Slider");
            const float value = ScriptRunner::real(a[1]);
            // slide() also returns true when the clamped value equals the old one, so false can
            // only mean that the slider is not shown.
            if (!s.slide(value))
                throw ScriptError(fmt::format("'{}' is not shown: {}", s.object().path(), whyHidden(s)));
        });
}

void addShownExpectations(ScriptRunner& runner) {
    runner.addExpectation("expect text OBJ TEXT",
                          "the object's text (its own, else the first below it) is TEXT",
                          [](ScriptRunner& r, const Args& a) -> Found {
                              r.require(a, 2);
                              SceneObject& o = r.object(a[0]);
                              Text* t = findText(o);
                              // An object without any text is a mistake in the script, so it
                              // throws instead of counting as an unmet expectation.
                              if (t == nullptr) throw ScriptError(fmt::format("'{}' has no Text", o.path()));
                              // An empty Found means the expectation is met; otherwise the
                              // returned string tells what was there instead. The other
                              // expectations here answer the same way.
                              if (t->text() == a[1]) return std::nullopt;
                              // Quoted so that an empty text or stray spaces at the ends can be
                              // seen.
                              return fmt::format("\"{}\"", t->text());
                          });
    runner.addExpectation(
        "expect value OBJ NUMBER [TOL]",
        "a slider's or scrollbar's value, or an image's fill amount, within TOL (0.0001)",
        [](ScriptRunner& r, const Args& a) -> Found {
            r.require(a, 2);
            SceneObject& o = r.object(a[0]);
            float v = 0;
            // The order decides for an object with several of these: a slider with an image on the
            // same object is read as a slider, and its fill amount is ignored.
            if (const auto* s = o.getComponent<Slider>()) {
                v = s->value();
            } else if (const auto* sb = o.getComponent<Scrollbar>()) {
                v = sb->value();
            } else if (const auto* im = o.getComponent<Image>()) {
                v = im->fillAmount();
            } else {
                throw ScriptError(fmt::format("'{}' has no Slider, Scrollbar or Image", o.path()));
            }
            // The bound is inclusive and absorbs float rounding. With the default tolerance, 0.5
            // accepts 0.50005 but not 0.5002.
            if (std::fabs(v - ScriptRunner::number(a[1])) <= ScriptRunner::tolerance(a, 2))
                return std::nullopt;
            return fmt::format("{}", v);
        });
    runner.addExpectation("expect sprite OBJ NAME",
                          "the object's image shows the sprite of that name (none: no sprite)",
                          [](ScriptRunner& r, const Args& a) -> Found {
                              r.require(a, 2);
                              const auto& sprite = componentOn<Image>(r.object(a[0]), "Image").sprite();
                              // A missing sprite is given a name of its own, so one string
                              // comparison covers both forms of the command.
                              const std::string shown = sprite ? sprite->name : "none";
                              return shown == a[1] ? Found{} : Found{shown};
                          });
    runner.addExpectation("expect layer OBJ on|off", "the layer is enabled, or not",
                          [](ScriptRunner& r, const Args& a) -> Found {
                              r.require(a, 2);
                              // Reads this layer's own flag only: an inactive object or a disabled
                              // layer further up does not make it "off".
                              bool on = componentOn<UiLayer>(r.object(a[0]), "UiLayer").enabled();
                              if (on == ScriptRunner::boolean(a[1])) return std::nullopt;
                              return on ? "on" : "off";
                          });
    runner.addExpectation("expect clickable OBJ true|false",
                          "the button itself takes presses (active, enabled, layers shown, interactable); "
                          "what lies over it is click's to find",
                          [](ScriptRunner& r, const Args& a) -> Found {
                              r.require(a, 2);
                              // The reason is kept, not just the yes or no, so an unmet
                              // expectation can say "false (the button is not interactable)".
                              const char* why = buttonOn(r, a[0]).refusal();
                              bool clickable = why == nullptr;
                              if (clickable == ScriptRunner::boolean(a[1])) return std::nullopt;
                              return clickable ? std::string("true") : fmt::format("false ({})", why);
                          });
    runner.addExpectation("expect held OBJ true|false", "a button is held by a finger, or not",
                          [](ScriptRunner& r, const Args& a) -> Found {
                              r.require(a, 2);
                              // The button's own flag is read, not the router's fingers, so a hold
                              // made by "invoke OBJ onDown" counts too.
                              bool held = buttonOn(r, a[0]).held();
                              return held == ScriptRunner::boolean(a[1]) ? Found{}
                                                                         : Found{held ? "true" : "false"};
                          });
}

}  // namespace

// The only function here visible to other files; the helpers above are reached through the lambdas
// registered from here.
void addUiScriptCommands(ScriptRunner& runner) {
    runner.section("interface (engine/ui)");
    addFingerCommands(runner);
    addSliderCommands(runner);
    addShownExpectations(runner);
}

}  // namespace croc
