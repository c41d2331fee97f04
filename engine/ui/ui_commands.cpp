// The interface's script commands: presses as a player makes them, and what
// the interface shows.
#include <fmt/format.h>

#include <cmath>

#include "engine/scene/world.hpp"
#include "engine/script/script_runner.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layer.hpp"
#include "engine/ui/ui_types.hpp"

namespace croc {

namespace {

using Args = ScriptRunner::Args;
using Found = std::optional<std::string>;


template <class C>
C& componentOn(SceneObject& o, const char* kind) {
    if (C* c = o.getComponent<C>()) return *c;
    throw ScriptError(fmt::format("'{}' has no {}", o.path(), kind));
}

Button& buttonOn(ScriptRunner& r, const std::string& ref) {
    return componentOn<Button>(r.object(ref), "Button");
}

// Runs a press through the button, as a player would; a refused press is a script error.
void pressThrough(ScriptRunner& r, const Args& a, const char* usage, bool (Button::*press)()) {
    ScriptRunner::require(a, 1, usage);
    Button& b = buttonOn(r, a[0]);
    if (const char* why = b.refusal())
        throw ScriptError(fmt::format("'{}' does not take the press: {}", b.object().path(), why));
    (b.*press)();
}

// A held button's press or release operation, called directly.
void callDirect(ScriptRunner& r, const Args& a, const char* usage) {
    ScriptRunner::require(a, 2, usage);
    Behaviour& b = r.target(a[0]);
    if (b.type().operationIndex(a[1]) < 0)
        throw ScriptError(fmt::format("{} has no operation '{}'", b.type().name, a[1]));
    r.world().callOperation(b, a[1]);
}

// The text element of an object: its own, else the first one below it.
Text* findText(const SceneObject& o) {
    if (Text* t = o.getComponent<Text>()) return t;
    for (const auto& child : o.children())
        if (Text* t = findText(*child)) return t;
    return nullptr;
}

}  // namespace

void addUiScriptCommands(ScriptRunner& runner) {
    runner.addCommand(
        "click", [](ScriptRunner& r, const Args& a) { pressThrough(r, a, "click OBJ", &Button::press); });
    runner.addCommand("hold",
                      [](ScriptRunner& r, const Args& a) { pressThrough(r, a, "hold OBJ", &Button::hold); });
    runner.addCommand("release", [](ScriptRunner& r, const Args& a) {
        pressThrough(r, a, "release OBJ", &Button::release);
    });
    runner.addCommand("down", [](ScriptRunner& r, const Args& a) { callDirect(r, a, "down TARGET OP"); });
    runner.addCommand("up", [](ScriptRunner& r, const Args& a) { callDirect(r, a, "up TARGET OP"); });

    runner.addExpectation("text", [](ScriptRunner& r, const Args& a) -> Found {
        ScriptRunner::require(a, 2, "expect text OBJ TEXT");
        SceneObject& o = r.object(a[0]);
        Text* t = findText(o);
        if (t == nullptr) throw ScriptError(fmt::format("'{}' has no Text", o.path()));
        if (t->text() == a[1]) return std::nullopt;
        return fmt::format("\"{}\"", t->text());
    });
    runner.addExpectation("value", [](ScriptRunner& r, const Args& a) -> Found {
        ScriptRunner::require(a, 2, "expect value OBJ NUMBER [TOL]");
        SceneObject& o = r.object(a[0]);
        float v = 0;
        if (const auto* s = o.getComponent<Slider>()) {
            v = s->value();
        } else if (const auto* sb = o.getComponent<Scrollbar>()) {
            v = sb->value();
        } else if (const auto* im = o.getComponent<Image>()) {
            v = im->fillAmount();
        } else {
            throw ScriptError(fmt::format("'{}' has no Slider, Scrollbar or Image", o.path()));
        }
        double want = ScriptRunner::number(a[1]);
        double tol = a.size() > 2 ? ScriptRunner::number(a[2]) : 1e-4;
        if (std::fabs(v - want) <= tol) return std::nullopt;
        return fmt::format("{}", v);
    });
    runner.addExpectation("layer", [](ScriptRunner& r, const Args& a) -> Found {
        ScriptRunner::require(a, 2, "expect layer OBJ on|off");
        bool on = componentOn<UiLayer>(r.object(a[0]), "UiLayer").enabled();
        if (on == ScriptRunner::boolean(a[1])) return std::nullopt;
        return on ? "on" : "off";
    });
    runner.addExpectation("clickable", [](ScriptRunner& r, const Args& a) -> Found {
        ScriptRunner::require(a, 2, "expect clickable OBJ true|false");
        const char* why = buttonOn(r, a[0]).refusal();
        bool clickable = why == nullptr;
        if (clickable == ScriptRunner::boolean(a[1])) return std::nullopt;
        return clickable ? std::string("true") : fmt::format("false ({})", why);
    });
}

}  // namespace croc
