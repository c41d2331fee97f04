// Scene loads, handles, fault containment, class-wide fields and finding objects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/scene_walk.hpp"
#include "tests/support/test_world.hpp"

namespace croc::test {
namespace {

using ::testing::ElementsAre;

// A behaviour the tests steer from outside. The scene text fills its described fields, and
// callOperation and invoke reach its methods by the names given to op, so renaming an entry in
// describe also means changing the fixtures and the tests that use the name.
class Loader : public Behaviour {
  public:
    // These three are static, so worlds alive at the same time share them. The ClassFields tests
    // rely on that, and on a new world resetting them.
    static inline Handle<Loader> instance;
    static inline int loadsAsked = 0;
    static inline bool flag = false;
    std::string next;
    // Not described, so scene data cannot set it. It is filled only by go, which makes it proof
    // that go ran past its load request.
    std::string afterRequest;
    Handle<SceneObject> target;
    List<Handle<SceneObject>> items;

    static void describe(TypeBuilder<Loader>& t) {
        t.field("next", &Loader::next).field("target", &Loader::target).field("items", &Loader::items);
        // Class-wide fields are declared apart from instance fields. The ClassFields tests expect
        // these to be back at their defaults once a new world exists.
        t.classField("instance", &Loader::instance).classField("loadsAsked", &Loader::loadsAsked);
        t.classField("flag", &Loader::flag);
        t.op("go", &Loader::go).op("twice", &Loader::twice).op("useTarget", &Loader::useTarget);
        t.op("useItem", &Loader::useItem).op("useInstance", &Loader::useInstance).op("later", &Loader::later);
    }
    // The Loader created last takes the shared handle, so with two worlds alive it points into the
    // one whose scene was loaded later.
    void onCreated() override { instance = this; }
    void go() {
        // This only files a request. The current scene, this object included, lives until the end
        // of the frame, which is why the member writes below are still valid.
        world().loadScene(next);
        ++loadsAsked;
        afterRequest = "ran";  // code after a load request still runs
    }
    void twice() {
        // The order matters: the later request replaces the earlier one, so the frame must end in
        // "first" and "second" must never show up.
        world().loadScene("second");
        world().loadScene("first");
    }
    // The fixture gives target no value, so the arrow finds a missing reference and the operation
    // is abandoned before setName.
    void useTarget() { target->setName("used"); }
    // There is no range check here on purpose of the tests: the list itself reports an index
    // outside it, and an element that is present but missing is reported as items[i].
    void useItem(int i) { items[i]->setName("used"); }
    void useInstance() { instance->next = "x"; }
    void later() { log().game("later"); }
};

// References are written as object names. The items list holds one live handle at 0 and a missing
// one at 1, which gives the fault cases both kinds of element. Keeper is marked to survive loads
// and Level is not.
const char* first = R"({ "objects": [
  { "name": "Keeper", "survive": true, "components": [ { "type": "Recorder", "fields": { "label": "keeper" } } ] },
  { "name": "Level", "components": [ { "type": "Loader", "fields": { "next": "second", "items": ["Level", null] } },
                                     { "type": "Recorder", "fields": { "label": "level" } } ] }
]})";
const char* second = R"({ "objects": [
  { "name": "Other", "components": [ { "type": "Recorder", "fields": { "label": "other" } } ] }
]})";

// Starts in "first" with "second" ready to load. The module registers Loader so that the scene
// text can name it as a component type.
std::unique_ptr<World> loaderWorld() {
    WorldOptions options;
    options.modules.push_back(typesModule([](TypeRegistry& r) { r.add<Loader>("Loader"); }));
    return worldWithScenes({{"first", first}, {"second", second}}, std::move(options));
}

// Nothing is checked for null, so call this only while "first" is loaded; "second" has no Level
// object. Call it again after a reload, because the rebuilt scene holds a different Loader.
Loader& loader(World& w) {
    return *w.findPath("Level")->getComponent<Loader>();
}

TEST(SceneLoad, IsDeferredToTheEndOfTheFrameAndCodeAfterTheRequestRuns) {
    auto world = loaderWorld();
    Loader& l = loader(*world);
    world->callOperation(l, "go");
    EXPECT_EQ(l.afterRequest, "ran");
    EXPECT_EQ(world->sceneName(), "first");
    // Drops the events recorded while the first scene was set up, so the checks below see only
    // what this one frame causes.
    takeEvents();
    // The reference l is not to be used after this frame, since its scene is gone. That is why
    // afterRequest is read earlier.
    world->frame();
    EXPECT_EQ(world->sceneName(), "second");
    auto events = takeEvents();
    // Shows that Level's recorder did report something, so the check for no disabled event cannot
    // pass merely because the list is empty.
    EXPECT_TRUE(eventsOf(events, "level").size() >= 1);
    EXPECT_THAT(eventsOf(events, "level"), ::testing::Not(::testing::Contains("level disabled")))
        << "an unload sends no disabled events";
    EXPECT_THAT(eventsOf(events, "other"), ElementsAre("other created", "other enabled"));
    EXPECT_EQ(world->findPath("Level"), nullptr);
}

TEST(SceneLoad, TheLastRequestOfAFrameWins) {
    auto world = loaderWorld();
    world->callOperation(loader(*world), "twice");
    world->frame();
    EXPECT_EQ(world->sceneName(), "first");
    EXPECT_NE(world->findPath("Level"), nullptr);
}

TEST(SceneLoad, SurvivorsKeepTheirStateAndPendingCalls) {
    auto world = loaderWorld();
    auto* keeper = world->findPath("Keeper")->getComponent<Recorder>();
    keeper->pings = 7;
    // Due at half a second, inside the one second stepped below. Going from 7 to 8 pings shows
    // both that the count was kept and that the call ran exactly once.
    keeper->invoke("ping", 0.5);
    world->callOperation(loader(*world), "go");
    world->step(1.0);
    EXPECT_EQ(world->sceneName(), "second");
    // An assertion that stops the test: if the survivor had been replaced, the old pointer could
    // not be read on the next line.
    ASSERT_EQ(world->findPath("Keeper")->getComponent<Recorder>(), keeper);
    EXPECT_EQ(keeper->pings, 8);
}

TEST(SceneLoad, TheDyingScenesPendingCallsDieWithIt) {
    auto world = loaderWorld();
    Loader& l = loader(*world);
    // The call would come due within the stepped second and write to the log, so a log without it
    // shows the load dropped it.
    l.invoke("later", 0.5);
    world->callOperation(l, "go");
    world->step(1.0);
    EXPECT_FALSE(world->log().contains("later"));
}

TEST(SceneLoad, ReloadRebuildsTheCurrentScene) {
    auto world = loaderWorld();
    // Changes the live object only. Reading "second" again after the reload shows that the field
    // was filled afresh from the scene text.
    loader(*world).next = "changed";
    world->reloadScene();
    world->frame();
    EXPECT_EQ(loader(*world).next, "second");
    // The surviving keeper stays and the scene brings its own again: the game decides which one lives.
    EXPECT_EQ(world->findAll<Recorder>().size(), 3u);
}

TEST(SceneLoad, UnknownScenesAreLoggedAndIgnored) {
    auto world = loaderWorld();
    world->loadScene("nowhere");
    // Scenes can also be asked for by number. The world has two, so 9 is out of range, and each of
    // the two bad requests adds one engine log entry.
    world->loadScene(9);
    world->frame();
    EXPECT_EQ(world->sceneName(), "first");
    EXPECT_EQ(world->log().engineCount(), 2u);
}

TEST(Handles, ReadMissingOnceTheTargetIsDestroyed) {
    auto world = loaderWorld();
    Handle<SceneObject> obj(world->findPath("Level"));
    Handle<Loader> beh(&loader(*world));
    Handle<SceneObject> never;
    EXPECT_TRUE(obj && beh);
    EXPECT_FALSE(never);
    // Destroying the object also ends its behaviours, so the handle to the Loader must read
    // missing along with the handle to Level.
    world->destroy(*obj);
    world->frame();
    EXPECT_FALSE(obj.valid());
    EXPECT_FALSE(beh.valid());
    // A new object may reuse the slot; the old handle still reads missing.
    world->createObject("New");
    EXPECT_FALSE(obj.valid());
    // Using a missing handle throws instead of reaching whatever now occupies the slot.
    EXPECT_THROW((void)obj->name(), MissingReference);
}

// One operation that must fail, its argument ({} where it takes none) and the whole log line
// expected, compared exactly.
struct FaultCase {
    const char* op;
    OpArg arg;
    const char* line;
};

// These cases run under the name Faults/FaultContainment. The plain TESTs below share the suite
// name but not this fixture.
class FaultContainment : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultContainment, AbortsOnlyTheOperationAndNamesTheField) {
    auto world = loaderWorld();
    Loader& l = loader(*world);
    EXPECT_FALSE(world->callOperation(l, GetParam().op, GetParam().arg));
    // Stops here if the log is empty, because back() on the next line needs an entry.
    ASSERT_EQ(world->log().engineCount(), 1u);
    EXPECT_EQ(world->log().entries().back().text, GetParam().line);
    world->frame();  // the game goes on
    // The same behaviour takes another call afterwards: a fault abandons one operation and does
    // not switch its owner off.
    EXPECT_TRUE(world->callOperation(l, "later"));
}

// The items list has two elements, so 2 and -1 fall outside it and get the "no element" line with
// the size. Index 1 is inside the list but holds null, so it gets the missing reference line
// instead.
INSTANTIATE_TEST_SUITE_P(
    Faults, FaultContainment,
    ::testing::Values(
        FaultCase{"useTarget",
                  {},
                  "Loader on 'Level' in useTarget: field 'target' is a missing SceneObject reference"},
        FaultCase{"useItem", 2, "Loader on 'Level' in useItem: field 'items' has no element 2 (it has 2)"},
        FaultCase{"useItem", -1, "Loader on 'Level' in useItem: field 'items' has no element -1 (it has 2)"},
        FaultCase{"useItem", 1,
                  "Loader on 'Level' in useItem: field 'items[1]' is a missing SceneObject reference"}));

TEST(FaultContainment, AFaultInAFrameEventSkipsOnlyThatBehaviour) {
    class Bad : public Behaviour {
      public:
        Handle<SceneObject> gone;
        static void describe(TypeBuilder<Bad>& t) { t.field("gone", &Bad::gone); }
        // The field is never set, so this faults in each frame it runs.
        void onFrame() override { gone->setActive(true); }
    };
    WorldOptions options;
    options.modules.push_back(typesModule([](TypeRegistry& r) { r.add<Bad>("Bad"); }));
    auto world = makeWorld(std::move(options));
    world->createObject("B").addComponent<Bad>();
    auto& f = world->createObject("F").addComponent<FrameOnly>();
    world->frames(3);
    EXPECT_EQ(f.frames, 3);
    // Three entries for three frames: Bad is called again each time and reports each time, while
    // the other behaviour's count also reaches 3.
    EXPECT_EQ(world->log().count("Bad on 'B' in frame: field 'gone' is a missing SceneObject reference"), 3u);
}

// A fault inside a call from one behaviour into another names the callee and its field,
// then the caller whose operation was abandoned.
TEST(FaultContainment, AFaultInACalledBehaviourNamesThatBehaviourAndItsField) {
    // It declares no operations because Caller reaches it by plain C++ calls. The world started
    // only the Caller's operation, yet the report has to name this class as the owner of the
    // field.
    class Callee : public Behaviour {
      public:
        Handle<SceneObject> scor;
        List<Handle<SceneObject>> marks;
        static void describe(TypeBuilder<Callee>& t) {
            t.field("scor", &Callee::scor).field("marks", &Callee::marks);
        }
        void win() { scor->setName("won"); }
        // The list is never filled, so index 3 is reported against a size of 0.
        void mark() { marks[3]->setName("x"); }
    };
    class Caller : public Behaviour {
      public:
        Handle<Callee> outcome;
        Handle<SceneObject> own;
        static void describe(TypeBuilder<Caller>& t) {
            t.field("outcome", &Caller::outcome).field("own", &Caller::own);
            t.op("bite", &Caller::bite).op("count", &Caller::count).op("look", &Caller::look);
        }
        void bite() { outcome->win(); }
        void count() { outcome->mark(); }
        void look() { own->setName("seen"); }
    };
    WorldOptions options;
    options.modules.push_back(typesModule([](TypeRegistry& r) {
        r.add<Callee>("Callee");
        r.add<Caller>("Caller");
    }));
    auto world = makeWorld(std::move(options));
    auto& callee = world->createObject("Outcome").addComponent<Callee>();
    auto& caller = world->createObject("Croc").addComponent<Caller>();
    // Only outcome is set. With own left missing, look fails in Caller itself, and its line
    // therefore has no "called from" part.
    caller.outcome = &callee;
    const std::pair<const char*, const char*> cases[] = {
        {"bite",
         "Callee on 'Outcome' (called from Caller on 'Croc' in bite): field 'scor' is a missing "
         "SceneObject reference"},
        {"count",
         "Callee on 'Outcome' (called from Caller on 'Croc' in count): field 'marks' has no element 3 "
         "(it has 0)"},
        {"look", "Caller on 'Croc' in look: field 'own' is a missing SceneObject reference"},
    };
    for (const auto& [op, line] : cases) {
        EXPECT_FALSE(world->callOperation(caller, op));
        // All three cases use one world and its log keeps growing, so only the newest entry
        // belongs to the current case.
        EXPECT_EQ(world->log().entries().back().text, line);
    }
}

TEST(ClassFields, ANewWorldResetsThem) {
    {
        auto world = loaderWorld();
        EXPECT_TRUE(Loader::instance.valid());
        // Dirties the shared state. The block then ends this world, so the one made below starts
        // with leftovers to clear.
        Loader::loadsAsked = 5;
        Loader::flag = true;
    }
    WorldOptions options;
    // Loader is registered again so the new world knows its class fields. No scene holding one is
    // loaded, so no onCreated can set instance before the checks.
    options.modules.push_back(typesModule([](TypeRegistry& r) { r.add<Loader>("Loader"); }));
    auto world = makeWorld(std::move(options));
    EXPECT_FALSE(Loader::instance.valid());
    EXPECT_EQ(Loader::loadsAsked, 0);
    EXPECT_FALSE(Loader::flag);
}

TEST(ClassFields, AnOlderWorldEndingLeavesTheNewerWorldsStateAlone) {
    auto older = loaderWorld();
    auto newer = loaderWorld();  // made while the older one lives, as `world = make()` does
    Loader& l = loader(*newer);
    // Set after both worlds exist, since making a world resets these fields. A value of 3 after
    // the older world ends shows that its teardown left them alone.
    Loader::loadsAsked = 3;
    older.reset();
    EXPECT_EQ(Loader::instance.get(), &l);
    EXPECT_EQ(Loader::loadsAsked, 3);
    // The Loader that instance points to ends here, so l must not be used from now on.
    newer.reset();
    EXPECT_FALSE(Loader::instance.valid()) << "its own references go with it";
}

TEST(ClassFields, AnInstanceReferenceOutlivesItsSceneAsMissing) {
    auto world = loaderWorld();
    Loader& l = loader(*world);
    EXPECT_EQ(Loader::instance.get(), &l);
    world->callOperation(l, "go");
    world->frame();
    // The second scene has no Loader to set instance again, so it reads missing rather than
    // pointing at the destroyed one.
    EXPECT_FALSE(Loader::instance.valid());
}

TEST(Find, ByNameAndTagSeeOnlyActiveObjectsInSceneOrder) {
    auto world = worldWithScene(R"({ "objects": [
      { "name": "P", "tag": "Prey", "children": [ { "name": "Q", "tag": "Prey" } ] },
      { "name": "Q", "tag": "Prey", "active": false },
      { "name": "R", "tag": "Prey" },
      { "name": "Q" }
    ]})");
    // Three objects are called Q. The child of P comes first in scene order, because children are
    // visited before the next root.
    EXPECT_EQ(world->find("Q"), world->findPath("P/Q"));
    std::vector<std::string> names;
    for (SceneObject* o : world->findWithTag("Prey"))
        names.push_back(o->path());
    EXPECT_THAT(names, ElementsAre("P", "P/Q", "R"));
    world->findPath("P")->setActive(false);
    // Switching P off hides P/Q as well. Of the two root Qs the first is inactive, so find returns
    // the second. Path indices do count inactive objects, which makes that one Q[1].
    EXPECT_EQ(world->find("Q"), world->findPath("Q[1]"));
    // Only R is left: P and P/Q are now off and the tagged root Q was off from the start.
    EXPECT_EQ(world->findWithTag("Prey").size(), 1u);
    EXPECT_TRUE(world->findWithTag("Nobody").empty());
}

TEST(Find, PathsTakeIndicesAndKeepBracketsThatAreNoIndex) {
    auto world = worldWithScene(R"({ "objects": [
      { "name": "A", "children": [ { "name": "B" }, { "name": "B", "children": [ { "name": "C" } ] } ] },
      { "name": "Lamp [x]" }, { "name": "A" }
    ]})");
    // An index counts siblings of the same name from 0. The roots are A, Lamp [x] and A, so A[1]
    // is the third root.
    EXPECT_EQ(world->findPath("A[1]"), world->roots()[2].get());
    EXPECT_EQ(world->findPath("A/B[1]/C")->path(), "A/B[1]/C");
    EXPECT_EQ(world->findPath("A/B[2]"), nullptr);
    // The text in these brackets is not a number, so it stays part of the name.
    EXPECT_EQ(world->findPath("Lamp [x]"), world->roots()[1].get());
    EXPECT_EQ(world->findPath("A/B/C"), nullptr);  // C is under the second B
}

TEST(Modules, AWorldHoldsOnlyTheModulesItIsGivenInOrder) {
    World core;  // the scene core alone: no module types, no systems
    EXPECT_EQ(core.registry().find("BoxCollider"), nullptr);
    SceneObject& lamp = core.createObject("Lamp");
    EXPECT_THROW(lamp.addComponent<Recorder>(), std::logic_error);  // no module registered it
    std::vector<std::string> calls;
    WorldOptions options;
    // A module is a name, a step that registers types and a step that installs into the world.
    // Both lambdas write to calls by reference, so it is declared before the world is built.
    options.modules.push_back({"first", [&](TypeRegistry&) { calls.push_back("types first"); },
                               [&](World&) { calls.push_back("install first"); }});
    options.modules.push_back({"second",
                               [&](TypeRegistry& r) {
                                   calls.push_back("types second");
                                   r.add<Recorder>("Recorder");
                               },
                               {}});
    World world(std::move(options));
    // Types from all modules go in before any install step runs, so an install can count on types
    // from modules later in the list. The second module's empty install step is simply passed
    // over.
    EXPECT_THAT(calls, ElementsAre("types first", "types second", "install first"));
    EXPECT_NE(world.registry().find("Recorder"), nullptr);
}

TEST(Walk, VisitsInSceneOrderSkipsAndStopsAndNests) {
    auto world = worldWithScene(R"({ "objects": [
      { "name": "A", "children": [ { "name": "A1", "children": [ { "name": "A11" } ] }, { "name": "A2" } ] },
      { "name": "B" }
    ]})");
    std::vector<std::string> seen;
    walkScene(world->roots(), [&](SceneObject& o) {
        seen.push_back(o.name());
        if (o.name() == "A1") return Walk::SkipChildren;
        if (o.name() == "A2") {
            // A walk started inside another walk's visitor. It begins with A1 itself and goes on
            // to A11, which the outer walk skipped, and the outer walk then carries on to B. This
            // visitor returns nothing, which means it never skips or stops.
            walkSubtree(*world->findPath("A/A1"),
                        [&](SceneObject& inner) { seen.push_back("in " + inner.name()); });
        }
        return o.name() == "B" ? Walk::Stop : Walk::Continue;
    });
    EXPECT_THAT(seen, ElementsAre("A", "A1", "A2", "in A1", "in A11", "B"));
    // The walk returns the object at which the visitor stopped it.
    SceneObject* stopped = walkScene(
        world->roots(), [](SceneObject& o) { return o.name() == "A2" ? Walk::Stop : Walk::Continue; });
    EXPECT_EQ(stopped, world->findPath("A/A2"));
    // A stopped walk leaves nothing behind for the next one.
    seen.clear();
    walkScene(world->roots(), [&](SceneObject& o) { seen.push_back(o.name()); });
    EXPECT_THAT(seen, ElementsAre("A", "A1", "A11", "A2", "B"));
}

}  // namespace
}  // namespace croc::test
