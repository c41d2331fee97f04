// The site walk's own pieces: the goal zone runs its bindings once, for the
// player only; the briefing hides its panel and runs what the level starts.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/ui_layer.hpp"
#include "game/props/briefing.hpp"
#include "game/props/goal_zone.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::Vec3;

// Reaching the goal closes the first panel; closing the second panel closes the third too.
const char* site = R"({ "objects": [
    { "name": "Won", "components": [ { "type": "UiLayer" }, { "type": "briefing", "fields": { "panel": "Won" } } ] },
    { "name": "Brief", "components": [ { "type": "UiLayer" },
        { "type": "briefing", "fields": { "panel": "Brief", "onClose": [ { "target": "Other", "op": "close" } ] } } ] },
    { "name": "Other", "components": [ { "type": "UiLayer" }, { "type": "briefing", "fields": { "panel": "Other" } } ] },
    { "name": "Goal", "components": [
        { "type": "goal_zone", "fields": { "onEnter": [ { "target": "Won", "op": "close" } ] } },
        { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [2, 2, 2] } } ] },
    { "name": "Walker", "tag": "Player", "position": [0, 0, 30], "components": [
        { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 0.5 } } ] },
    { "name": "Dog", "tag": "dog", "position": [0, 0, -30], "components": [
        { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 0.5 } } ] } ] })";

// Sets the position outright, with no path in between, then runs two frames. The callers check the
// outcome straight after, so they rely on a trigger entry being handled within those two frames.
void moveTo(croc::World& world, const char* path, Vec3 where) {
    croc::test::objectAt(world, path).transform().setPosition(where);
    world.frames(2);
}

// The goal's only binding closes the panel "Won", so that panel's layer being enabled or not tells
// whether the bindings ran. Dog and Walker carry equal trigger spheres and differ in their tags.
TEST(GoalZone, OnlyThePlayerReachesTheGoalAndOnlyOnce) {
    auto world = croc::test::worldWithScene(site);
    world->frame();
    auto& won = croc::test::componentAt<croc::UiLayer>(*world, "Won");
    // The dog goes first and stays at the origin, so the goal must still be open to the player
    // after another object has entered it.
    moveTo(*world, "Dog", {0, 0, 0});
    EXPECT_TRUE(won.enabled());
    moveTo(*world, "Walker", {0, 0, 0});
    EXPECT_FALSE(won.enabled());
    EXPECT_TRUE(croc::test::componentAt<goal_zone>(*world, "Goal").reached);

    // The first entry hid the panel. It is shown again here because a second run of the binding
    // would otherwise leave no trace.
    won.setEnabled(true);
    // The walker must leave before it can enter again. At z = 30 its sphere of radius 0.5 is far
    // outside the box, which reaches 1 from the origin.
    moveTo(*world, "Walker", {0, 0, 30});
    moveTo(*world, "Walker", {0, 0, 0});
    EXPECT_TRUE(won.enabled()) << "a second entry runs nothing";
    EXPECT_EQ(world->log().engineCount(), 0u);
}

// Closing "Brief" also runs its onClose binding, which closes "Other". "Won" is named by neither,
// so it shows that the closing does not spread to every panel.
TEST(Briefing, CloseHidesThePanelAndRunsWhatFollows) {
    auto world = croc::test::worldWithScene(site);
    world->frame();
    croc::test::componentAt<briefing>(*world, "Brief").close();
    EXPECT_FALSE(croc::test::componentAt<croc::UiLayer>(*world, "Brief").enabled());
    EXPECT_FALSE(croc::test::componentAt<croc::UiLayer>(*world, "Other").enabled());
    EXPECT_TRUE(croc::test::componentAt<croc::UiLayer>(*world, "Won").enabled());
}

// The collider here does not set isTrigger, which is what the check must notice. The check is
// called directly on the component, so no frame has to run.
TEST(GoalZone, TheCheckWantsATriggerVolume) {
    auto world = croc::test::worldWithScene(R"({ "objects": [
        { "name": "Goal", "components": [ { "type": "goal_zone" }, { "type": "BoxCollider" } ] } ] })");
    const auto& expectations = world->registry().find<goal_zone>()->expectations;
    ASSERT_EQ(expectations.size(), 1u);
    EXPECT_EQ(expectations[0].check(croc::test::componentAt<goal_zone>(*world, "Goal")),
              "no trigger collider on its object: the goal is never reached");
}

}  // namespace
}  // namespace croc::game::test
