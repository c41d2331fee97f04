// The lifecycle order of behaviours, as a player's scene sees it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <numeric>

#include "engine/scene/module.hpp"
#include "tests/support/test_world.hpp"

namespace croc::test {
namespace {

using ::testing::ElementsAre;

const char* twoObjects = R"({ "objects": [
  { "name": "A", "components": [ { "type": "Recorder", "fields": { "label": "a" } } ] },
  { "name": "B", "components": [ { "type": "Recorder", "enabled": false, "fields": { "label": "b" } } ],
    "children": [ { "name": "C", "components": [ { "type": "Recorder", "fields": { "label": "c" } } ] } ] }
]})";

TEST(Lifecycle, SceneLoadCreatesEverythingBeforeAnythingStarts) {
    auto world = worldWithScene(twoObjects);
    // Disabled b is created but not enabled; starts wait for the first frame.
    EXPECT_THAT(takeEvents(), ElementsAre("a created", "a enabled", "b created", "c created", "c enabled"));
    world->frame();
    // 1/60 s is less than one physics step, so the first frame has none.
    EXPECT_THAT(eventsOf(takeEvents(), "a"), ElementsAre("a started", "a frame", "a after"));
}

TEST(Lifecycle, StartRunsOnceBeforeTheFirstFrameEvent) {
    auto world = worldWithScene(twoObjects);
    takeEvents();
    world->frames(3);
    auto events = eventsOf(takeEvents(), "c");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "c started");
    EXPECT_EQ(std::count(events.begin(), events.end(), "c started"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "c frame"), 3);
}

TEST(Lifecycle, DisabledBehaviourGetsNoFrameEventsUntilEnabled) {
    auto world = worldWithScene(twoObjects);
    takeEvents();
    world->frames(2);
    auto* b = world->findPath("B")->getComponent<Recorder>();
    EXPECT_TRUE(eventsOf(takeEvents(), "b").empty());
    b->setEnabled(true);
    EXPECT_THAT(takeEvents(), ElementsAre("b enabled")) << "enabled runs inside the call";
    world->frame();
    EXPECT_THAT(eventsOf(takeEvents(), "b"), ElementsAre("b started", "b frame", "b after"));
}

TEST(Lifecycle, DeactivatingAParentDisablesEverythingBelowInsideTheCall) {
    auto world = worldWithScene(twoObjects);
    world->frame();
    auto* b = world->findPath("B")->getComponent<Recorder>();
    b->setEnabled(true);
    takeEvents();
    world->findPath("B")->setActive(false);
    EXPECT_THAT(takeEvents(), ElementsAre("b disabled", "c disabled"));
    world->frames(2);
    EXPECT_TRUE(eventsOf(takeEvents(), "c").empty()) << "inactive objects get no frame events";
    world->findPath("B")->setActive(true);
    EXPECT_THAT(takeEvents(), ElementsAre("b enabled", "c enabled")) << "created and started run only once";
}

TEST(Lifecycle, CreatedWaitsForTheFirstActivation) {
    auto world = worldWithScene(R"({ "objects": [
      { "name": "Off", "active": false, "components": [ { "type": "Recorder", "fields": { "label": "off" } } ] }
    ]})");
    world->frames(2);
    EXPECT_TRUE(takeEvents().empty());
    world->findPath("Off")->setActive(true);
    EXPECT_THAT(takeEvents(), ElementsAre("off created", "off enabled"));
}

TEST(Lifecycle, AnOperationThatDeactivatesItsOwnObjectRunsToItsEnd) {
    auto world = worldWithScene(twoObjects);
    world->frame();
    takeEvents();
    auto* a = world->findPath("A")->getComponent<Recorder>();
    EXPECT_TRUE(world->callOperation(*a, "deactivateSelf"));
    EXPECT_THAT(takeEvents(), ElementsAre("a disabled", "a still running"));
}

TEST(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndSendsDisabled) {
    auto world = worldWithScene(twoObjects);
    world->frame();
    takeEvents();
    SceneObject* a = world->findPath("A");
    Handle<SceneObject> handle(a);
    world->destroy(*a);
    EXPECT_TRUE(handle.valid()) << "still there until the end of the frame";
    world->frame();
    auto events = eventsOf(takeEvents(), "a");
    EXPECT_THAT(events, ElementsAre("a physics", "a frame", "a after", "a disabled"));
    EXPECT_FALSE(handle.valid());
    EXPECT_EQ(world->findPath("A"), nullptr);
}

TEST(Lifecycle, DestroyAfterADelayUsesGameTime) {
    auto world = worldWithScene(twoObjects);
    Handle<SceneObject> a(world->findPath("A"));
    world->clock().setTimeScale(0.5f);
    world->destroy(*a, 1.0);
    world->step(1.9);
    EXPECT_TRUE(a.valid());
    world->step(0.2);
    EXPECT_FALSE(a.valid());
}

TEST(Lifecycle, DelayedDestroysOfOneObjectMergeAndTheEarliestStands) {
    auto world = worldWithScene(twoObjects);
    Handle<SceneObject> a(world->findPath("A"));
    Handle<SceneObject> b(world->findPath("B"));
    // A asks for its destroy in 2 s every frame: one entry waits, and the first request stands.
    for (int i = 0; i < 100; ++i) {  // 100 frames of 1/60 s: 1.67 s
        world->destroy(*a, 2.0);
        world->frame();
        ASSERT_EQ(world->delayedDestroyCount(), 1u);
    }
    world->step(0.25);
    EXPECT_TRUE(a.valid()) << "still there just before 2 s after the first request";
    world->step(0.15);
    EXPECT_FALSE(a.valid());
    EXPECT_EQ(world->delayedDestroyCount(), 0u);

    // A later, shorter request brings it forward; a longer one does not put it off.
    world->destroy(*b, 3.0);
    world->destroy(*b, 1.0);
    world->destroy(*b, 5.0);
    EXPECT_EQ(world->delayedDestroyCount(), 1u);
    world->step(0.98);
    EXPECT_TRUE(b.valid());
    world->step(0.04);
    EXPECT_FALSE(b.valid());
}

TEST(Lifecycle, AnObjectDestroyedAtOnceLeavesNoDelayedEntryBehind) {
    auto world = worldWithScene(twoObjects);
    Handle<SceneObject> a(world->findPath("A"));
    world->destroy(*a, 1.0);
    world->destroy(*a);
    world->frames(2);
    EXPECT_FALSE(a.valid());
    EXPECT_EQ(world->delayedDestroyCount(), 0u) << "its entry goes at the next end of frame";
    world->step(1.5);  // the old due time passes with nothing left to destroy
    EXPECT_EQ(world->log().engineCount(), 0u);
}

TEST(Lifecycle, HookListsHoldOnlyTheHooksATypeOverrides) {
    auto world = makeWorld();
    const TypeInfo* frameOnly = world->registry().find("FrameOnly");
    const TypeInfo* recorder = world->registry().find("Recorder");
    ASSERT_NE(frameOnly, nullptr);
    EXPECT_EQ(frameOnly->hooks, HookFrame);
    EXPECT_EQ(recorder->hooks & (HookFrame | HookAfterFrame | HookPhysicsStep | HookStarted),
              HookFrame | HookAfterFrame | HookPhysicsStep | HookStarted);
    auto& f = world->createObject("F").addComponent<FrameOnly>();
    world->frames(4);
    EXPECT_EQ(f.frames, 4);
}

// Notes its number at every frame event; number 0 also switches others on and off.
class Numbered : public Behaviour {
  public:
    static inline std::vector<int> frames;
    int n = 0;
    static void describe(TypeBuilder<Numbered>& t) { CROC_FIELDS(t, n); }
    void onFrame() override {
        frames.push_back(n);
        if (n != 0 || !switching) return;
        world().findPath("S100")->getComponent<Numbered>()->setEnabled(false);  // further on: skipped now
        world().findPath("S140")->getComponent<Numbered>()->setEnabled(true);   // further on: runs now
        world().findPath("S1")->setActive(false);  // off and on before its turn: runs
        world().findPath("S1")->setActive(true);
    }
    static inline bool switching = false;
};

std::vector<int> numbers(int from, int to) {
    std::vector<int> v(static_cast<std::size_t>(to - from));
    std::iota(v.begin(), v.end(), from);
    return v;
}

// A frame pass over many behaviours (more than one word of live bits) runs exactly the live
// ones in the order they were made, also when a call switches others on or off during the
// pass, and after destroyed ones leave the list.
TEST(Lifecycle, AFramePassRunsTheLiveBehavioursInOrderWhateverChangesDuringIt) {
    std::string objects;
    for (int n = 0; n < 150; ++n)
        objects += fmt::format(R"({}{{ "name": "S{}", "components": [ {{ "type": "Numbered", "enabled": {},
            "fields": {{ "n": {} }} }} ] }})",
                               n == 0 ? "" : ",", n, n == 140 || n == 64 ? "false" : "true", n);
    WorldOptions options;
    options.modules.push_back(typesModule([](TypeRegistry& r) { r.add<Numbered>("Numbered"); }));
    auto world = worldWithScene(R"({ "objects": [)" + objects + "]}", std::move(options));
    auto without = [](std::vector<int> v, std::initializer_list<int> gone) {
        std::erase_if(v, [&](int x) { return std::find(gone.begin(), gone.end(), x) != gone.end(); });
        return v;
    };
    Numbered::frames.clear();
    world->frame();
    EXPECT_EQ(Numbered::frames, without(numbers(0, 150), {64, 140}));

    Numbered::switching = true;
    Numbered::frames.clear();
    world->frame();
    Numbered::switching = false;
    EXPECT_EQ(Numbered::frames, without(numbers(0, 150), {64, 100}));

    world->destroy(*world->findPath("S2"));
    world->findPath("S64")->getComponent<Numbered>()->setEnabled(true);
    world->frame();  // S2 leaves at the end of this frame, the list closing up behind it
    Numbered::frames.clear();
    world->frame();
    EXPECT_EQ(Numbered::frames, without(numbers(0, 150), {2, 100}));  // S64 and S140 stay on
    world->findPath("S149")->getComponent<Numbered>()->setEnabled(false);
    world->findPath("S3")->setActive(false);
    Numbered::frames.clear();
    world->frame();
    EXPECT_EQ(Numbered::frames, without(numbers(0, 150), {2, 3, 100, 149}));
}

TEST(Lifecycle, ComponentsAddedAtRunTimeStartTheirLifeAtOnce) {
    auto world = makeWorld();
    SceneObject& o = world->createObject("Made");
    auto& r = o.addComponent<Recorder>();
    r.label = "m";  // set after created ran, so that event carries no label
    world->frame();
    EXPECT_THAT(takeEvents(), ElementsAre(" created", " enabled", "m started", "m frame", "m after"));
}

TEST(Lifecycle, CopiesGetTheirOwnLifecycleAndInternalReferences) {
    auto world = worldWithScene(R"({ "objects": [
      { "name": "Prefab", "components": [ { "type": "Recorder", "fields": { "label": "p", "other": "Prefab/Eye" } } ],
        "children": [ { "name": "Eye" } ] },
      { "name": "Outside" }
    ]})");
    takeEvents();
    SceneObject& copy = world->instantiate(*world->findPath("Prefab"), Vec3(5, 0, 0), Quat(1, 0, 0, 0));
    EXPECT_EQ(copy.name(), "Prefab(Clone)");
    EXPECT_NEAR(copy.transform().position().x, 5, 1e-5);
    auto* r = copy.getComponent<Recorder>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->label, "p");
    EXPECT_EQ(r->other.get(), copy.child("Eye")) << "a reference inside the copy points into the copy";
    EXPECT_THAT(takeEvents(), ElementsAre("p created", "p enabled"));
}

}  // namespace
}  // namespace croc::test
