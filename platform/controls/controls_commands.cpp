/*
 * Adds a script command and an expectation that drive and check the sprint button without a
 * finger. Both look the button up again through ControlsService each time they run, so no pointer
 * is kept between script lines. The command goes through the button's own press and release, so
 * its bindings run and its conditions for taking a press still apply.
 */
#include "platform/controls/controls_commands.hpp"

#include "engine/scene/world.hpp"
#include "engine/script/script_runner.hpp"
#include "platform/controls/controls_service.hpp"
#include "platform/controls/touch_button.hpp"

namespace croc::platform {

namespace {

using Args = ScriptRunner::Args;
using Found = std::optional<std::string>;

// Throws both when the World has no ControlsService and when no button matches, so a caller can
// use the reference without a null check.
TouchButton& sprintButton(ScriptRunner& r) {
    auto* controls = r.world().system<ControlsService>();
    TouchButton* button = controls != nullptr ? controls->button("sprint") : nullptr;
    if (button == nullptr) throw ScriptError("no live touch button with control \"sprint\"");
    return *button;
}

}  // namespace

void addControlsScriptCommands(ScriptRunner& runner) {
    runner.section("touch controls (platform/controls)");
    runner.addCommand(
        "sprint on|off",
        "hold or release the sprint button directly, as the window's Shift key does (no finger)",
        [](ScriptRunner& r, const Args& a) {
            r.require(a, 1);
            TouchButton& button = sprintButton(r);
            // A refused press is what a player would meet too; `expect sprint` tells it.
            if (ScriptRunner::either(a[0], "on", "off")) {
                button.press();
            } else {
                button.release();
            }
        });
    runner.addExpectation("expect sprint held|released|enabled|disabled",
                          "the sprint button is held, or its press binding is switched on",
                          [](ScriptRunner& r, const Args& a) -> Found {
                              r.require(a, 1);
                              TouchButton& button = sprintButton(r);
                              if (a[0] == "held" || a[0] == "released") {
                                  // held() is also false while the button is not live, so such a
                                  // button reads as released.
                                  bool held = button.held();
                                  // An empty result means the expectation is met; otherwise the
                                  // string is the state found, so "expect sprint held" on a free
                                  // button returns "released".
                                  return held == (a[0] == "held") ? Found{} : (held ? "held" : "released");
                              }
                              bool enabled = button.pressBindingEnabled();
                              return enabled == ScriptRunner::either(a[0], "enabled", "disabled")
                                         ? Found{}
                                         : (enabled ? "enabled" : "disabled");
                          });
}

}  // namespace croc::platform
