#pragma once
// rcoket, rcoket1: rocket launchers. When created a launcher shows its missile
// template; from its start it copies the template every 2 s to its own fixed
// launch point, unrotated, for as long as its object stays active. What a copy
// does then is up to the behaviours the template carries (a mover flies it off).
// The template lives under an inactive holder, so it never runs itself and the
// copies keep coming.

#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class RocketLauncher : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> MissileBarrel;  // the missile template
    bool fireRate = false;                          // not used
    int fireTime = 0;                               // not used

    static constexpr double interval = 2;  // s between copies

    static void describe(croc::TypeBuilder<RocketLauncher>& t);
    // The launchers' shared registration: fields, "Func" and the template check.
    template <class T>
    static void describeLauncher(croc::TypeBuilder<T>& t) {
        t.template inherit<RocketLauncher>();
        t.expect("a missile template under an inactive holder",
                 [](const T& l) { return l.templateProblem(); });
    }

    void onCreated() override;
    void onStarted() override;
    croc::Sequence Func();

    const croc::Vec3& launchPoint() const { return launch_; }

  protected:
    explicit RocketLauncher(const croc::Vec3& launch) : launch_(launch) {}

  private:
    std::optional<std::string> templateProblem() const;

    croc::Vec3 launch_;
};

class rcoket : public RocketLauncher {
  public:
    rcoket() : RocketLauncher({-10.7f, 27.1f, 480.4f}) {}
    static void describe(croc::TypeBuilder<rcoket>& t) { describeLauncher(t); }
};

class rcoket1 : public RocketLauncher {
  public:
    rcoket1() : RocketLauncher({437.4f, 20.4f, 48.4f}) {}
    static void describe(croc::TypeBuilder<rcoket1>& t) { describeLauncher(t); }
};

}  // namespace croc::game
