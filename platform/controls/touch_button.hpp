#pragma once
// An on-screen button that is held: pressed by a finger, released when it
// lifts. Its press binding can be switched off: a press while it is off is
// ignored, and switching it off under a held press releases that press, so
// what the button drives stops at once. A press is taken only while the
// button is live and its interface layers are shown.
//
// It has no frame hooks; it is a behaviour so that an interface Button's
// held events can bind to its "press" and "release" operations (the window's
// mouse and the `down` / `up` script commands then reach it).

#include <string>

#include "engine/core/list.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/binding.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::platform {

class TouchButton final : public Behaviour {
  public:
    std::string control;      // what it stands for ("sprint"); scripts find the button by it
    List<Binding> onPress;    // run when a press is taken
    List<Binding> onRelease;  // run when a taken press ends

    static void describe(TypeBuilder<TouchButton>& t);

    // The finger goes down / comes up. press() is false when the press is ignored.
    bool press();
    void release();
    bool held() const { return held_ && isActiveAndEnabled(); }

    // The press binding's enabled flag (scene field "pressEnabled", default on).
    bool pressBindingEnabled() const { return pressEnabled_; }
    void setPressBindingEnabled(bool enabled);

  protected:
    void liveChanged(bool live, bool objectDeactivated) override;

  private:
    void pressOperation() { press(); }

    bool pressEnabled_ = true;
    bool held_ = false;
};

}  // namespace croc::platform
