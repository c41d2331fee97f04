/*
 * Three small behaviours that exercise delayed calls, sequences and slider bindings, each keeping
 * a count of what it did. The classes are private to this file, so registerDemoTypes is the one
 * way to reach them.
 */
#include "apps/croc/demo_behaviours.hpp"

#include <fmt/format.h>

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/slider.hpp"

namespace croc::app {

namespace {

class DemoLamp : public Behaviour {
  public:
    // The scene must set this before the first blink, which dereferences it.
    Handle<SceneObject> bulb;
    float interval = 0.5f;
    int blinks = 0;

    static void describe(TypeBuilder<DemoLamp>& t) {
        CROC_FIELDS(t, bulb, interval, blinks);
        CROC_OPS(t, blink);
    }
    // The same interval serves as first delay and as period. The method is named by a string, so
    // renaming blink means changing it here too.
    void onStarted() override { invokeRepeating("blink", interval, interval); }
    void blink() {
        bulb->setActive(!bulb->activeSelf());
        ++blinks;
        log().game(fmt::format("lamp {}", bulb->activeSelf() ? "on" : "off"));
    }
};

class DemoWalker : public Behaviour {
  public:
    float speed = 1;
    float legTime = 1;
    int legs = 0;

    static void describe(TypeBuilder<DemoWalker>& t) {
        CROC_FIELDS(t, speed, legTime, legs);
        CROC_OPS(t, walk);
    }
    void onStarted() override { startSequence(walk(), "walk"); }
    // Movement goes on every frame and walk only turns, so a side is speed times legTime long: 1
    // unit with the defaults.
    void onFrame() override { transform().translate(axis::forward * speed * deltaTime()); }
    Sequence walk() {
        // Four turns of 90 degrees make 360, which brings the walker back to its first heading.
        for (int i = 0; i < 4; ++i) {
            co_await wait(legTime);
            transform().rotate(axis::up, 90);
            ++legs;
            Vec3 p = transform().position();
            log().game(fmt::format("walker turns at ({:.1f}, {:.1f})", p.x, p.z));
        }
    }
};

// A machine's arm that a slider raises: its onValueChanged binding calls follow, which tilts
// the arm about its own x axis from level (the slider at its minimum) to maxAngle (at its maximum).
class DemoArm : public Behaviour {
  public:
    Handle<Slider> slider;
    float maxAngle = 90;  // degrees
    int moves = 0;

    static void describe(TypeBuilder<DemoArm>& t) {
        CROC_FIELDS(t, slider, maxAngle, moves);
        CROC_OPS(t, follow);
    }
    void follow() {
        // The angle is set, not added, so repeated calls with one slider value leave the arm where
        // it is. A normalized value of 0.5 with maxAngle 90 gives 45 degrees.
        transform().setLocalEulerAngles(Vec3(slider->normalizedValue() * maxAngle, 0, 0));
        ++moves;
    }
};

}  // namespace

void registerDemoTypes(TypeRegistry& registry) {
    registry.add<DemoLamp>("DemoLamp");
    registry.add<DemoWalker>("DemoWalker");
    registry.add<DemoArm>("DemoArm");
}

}  // namespace croc::app
