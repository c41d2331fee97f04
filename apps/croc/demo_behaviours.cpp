#include "apps/croc/demo_behaviours.hpp"

#include <fmt/format.h>

#include "engine/scene/world.hpp"

namespace croc::app {

namespace {

class DemoLamp : public Behaviour {
public:
    Handle<SceneObject> bulb;
    float interval = 0.5f;
    int blinks = 0;

    static void describe(TypeBuilder<DemoLamp>& t) {
        t.field("bulb", &DemoLamp::bulb).field("interval", &DemoLamp::interval).field("blinks", &DemoLamp::blinks);
        t.op("blink", &DemoLamp::blink);
    }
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
        t.field("speed", &DemoWalker::speed).field("legTime", &DemoWalker::legTime).field("legs", &DemoWalker::legs);
        t.op("walk", &DemoWalker::walk);
    }
    void onStarted() override { startSequence(walk(), "walk"); }
    void onFrame() override { transform().translate(axis::forward * speed * deltaTime()); }
    Sequence walk() {
        for (int i = 0; i < 4; ++i) {
            co_await wait(legTime);
            transform().rotate(axis::up, 90);
            ++legs;
            Vec3 p = transform().position();
            log().game(fmt::format("walker turns at ({:.1f}, {:.1f})", p.x, p.z));
        }
    }
};

}  // namespace

void registerDemoTypes(TypeRegistry& registry) {
    registry.add<DemoLamp>("DemoLamp");
    registry.add<DemoWalker>("DemoWalker");
}

}  // namespace croc::app
