// How races end: the knockout rule (CheckKnock) putting out the last car of
// each lap until the player is the last, and the finish of the classic,
// one-versus-one and time-trial levels (RaceFinish); both open the result
// panel with the player's place and go back to the race menu 3 s later.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/scene_check.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/world.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/text.hpp"
#include "game/racing/check_knock.hpp"
#include "game/racing/race_finish.hpp"
#include "game/state/keys.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::test::componentAt;
using croc::test::objectAt;

// A line volume at the origin carrying `rule`; the player "P" and five rivals
// "V0".."V4" wait beside it, each in a lane of its own, with a prop "Cone".
std::string lineScene(const char* rule) {
    std::string cars;
    auto car = [&](const std::string& name, const char* tag, int lane) {
        cars += fmt::format(
            R"({{ "name": "{}", "tag": "{}", "position": [10, 0, {}],
                  "components": [ {{ "type": "BoxCollider", "fields": {{ "size": [1, 1, 1] }} }} ] }},)",
            name, tag, lane * 3);
    };
    car("P", "Player", 0);
    for (int k = 0; k < 5; ++k)
        car(fmt::format("V{}", k), "Vehicle", k + 1);
    car("Cone", "Untagged", 6);
    return fmt::format(R"({{ "objects": [
    {}
    {{ "name": "Panel", "active": false }},
    {{ "name": "Result", "components": [ {{ "type": "Text" }} ] }},
    {{ "name": "Notice", "components": [ {{ "type": "Text" }} ] }},
    {{ "name": "Line", "components": [
        {{ "type": "BoxCollider", "fields": {{ "isTrigger": true, "size": [2, 4, 40] }} }},
        {{ "type": "{}", "fields": {{ {} "WinorFail": "Panel", "WFText": "Result" }} }} ] }}
  ] }})",
                       cars, rule, std::string(rule) == "CheckKnock" ? R"("knock": "Notice",)" : "");
}

const char* menuScene = R"({ "objects": [] })";

class Race {
  public:
    Race(const char* rule, int level) {
        croc::WorldOptions o;
        o.frameTime = croc::Clock::fixedStep;
        o.settings = std::make_unique<croc::SettingsStore>();
        o.settings->set(keys::LevelNumber, level);
        world =
            croc::test::worldWithScenes({{"Game", lineScene(rule)}, {"PlayScreen", menuScene}}, std::move(o));
        world->frame();
    }

    std::unique_ptr<croc::World> world;

    // Drives the car through the line and out again, a frame each way.
    void cross(const std::string& name) const {
        croc::Transform& t = objectAt(*world, name).transform();
        const croc::Vec3 out = t.position();
        t.setPosition({0, 0, out.z});
        world->frame();
        t.setPosition(out);
        world->frame();
    }
    void crossAll(const std::vector<std::string>& order) const {
        for (const std::string& name : order)
            cross(name);
    }
    bool racing(const std::string& name) const { return objectAt(*world, name).activeSelf(); }
    bool panelShown() const { return objectAt(*world, "Panel").activeSelf(); }
    const std::string& text(const char* path) const { return componentAt<croc::Text>(*world, path).text(); }
    int key(std::string_view k) const { return world->settings().get(k); }
    bool inMenu() const { return world->sceneName() == "PlayScreen"; }
    CheckKnock& knock() const { return componentAt<CheckKnock>(*world, "Line"); }
    RaceFinish& finish() const { return componentAt<RaceFinish>(*world, "Line"); }
    // The result panel is up and the menu comes 3 s later with `winning` = 1
    // (called within a few frames of the end).
    void expectEndsAt(int position) const {
        EXPECT_TRUE(panelShown());
        EXPECT_EQ(text("Result"), fmt::format("{}  Position", position));
        EXPECT_EQ(key(keys::PlayerPos), position);
        world->step(2.85);
        EXPECT_FALSE(inMenu()) << "before 3 s";
        world->step(0.25);
        EXPECT_TRUE(inMenu()) << "after 3 s";
        EXPECT_EQ(key(keys::winning), 1);
        EXPECT_EQ(world->log().engineCount(), 0u);
    }
};

TEST(CheckKnockRule, TheSixthCarOfALapIsOutAndTheNextLapIsOneCarShorter) {
    Race r("CheckKnock", 5);
    EXPECT_EQ(r.knock().carsInRace(), 6);
    r.crossAll({"P", "V0", "V1", "V2", "V3"});
    EXPECT_EQ(r.knock().crossed(), 5);
    EXPECT_EQ(r.text("Notice"), "");
    r.cross("V4");
    EXPECT_EQ(r.text("Notice"), "6 One ");
    EXPECT_FALSE(r.racing("V4"));
    EXPECT_EQ(r.knock().crossed(), 0);
    EXPECT_EQ(r.knock().carsInRace(), 5);
    EXPECT_FALSE(r.panelShown());

    r.crossAll({"V0", "P", "V1", "V3", "V2"});
    EXPECT_EQ(r.text("Notice"), "5 One ");
    EXPECT_FALSE(r.racing("V2"));
    EXPECT_EQ(r.knock().carsInRace(), 4);
    for (const char* still : {"P", "V0", "V1", "V3"})
        EXPECT_TRUE(r.racing(still)) << still;
}

TEST(CheckKnockRule, ThePlayerLastInALapEndsTheRaceAtItsPlace) {
    struct Case {
        std::vector<std::string> before;  // cars across the line ahead of the player in its last lap
        int position;
    };
    const Case cases[] = {
        {{"V0", "V1", "V2", "V3", "V4"}, 6},
        {{"V1", "V1", "V1", "V1", "V1"}, 6},  // a car crossing twice counts twice
    };
    for (const Case& c : cases) {
        Race r("CheckKnock", 4);
        r.crossAll(c.before);
        EXPECT_FALSE(r.panelShown());
        r.cross("P");
        EXPECT_EQ(r.text("Notice"), "6 One ");
        EXPECT_TRUE(r.racing("P")) << "the player's car is not put out";
        r.expectEndsAt(c.position);
    }
}

TEST(CheckKnockRule, OutlastingEveryRivalEndsInFirstPlaceAtThePlayersNextCrossing) {
    Race r("CheckKnock", 6);
    std::vector<std::string> left = {"V0", "V1", "V2", "V3", "V4"};
    while (!left.empty()) {
        const std::string last = left.back();
        r.cross("P");
        r.crossAll(left);
        EXPECT_FALSE(r.racing(last));
        EXPECT_EQ(r.text("Notice"), fmt::format("{} One ", left.size() + 1));
        left.pop_back();
    }
    EXPECT_EQ(r.knock().carsInRace(), 1);
    EXPECT_FALSE(r.panelShown());
    r.cross("P");
    EXPECT_EQ(r.text("Notice"), "1 One ");
    r.expectEndsAt(1);
}

TEST(CheckKnockRule, OnlyPlayerAndRivalsCount) {
    Race r("CheckKnock", 5);
    r.crossAll({"Cone", "Cone", "V0"});
    EXPECT_EQ(r.knock().crossed(), 1);
}

TEST(CheckKnockRule, TheMenuLoadsAtNormalSpeedWhateverTheTimeScale) {
    Race r("CheckKnock", 5);
    r.world->clock().setTimeScale(0.5);
    ASSERT_TRUE(r.world->callOperation(r.knock(), "func"));
    EXPECT_EQ(r.world->clock().timeScale(), 1);
    EXPECT_EQ(r.key(keys::winning), 1);
    r.world->frame();
    EXPECT_TRUE(r.inMenu());
}

TEST(RaceFinishRule, ThePlayersFirstLapEndsClassicAndOneVersusOneRacesBehindTheRivalsAlreadyIn) {
    struct Case {
        int level;
        std::vector<std::string> before;
        int position;
    };
    const Case cases[] = {
        {1, {}, 1},
        {2, {"V0", "V1"}, 3},
        {3, {"V0", "V0", "V0"}, 2},  // a rival is in once, however often it crosses
        {12, {"Cone", "V3"}, 2},
        {10, {"V0", "V1", "V2", "V3", "V4"}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("level {}", c.level));
        Race r("RaceFinish", c.level);
        r.crossAll(c.before);
        EXPECT_FALSE(r.panelShown());
        r.cross("P");
        EXPECT_TRUE(r.finish().over());
        r.cross("P");  // crossing again after the end changes nothing
        r.expectEndsAt(c.position);
    }
}

TEST(RaceFinishRule, ATimeTrialEndsAtTheLineOrWhenItsTimeRunsOut) {
    Race atLine("RaceFinish", 7);
    atLine.cross("V2");
    atLine.cross("P");
    atLine.world->step(100);
    EXPECT_EQ(atLine.key(keys::PlayerPos), 2) << "the time running out later changes nothing";
    EXPECT_TRUE(atLine.inMenu());

    Race outOfTime("RaceFinish", 8);
    outOfTime.crossAll({"V0", "V3"});
    outOfTime.world->step(89.8 - outOfTime.world->clock().time());
    EXPECT_FALSE(outOfTime.panelShown()) << "before 90 s";
    outOfTime.world->step(0.3);
    EXPECT_TRUE(outOfTime.finish().over());
    outOfTime.expectEndsAt(3);
}

TEST(RaceFinishRule, KnockoutAndUnknownLevelsAreLeftToTheirOwnRules) {
    for (int level : {4, 5, 6, 0, 13}) {
        SCOPED_TRACE(fmt::format("level {}", level));
        Race r("RaceFinish", level);
        r.crossAll({"V0", "P", "P"});
        r.world->step(95);
        EXPECT_FALSE(r.panelShown());
        EXPECT_FALSE(r.inMenu());
        EXPECT_EQ(r.key(keys::PlayerPos), 0);
    }
}

TEST(RaceFinishRule, ACarBackingOverTheLineDrivesNoLapNorWhenItDrivesBackOver) {
    // The line's forward is +z; a car crosses at the speed along it of its body
    // (a crossing sideways counts as driving on).
    struct Case {
        const char* car;
        std::vector<float> speeds;  // one crossing each
        bool lapDriven;
    };
    const Case cases[] = {
        {"P", {4}, true},        {"P", {-4}, false},           {"P", {-4, 4}, false},
        {"P", {-4, 4, 4}, true}, {"P", {-4, -4, 4, 4}, false}, {"V0", {-4}, false},
        {"V0", {-4, 4}, false},  {"V0", {-4, 4, 4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} crossing at {}", c.car, fmt::join(c.speeds, ", ")));
        Race r("RaceFinish", 1);
        auto& body = objectAt(*r.world, c.car).addComponent<croc::RigidBody>();
        body.useGravity = false;
        for (float speed : c.speeds) {
            body.velocity = {0, 0, speed};
            r.cross(c.car);
        }
        if (std::string(c.car) == "P") {
            EXPECT_EQ(r.finish().over(), c.lapDriven);
        } else {
            r.cross("P");
            r.expectEndsAt(c.lapDriven ? 2 : 1);
        }
    }
}

TEST(RaceFinishRule, ClassicRacesHaveNoTimeLimit) {
    Race r("RaceFinish", 1);
    r.world->step(95);
    EXPECT_FALSE(r.panelShown());
    r.cross("P");
    r.expectEndsAt(1);
}

}  // namespace
}  // namespace croc::game::test

namespace croc::game::test {
namespace {

std::vector<std::string> checkProblems(const std::string& race) {
    croc::SceneLibrary library;
    library.add({"Game"}, race);
    library.add({"PlayScreen"}, menuScene);
    return croc::checkScenes(library, [] { return croc::test::makeWorld(); }).problems;
}

// The line scene with `from` replaced by `to` wherever it appears.
std::string edited(std::string scene, const std::string& from, const std::string& to) {
    for (std::size_t at = scene.find(from); at != std::string::npos; at = scene.find(from, at + to.size()))
        scene.replace(at, from.size(), to);
    return scene;
}

TEST(RaceRulesCheck, ALineNeedsItsTriggerVolumeAndTheTaggedCars) {
    for (const char* rule : {"CheckKnock", "RaceFinish"}) {
        SCOPED_TRACE(rule);
        const std::string scene = lineScene(rule);
        EXPECT_THAT(checkProblems(scene), ::testing::IsEmpty());
        const std::string prefix = fmt::format("<memory:Game>: {} on 'Line': ", rule);
        EXPECT_THAT(
            checkProblems(edited(scene, R"("isTrigger": true)", R"("isTrigger": false)")),
            ::testing::ElementsAre(prefix + "no trigger collider on its object: no car is ever counted "
                                            "across the line"));
        EXPECT_THAT(checkProblems(edited(scene, R"("tag": "Vehicle")", R"("tag": "Car")")),
                    ::testing::ElementsAre(prefix + "no object is tagged \"Vehicle\""));
    }
}

}  // namespace
}  // namespace croc::game::test
