// The rocket launchers: a copy of the template every 2 s at each launcher's
// own point, copies that keep coming while each flies off and destroys itself,
// the stop with the launcher's object, and the check for a template that
// would run (and vanish) on its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/reflect.hpp"
#include "game/props/rcoket.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::Vec3;

// A missile's stand-in mover: asks every frame for its own destroy `after` s later, as the
// movers the scenes give a missile do.
class Expire : public croc::Behaviour {
  public:
    float after = 5;
    static void describe(croc::TypeBuilder<Expire>& t) { CROC_FIELDS(t, after); }
    void onFrame() override { world().destroy(object(), after); }
};

std::string launcherScene(const std::string& type, bool underInactiveHolder) {
    const std::string missile = R"({ "name": "Missile", "tag": "missile", "active": false,
        "components": [ { "type": "Expire" } ] })";
    const std::string holder =
        underInactiveHolder ? R"({ "name": "Holder", "active": false, "children": [ )" + missile + " ] }"
                            : missile;
    const std::string path = underInactiveHolder ? "Holder/Missile" : "Missile";
    return R"({ "objects": [ )" + holder + R"(,
        { "name": "Launcher", "components": [ { "type": ")" +
           type + R"(", "fields": { "MissileBarrel": ")" + path + R"(" } } ] } ] })";
}

std::unique_ptr<croc::World> launcher(const std::string& type, bool underInactiveHolder = true) {
    croc::WorldOptions o;
    o.modules.push_back(croc::typesModule([](croc::TypeRegistry& r) { r.add<Expire>("Expire"); }, "expire"));
    return croc::test::worldWithScene(launcherScene(type, underInactiveHolder), std::move(o));
}

struct Launcher {
    const char* type;
    Vec3 point;
};
const Launcher launchers[] = {{"rcoket", {-10.7f, 27.1f, 480.4f}}, {"rcoket1", {437.4f, 20.4f, 48.4f}}};

TEST(Rcoket, ThreeCopiesAtTheLaunchPointAfterSixSecondsWhileTheTemplateStaysPut) {
    for (const Launcher& l : launchers) {
        SCOPED_TRACE(l.type);
        auto world = launcher(l.type);
        world->frame();
        EXPECT_TRUE(croc::test::objectAt(*world, "Holder/Missile").activeSelf()) << "shown when created";
        world->step(1.95);
        EXPECT_TRUE(world->findWithTag("missile").empty());
        world->step(4.15);  // 6.1 s
        const auto copies = world->findWithTag("missile");
        ASSERT_EQ(copies.size(), 3u);
        for (croc::SceneObject* copy : copies) {
            EXPECT_EQ(copy->parent(), nullptr);
            const Vec3 p = copy->transform().position();
            EXPECT_NEAR(p.x, l.point.x, 1e-3);
            EXPECT_NEAR(p.y, l.point.y, 1e-3);
            EXPECT_NEAR(p.z, l.point.z, 1e-3);
            EXPECT_NEAR(croc::angleBetween(copy->transform().rotation(), croc::Quat{1, 0, 0, 0}), 0, 1e-3);
        }
        EXPECT_FALSE(croc::test::objectAt(*world, "Holder/Missile").activeInHierarchy());
    }
}

// Each copy lives 5 s, so at most three fly at once, and the launcher never runs dry.
TEST(Rcoket, CopiesKeepComingAndTheirNumberStaysBounded) {
    auto world = launcher("rcoket");
    std::size_t most = 0;
    for (int second = 1; second <= 60; ++second) {
        world->step(1);
        most = std::max(most, world->findWithTag("missile").size());
    }
    EXPECT_EQ(most, 3u);
    const std::size_t at60 = world->findWithTag("missile").size();
    EXPECT_GE(at60, 2u);
    world->step(2.05);
    EXPECT_GE(world->findWithTag("missile").size(), 2u) << "a new copy came";
    EXPECT_LE(world->delayedDestroyCount(), 3u);
    EXPECT_EQ(world->log().engineCount(), 0u);
}

TEST(Rcoket, TheLaunchesEndWithTheLaunchersObject) {
    auto world = launcher("rcoket1");
    world->step(3);
    ASSERT_EQ(world->findWithTag("missile").size(), 1u);
    croc::test::objectAt(*world, "Launcher").setActive(false);
    world->step(1);
    croc::test::objectAt(*world, "Launcher").setActive(true);
    world->step(2.5);  // copies last 5 s: the first is still there, no second came
    EXPECT_EQ(world->findWithTag("missile").size(), 1u);
}

// A template that runs itself flies off and is gone: every later copy faults and the chain ends.
TEST(Rcoket, ATemplateOutsideAnInactiveHolderIsReportedAndEndsTheChain) {
    auto bad = launcher("rcoket", false);
    auto good = launcher("rcoket", true);
    const auto& expectations = bad->registry().find<rcoket>()->expectations;
    ASSERT_EQ(expectations.size(), 1u);
    EXPECT_EQ(
        expectations[0].check(croc::test::componentAt<rcoket>(*bad, "Launcher")),
        "MissileBarrel 'Missile' is not under an inactive holder: the template runs its own behaviours and "
        "may be gone before the next copy");
    EXPECT_EQ(expectations[0].check(croc::test::componentAt<rcoket>(*good, "Launcher")), std::nullopt);

    bad->step(20);
    EXPECT_EQ(bad->log().engineCount(), 1u);
    EXPECT_TRUE(bad->findWithTag("missile").empty());

    auto unset = croc::test::worldWithScene(
        R"({ "objects": [ { "name": "L", "components": [ { "type": "rcoket1" } ] } ] })");
    const auto& e1 = unset->registry().find<rcoket1>()->expectations;
    ASSERT_EQ(e1.size(), 1u);
    EXPECT_EQ(e1[0].check(croc::test::componentAt<rcoket1>(*unset, "L")),
              "MissileBarrel is not set: the launcher has nothing to fire");
}

}  // namespace
}  // namespace croc::game::test
