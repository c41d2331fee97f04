// The crane-to-loader hand-over and the stage gates: lvlrestri and the loading
// point loa_scr.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/legacy_animation.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/store/settings_store.hpp"
#include "game/construction/crancon2.hpp"
#include "game/earthworks/loa_scr.hpp"
#include "game/earthworks/loader.hpp"
#include "game/earthworks/lvlrestri.hpp"
#include "game/state/keys.hpp"
#include "tests/game/level_world.hpp"
#include "tests/support/scene_builder.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::test::componentAt;
using croc::test::objectAt;
using json = croc::test::scene::Json;
namespace sb = croc::test::scene;

// Every problem the type's `croc check` expectations find on `c`.
template <class T>
std::vector<std::string> problems(croc::World& world, const T& c) {
    std::vector<std::string> found;
    // The type parameter selects both the registry entry and the component, so a check always
    // receives the type it was registered for. An empty result means the expectation holds.
    for (const auto& e : world.registry().find<T>()->expectations)
        if (auto p = e.check(c)) found.push_back(*p);
    return found;
}

// ---- loader ----

// The crane's side shown, the loader's hidden, the crane slewing both ways.
std::string loaderScene(bool crane) {
    // Three of the loader's objects start hidden and three shown. `load` has to flip all six, so
    // none of the checks on them passes by default.
    json objects = json::array();
    objects.push_back(
        sb::object("Loader", json::array({sb::component("loader", {{"machine", "Machine"},
                                                                   {"machinecam", "MachineCam"},
                                                                   {"crancontrol", "CraneControl"},
                                                                   {"machinebefore", "Before"},
                                                                   {"rcccanvas", "Controls"},
                                                                   {"krncam", "CraneCam"}})})));
    for (const char* name : {"Machine", "MachineCam", "Controls"})
        objects.push_back(sb::inactive(name));
    for (const char* name : {"CraneControl", "Before", "CraneCam"})
        objects.push_back(sb::object(name));
    // The crane is optional because `load` must also work in a scene where `crancon2::sou` is
    // empty.
    if (crane) {
        json slew = sb::component("crancon2", {{"X", "Crane/Top"}, {"v1", "Crane/Slew"}});
        // The sound loops, so it cannot run out by itself during a test. When it is silent after
        // `load`, something stopped it.
        json sound = sb::component("AudioSource", {{"clip", "slew"}, {"loop", true}});
        objects.push_back(
            sb::object("Crane", json::array({slew}),
                       json::array({sb::object("Top"), sb::object("Slew", json::array({sound}))})));
    }
    return sb::sceneText(objects, {{"clips", {{"slew", {{"length", 2}}}}}});
}

TEST(Loader, LoadHandsOverAndStopsTheCraneHeldBothWays) {
    auto world = atLevel(1, loaderScene(true));
    // The static `sou` gives access to the crane of the world just built, so the reference must
    // not be used beyond that world.
    crancon2& crane = *crancon2::sou;
    world->callOperation(crane, "right1");
    world->frames(10);
    croc::AudioSource& sound = componentAt<croc::AudioSource>(*world, "Crane/Slew");
    // Without a playing sound at this point, the later check that it is silent would prove nothing
    // about `load`.
    ASSERT_TRUE(sound.isPlaying());
    // The right button is never released, so both direction flags are up when `load` runs and it
    // has to clear the two of them.
    world->callOperation(crane, "left1");  // both buttons held now

    ASSERT_TRUE(world->callOperation(componentAt<loader>(*world, "Loader"), "load"));
    for (const char* shown : {"Machine", "MachineCam", "Controls"})
        EXPECT_TRUE(objectAt(*world, shown).activeSelf()) << shown;
    for (const char* hidden : {"CraneControl", "Before", "CraneCam"})
        EXPECT_FALSE(objectAt(*world, hidden).activeSelf()) << hidden;
    EXPECT_FALSE(crane.right);
    EXPECT_FALSE(crane.left);
    EXPECT_FALSE(sound.isPlaying());

    // The rotation is sampled after the hand-over and must be exactly equal 30 frames later. No
    // tolerance is needed, since a stopped crane leaves it untouched, and even slow slewing would
    // show.
    const croc::Quat stopped = objectAt(*world, "Crane/Top").transform().localRotation();
    world->frames(30);
    EXPECT_EQ(objectAt(*world, "Crane/Top").transform().localRotation(), stopped);
    EXPECT_EQ(world->log().engineCount(), 0u);
}

TEST(Loader, WithoutACraneTheHandOverCompletesWithOneLine) {
    auto world = atLevel(1, loaderScene(false));
    // `sou` is static and could outlive a single world, so this makes sure that no crane of an
    // earlier test is still reachable.
    ASSERT_FALSE(crancon2::sou);
    EXPECT_TRUE(world->callOperation(componentAt<loader>(*world, "Loader"), "load"));
    EXPECT_TRUE(objectAt(*world, "Machine").activeSelf());
    EXPECT_FALSE(objectAt(*world, "CraneCam").activeSelf());
    // The absent crane costs one log line, not the hand-over: the objects are switched all the
    // same.
    EXPECT_EQ(world->log().engineCount(), 1u);
    EXPECT_TRUE(world->log().contains("loader.load: no crancon2 in the scene, no crane slewing to stop"));
}

TEST(Loader, ACraneWithoutItsSoundStillLetsGoOfBothWays) {
    auto world = atLevel(1, loaderScene(true));
    crancon2& crane = *crancon2::sou;
    crane.v1 = {};
    // The flags are set directly because going through the button operations would involve the
    // sound that was just removed.
    crane.right = crane.left = true;
    world->callOperation(componentAt<loader>(*world, "Loader"), "load");
    EXPECT_FALSE(crane.right);
    EXPECT_FALSE(crane.left);
    EXPECT_TRUE(objectAt(*world, "Machine").activeSelf());
    // Letting go of right and of left each reports the absent sound, which makes two lines. Both
    // flags still drop, so the fault in one stop does not keep the other from running.
    EXPECT_EQ(world->log().engineCount(), 2u) << "one fault line for each stop without its sound";
}

TEST(Loader, TheCheckNamesEveryMissingObject) {
    // Two of the six fields point at the Loader object itself, merely to be set. The other four
    // must appear together in a single message, in the order given there.
    auto world = atLevel(1, R"({ "objects": [ { "name": "Loader", "components": [
        { "type": "loader", "fields": { "machine": "Loader", "krncam": "Loader" } } ] } ] })");
    const auto found = problems(*world, componentAt<loader>(*world, "Loader"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], "not set: machinecam, crancontrol, machinebefore, rcccanvas");
    auto good = atLevel(1, loaderScene(true));
    EXPECT_TRUE(problems(*good, componentAt<loader>(*good, "Loader")).empty());
}

// ---- stage gates ----

// A gate of `type` at the origin with twenty hidden stages, and a car parked away from it.
std::string gateScene(const std::string& type, int stages = stageCount) {
    // The row feeds both `levelnew` and the objects under Stages, so list index i and Stage<i> are
    // the same object.
    const sb::Row row = sb::inactiveRow("Stages", "Stage", stages);
    json gate = sb::component(type, {{"levelnew", row.paths}});
    json trigger = sb::component("BoxCollider", {{"isTrigger", true}, {"size", {4, 4, 4}}});
    json components = json::array({gate, trigger});
    // A loading point also needs an animation and a second box. The 4-unit box is added first and
    // the 2-unit box second, and the loading point tests below rely on that order when they index
    // the colliders.
    if (type == "loa_scr") {
        components.push_back(sb::component("BoxCollider", {{"isTrigger", true}, {"size", {2, 2, 2}}}));
        components.push_back(sb::component("LegacyAnimation"));
    }
    // The car gets no tag here, so the reveals below do not depend on one. At 50 units it is well
    // outside either box.
    json car = sb::at(sb::object("Car", json::array({sb::component("BoxCollider")})), {50, 0, 0});
    return sb::sceneText(
        json::array({sb::object("Stages", json::array(), row.objects), sb::object("Gate", components), car}));
}

void drive(croc::World& world, const croc::Vec3& where) {
    // The car jumps instead of travelling, and the frames that follow let physics report the entry
    // or exit before the caller checks anything.
    objectAt(world, "Car").transform().setPosition(where);
    world.frames(2);
}

std::vector<int> shownStages(croc::World& world) {
    // Returns indices in rising order, not level numbers: level 8 appears as 7.
    std::vector<int> shown;
    for (int i = 0; i < stageCount; ++i)
        if (objectAt(world, "Stages/Stage" + std::to_string(i)).activeSelf()) shown.push_back(i);
    return shown;
}

TEST(StageGates, EachEntryRevealsTheStageOfLevelsOneToTwentyOnly) {
    struct Case {
        int level;
        std::vector<int> shown;
    };
    // Levels 1 and 20 are the two ends of the valid range, mapped to indices 0 and 19. Levels 0,
    // 21 and -3 lie outside it and must reveal nothing.
    const Case cases[] = {{1, {0}}, {8, {7}}, {20, {19}}, {0, {}}, {21, {}}, {-3, {}}};
    for (const char* type : {"lvlrestri", "loa_scr"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(type) + " level " + std::to_string(c.level));
            auto world = atLevel(c.level, gateScene(type));
            world->frames(2);
            EXPECT_TRUE(shownStages(*world).empty()) << "nothing before an entry";
            drive(*world, {0, 0, 0});
            EXPECT_EQ(shownStages(*world), c.shown);
            // A level outside the range is passed over silently. Only a level within the range
            // whose stage is absent from the list logs a fault, as the short list below shows.
            EXPECT_EQ(world->log().engineCount(), 0u);
        }
    }
}

TEST(StageGates, ARevealAfterTheStageWasHiddenShowsItAgain) {
    auto world = atLevel(5, gateScene("lvlrestri"));
    drive(*world, {0, 0, 0});
    objectAt(*world, "Stages/Stage4").setActive(false);
    // The car has to leave first, because an entry is reported only when a new overlap begins.
    drive(*world, {50, 0, 0});
    drive(*world, {0, 0, 0});
    EXPECT_EQ(shownStages(*world), std::vector<int>{4});
}

TEST(StageGates, AShortStageListFaultsTheEntryAndTheCheckNamesIt) {
    // Level 12 needs index 11, while ten stages end at index 9, so the entry faults. The check
    // reports level 11 instead, the first level without a stage, because it examines the list and
    // not the current level.
    auto world = atLevel(12, gateScene("lvlrestri", 10));
    drive(*world, {0, 0, 0});
    EXPECT_EQ(world->log().engineCount(), 1u);
    const auto found = problems(*world, componentAt<lvlrestri>(*world, "Gate"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], "levelnew holds 10 stages, level 11 has none");

    auto good = atLevel(12, gateScene("lvlrestri"));
    auto& gate = componentAt<lvlrestri>(*good, "Gate");
    EXPECT_TRUE(problems(*good, gate).empty());
    // Index 6 is the stage of level 7. The gap is reported although the world is on level 12.
    gate.levelnew[6] = {};
    EXPECT_EQ(problems(*good, gate), std::vector<std::string>{"levelnew's stage of level 7 is not set"});
}

// ---- loa_scr ----

TEST(LoadingPoint, StandsStillUntilTheFirstEntryAndRunsOnAfterwards) {
    // Level 0 has no stage, which separates starting the animation from revealing one.
    auto world = atLevel(0, gateScene("loa_scr"));
    auto& animation = componentAt<croc::LegacyAnimation>(*world, "Gate");
    auto& point = componentAt<loa_scr>(*world, "Gate");
    EXPECT_FALSE(animation.enabled());
    // The point keeps the first box on its object, here the 4-unit one.
    EXPECT_EQ(point.collider.get(), objectAt(*world, "Gate").getComponents<croc::BoxCollider>()[0]);

    drive(*world, {0, 0, 0});
    EXPECT_TRUE(animation.enabled()) << "the animation starts even on a level without a stage";
    // This first exit turns the boxes solid, so the return below is no new entry. The animation
    // must keep running through both moves.
    drive(*world, {50, 0, 0});
    drive(*world, {0, 0, 0});
    EXPECT_TRUE(animation.enabled());
}

TEST(LoadingPoint, TheFirstExitTurnsBothCollidersSolidAndSwitchesTheSecondOff) {
    auto world = atLevel(3, gateScene("loa_scr"));
    // These pointers are fetched once and used throughout: the exit changes the colliders in place
    // and does not replace them.
    const auto boxes = objectAt(*world, "Gate").getComponents<croc::BoxCollider>();
    drive(*world, {0, 0, 0});
    EXPECT_TRUE(boxes[0]->isTrigger);
    EXPECT_TRUE(boxes[1]->isTrigger);

    drive(*world, {50, 0, 0});
    // Both boxes lose their trigger flag, but only the first stays enabled, so it alone still acts
    // as a solid body.
    EXPECT_FALSE(boxes[0]->isTrigger);
    EXPECT_FALSE(boxes[1]->isTrigger);
    EXPECT_TRUE(boxes[0]->enabled());
    EXPECT_FALSE(boxes[1]->enabled());
    EXPECT_EQ(componentAt<loa_scr>(*world, "Gate").colliders.size(), 2u);

    // Solid now: driving in again is no entry, so nothing more is revealed.
    objectAt(*world, "Stages/Stage2").setActive(false);
    drive(*world, {0, 0, 0});
    EXPECT_TRUE(shownStages(*world).empty());
    EXPECT_EQ(world->log().engineCount(), 0u);
}

TEST(LoadingPoint, TheCheckNamesAMissingAnimationAndTooFewOrNoTriggerColliders) {
    struct Case {
        const char* components;
        const char* problem;
    };
    // Each case breaks one rule and keeps the others, so exactly one problem is expected. The
    // second, for example, has an animation and a trigger but only one box.
    const Case cases[] = {
        {R"([ { "type": "BoxCollider", "fields": { "isTrigger": true } }, { "type": "BoxCollider" } ])",
         "no LegacyAnimation on the loading point"},
        {R"([ { "type": "LegacyAnimation" }, { "type": "BoxCollider", "fields": { "isTrigger": true } } ])",
         "the loading point has 1 box colliders, two are turned solid when something leaves"},
        {R"([ { "type": "LegacyAnimation" }, { "type": "BoxCollider" }, { "type": "BoxCollider" } ])",
         "no box collider of the loading point is a trigger: nothing ever enters it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        json components = json::parse(c.components);
        // A full stage row keeps the check of `levelnew` quiet, leaving only the problem of the
        // case.
        const sb::Row row = sb::inactiveRow("Stages", "Stage", stageCount);
        components.push_back(sb::component("loa_scr", {{"levelnew", row.paths}}));
        auto world = atLevel(1, sb::sceneText(json::array({sb::object("Stages", json::array(), row.objects),
                                                           sb::object("Gate", components)})));
        EXPECT_EQ(problems(*world, componentAt<loa_scr>(*world, "Gate")),
                  std::vector<std::string>{c.problem});
    }
}

}  // namespace
}  // namespace croc::game::test
