// The nitro button (NitroBoost): the push along the car's forward up to the
// boost speed while held, the gauge burning and filling, the dry tank, and the
// car found again by its tag.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>

#include "engine/physics/rigid_body.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/slider.hpp"
#include "game/racing/nitro_boost.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::test::componentAt;
using croc::test::objectAt;

// Two cars in the air without gravity, facing +x; only "Car" is active. The
// push is 10 m/s² up to 5 m/s; the gauge burns 0.2 and fills 0.1 a second.
const char* nitroScene = R"({ "objects": [
  { "name": "Gauge", "components": [ { "type": "Slider", "fields": { "value": 1 } } ] },
  { "name": "Car", "tag": "Player", "rotation": [0, 90, 0], "components": [
      { "type": "BoxCollider", "fields": { "size": [1, 1, 2] } },
      { "type": "RigidBody", "fields": { "mass": 1000, "useGravity": false } } ] },
  { "name": "Spare", "tag": "Player", "active": false, "position": [0, 0, 20], "rotation": [0, 90, 0],
    "components": [
      { "type": "BoxCollider", "fields": { "size": [1, 1, 2] } },
      { "type": "RigidBody", "fields": { "mass": 1000, "useGravity": false } } ] },
  { "name": "Nitro", "components": [ { "type": "NitroBoost", "fields": {
      "gauge": "Gauge", "boostSpeed": 5, "push": 10, "burnRate": 0.2, "fillRate": 0.1, "readyAt": 0.25 } } ] }
]})";

class Nitro {
  public:
    Nitro() : world(croc::test::worldWithScene(nitroScene)) { world->frame(); }
    std::unique_ptr<croc::World> world;

    NitroBoost& nitro() const { return componentAt<NitroBoost>(*world, "Nitro"); }
    croc::Slider& gauge() const { return componentAt<croc::Slider>(*world, "Gauge"); }
    croc::Vec3 velocity(const char* car) const { return componentAt<croc::RigidBody>(*world, car).velocity; }
    void press(const char* op) const { ASSERT_TRUE(world->callOperation(nitro(), op)); }
};

TEST(NitroBoostPush, HeldItPushesTheCarForwardUpToTheBoostSpeedAndBurnsTheGauge) {
    struct Case {
        double seconds;
        float speed;  // m/s along +x
        float gauge;
    };
    // 10 m/s² reaches 5 m/s in half a second, and no more however long it is held.
    const Case cases[] = {{0.25, 2.5f, 0.95f}, {1, 5, 0.8f}, {3, 5, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("held {} s", c.seconds));
        Nitro n;
        n.press("fire");
        n.world->step(c.seconds);
        EXPECT_TRUE(n.nitro().boosting());
        EXPECT_NEAR(n.velocity("Car").x, c.speed, 0.25f);
        EXPECT_NEAR(n.velocity("Car").z, 0, 1e-3f);
        EXPECT_NEAR(n.gauge().value(), c.gauge, 0.01f);
        EXPECT_EQ(n.world->log().engineCount(), 0u);
    }
}

TEST(NitroBoostPush, LetGoTheCarCoastsAndTheGaugeFillsToTheTop) {
    Nitro n;
    n.press("fire");
    n.world->step(1);
    n.press("stop");
    n.world->step(1);
    EXPECT_FALSE(n.nitro().boosting());
    EXPECT_NEAR(n.velocity("Car").x, 5, 0.25f) << "no push either way once let go";
    EXPECT_NEAR(n.gauge().value(), 0.9f, 0.01f);
    n.world->step(5);
    EXPECT_FLOAT_EQ(n.gauge().value(), 1);
}

TEST(NitroBoostPush, ADryTankPushesOnlyOnceItHasFilledToReady) {
    for (float start : {0.01f, 0.0f}) {  // drained by a drum, burnt to nothing
        SCOPED_TRACE(fmt::format("gauge at {}", start));
        Nitro n;
        n.gauge().setValue(start);
        n.press("fire");
        n.world->step(0.5);
        EXPECT_TRUE(n.nitro().dry());
        EXPECT_NEAR(n.velocity("Car").x, 0, 1e-3f);
        EXPECT_NEAR(n.gauge().value(), start + 0.05f, 0.01f) << "it fills while dry, held or not";
        n.world->step(2.5);  // past 0.25
        EXPECT_FALSE(n.nitro().dry());
        EXPECT_GT(n.velocity("Car").x, 1);
    }
}

TEST(NitroBoostPush, BurntDownWhileHeldItStopsPushingAndFillsAgain) {
    Nitro n;
    n.gauge().setValue(0.05f);
    n.press("fire");
    n.world->step(0.1);
    EXPECT_TRUE(n.nitro().boosting()) << "a low gauge that is not dry still pushes";
    n.world->step(0.4);  // 0.2 a second burns the 0.04 above dry
    EXPECT_TRUE(n.nitro().dry());
    EXPECT_FALSE(n.nitro().boosting());
    const float speed = n.velocity("Car").x;
    n.world->step(1);
    EXPECT_NEAR(n.velocity("Car").x, speed, 1e-3f);
    EXPECT_NEAR(n.gauge().value(), 0.14f, 0.01f);  // dry at 0.2 s, then 1.3 s of filling
}

TEST(NitroBoostPush, ItPushesWhicheverCarIsThePlayersNow) {
    Nitro n;
    n.press("fire");
    n.world->step(0.2);
    objectAt(*n.world, "Car").setActive(false);
    objectAt(*n.world, "Spare").setActive(true);
    n.world->step(0.2);
    EXPECT_GT(n.velocity("Spare").x, 1);
    EXPECT_NEAR(n.velocity("Car").x, 2, 0.25f) << "the old car keeps what it had";
    EXPECT_EQ(n.world->log().engineCount(), 0u);
}

TEST(NitroBoostPush, NoPlayersCarMeansNoPushAndNoFault) {
    Nitro n;
    objectAt(*n.world, "Car").setActive(false);
    n.press("fire");
    n.world->step(0.5);
    EXPECT_NEAR(n.gauge().value(), 0.9f, 0.01f) << "the nitro still burns";
    EXPECT_EQ(n.world->log().engineCount(), 0u);
}

}  // namespace
}  // namespace croc::game::test
