// The numbers the scene generators repeat from the game's code, as they wrote
// them into tests/scenes/tables/ beside the shipped scenes, against the code:
// a kill target, prey tag, carcass display, shop price, unlock level or level count changed
// on one side only fails here. (generated/make_* fails when the tables, or
// the scenes, are not what the generators write.)
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/croc/game_world.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/physics/contact.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/world.hpp"
#include "game/frontend/canvas_handler.hpp"
#include "game/frontend/clrchanger.hpp"
#include "game/hunt/crocanicontrol.hpp"
#include "game/hunt/parking_anim.hpp"
#include "game/hunt/script_handler.hpp"
#include "game/hunt/thirdpe.hpp"
#include "game/racing/car_get.hpp"

namespace croc::test {
namespace {

using nlohmann::json;

// Throws when the file can't be opened, so a missing table fails the test with a hint on how to
// make it and never passes as an empty one.
json table(const std::string& name) {
    const std::string path = CROC_SOURCE_DIR "/tests/scenes/tables/" + name;
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path + ": run tools/scenes/make_*.py");
    return json::parse(in);
}

// The shipped build with `keys` in its settings, `scene` loaded and started.
std::unique_ptr<World> shipped(const std::string& scene,
                               const std::vector<std::pair<std::string, int>>& keys) {
    // Loads the real scenes through the game's own world set-up, so the tests below see what the
    // game's code does with the shipped data. The caller owns the world, and objects found in it
    // are valid only while it lives.
    WorldOptions options;
    options.scenes = std::make_shared<SceneLibrary>(SceneLibrary::open(CROC_SOURCE_DIR "/scenes"));
    auto world = app::makeGameWorld(std::move(options));
    // The settings go in before the scene loads, so that behaviours that read them while starting
    // already find them.
    for (const auto& [key, value] : keys)
        world->settings().set(key, value);
    if (!world->loadSceneNow(scene)) throw std::runtime_error("the shipped " + scene + " did not load");
    // One frame lets the scene's behaviours start before a test looks at them.
    world->frame();
    return world;
}

class HuntTables : public ::testing::Test {
  protected:
    // Read again for each test, since the framework builds a new fixture every time; a table that
    // can't be read fails the test before its body runs.
    json hunt_ = table("hunt.json");
};

TEST_F(HuntTables, KillTargetsAreThirdpesForEveryLevelAndNoMore) {
    const int levels = hunt_.at("levels").get<int>();
    ASSERT_EQ(hunt_.at("killTargets").size(), 2u) << "the game knows two environments";
    // Keys of a JSON object are text, so the environment number is converted before it is passed
    // to the game.
    for (const auto& [env, targets] : hunt_.at("killTargets").items()) {
        const int environment = std::stoi(env);
        // Has to stop the test on a mismatch, because the loop below indexes targets up to levels
        // - 1.
        ASSERT_EQ(static_cast<int>(targets.size()), levels) << "environment " << env;
        // Levels count from 1 and the table from 0, so level 1 is compared with targets[0].
        for (int level = 1; level <= levels; ++level)
            EXPECT_EQ(game::thirdpe::killTarget(environment, level), targets[level - 1].get<int>())
                << "environment " << env << " level " << level;
        // A target of 0 is the code's answer for a level it does not have. Asking for one level
        // past the table catches a level added in the code alone.
        EXPECT_EQ(game::thirdpe::killTarget(environment, levels + 1), 0)
            << "the game has a level " << levels + 1 << " the scene has no set-up for";
    }
    EXPECT_EQ(game::thirdpe::killTarget(3, 1), 0)
        << "the game has an environment 3 the scene has no world for";
}

TEST_F(HuntTables, PreyTagsAreTheBitesInItsOrder) {
    std::vector<std::string> code(game::preyTags.begin(), game::preyTags.end());
    // Comparing whole lists checks the order as well as the names, so the same tags in another
    // order fail.
    EXPECT_EQ(hunt_.at("preyTags").get<std::vector<std::string>>(), code);
    EXPECT_EQ(static_cast<int>(hunt_.at("carcasses").size()), game::thirdpe::carcassCount);
}

TEST_F(HuntTables, IntroEndsInTheStateTheHandOverWaitsFor) {
    EXPECT_EQ(hunt_.at("introEndState").get<std::string>(), game::ParkingAnim::endState);
}

// A bite of prey of each tag in the shipped hunt shows the display the generator dressed for that tag.
TEST_F(HuntTables, EachPreyTagShowsTheCarcassTheSceneDressedForIt) {
    auto world = shipped("gamplay", {{"env", 1}, {"LevelNumber", 1}});
    // These static pointers are filled by the running scene, so they can be used only after
    // shipped has returned and while `world` lives.
    game::thirdpe& croc = *game::thirdpe::th;
    game::crocanicontrol& model = *game::crocanicontrol::cro;
    ASSERT_EQ(static_cast<int>(croc.civls.size()), game::thirdpe::carcassCount);
    // Proves that civls[i] is the object C followed by i. Only then can an index found below be
    // compared with the display number in the table.
    for (int i = 0; i < game::thirdpe::carcassCount; ++i)
        ASSERT_EQ(croc.civls[i].get(), world->findPath("Croc/Carcasses/C" + std::to_string(i))) << i;

    for (const auto& [tag, carcass] : hunt_.at("carcassOfTag").items()) {
        SCOPED_TRACE(tag);
        SceneObject& prey = world->createObject("Prey");
        // The tag sits on a child and the contact names both objects, as the bite reads the tag
        // from the part touched but hides the whole prey.
        SceneObject& body = world->createObject("Body", &prey);
        body.setTag(tag);
        // The contact is filled in by hand and passed straight to the handler, so the test depends
        // on neither collider shapes nor a physics step.
        Contact contact;
        contact.object = &body;
        contact.parent = &prey;
        contact.tagId = body.tagId();
        contact.world = world.get();
        model.col = true;  // the model has just touched it
        croc.onTriggerEnter(contact);

        // Collects every display that is showing, so a bite that shows the right carcass and a
        // second one fails too.
        std::vector<int> shown;
        for (int i = 0; i < game::thirdpe::carcassCount; ++i)
            if (croc.civls[i]->activeSelf()) shown.push_back(i);
        EXPECT_EQ(shown, std::vector<int>{carcass.get<int>()});
        EXPECT_FALSE(prey.activeSelf()) << "the bite did not take the prey";
        // All tags share one world. A display left on would turn up in the next tag's list and
        // fail it.
        for (int i = 0; i < game::thirdpe::carcassCount; ++i)
            croc.civls[i]->setActive(false);
    }
}

class MenuTables : public ::testing::Test {
  protected:
    json menus_ = table("menus.json");
};

TEST_F(MenuTables, TheShopsPricesAreClrchangers) {
    const auto needs = menus_.at("skinNeeds").get<std::vector<int>>();
    const auto takes = menus_.at("skinTakes").get<std::vector<int>>();
    ASSERT_EQ(needs.size(), 4u) << "the shop sells skins 1 to 4";
    // Together with the size check above, this makes the index skin - 1 valid in both lists; skin
    // 1 is entry 0.
    ASSERT_EQ(takes.size(), needs.size());
    for (int skin = 1; skin <= 4; ++skin) {
        EXPECT_EQ(game::clrchanger::threshold(skin), needs[skin - 1]) << "skin " << skin;
        EXPECT_EQ(game::clrchanger::price(skin), takes[skin - 1]) << "skin " << skin;
    }
}

// The savanna's notice names the level that opens it: one level short it stays locked, at it the lock goes.
TEST_F(MenuTables, TheSavannaOpensAtTheLevelItsNoticeNames) {
    const int opensAt = menus_.at("savannaOpensAt").get<int>();
    for (const auto& [lock, open] :
         std::vector<std::pair<int, bool>>{{opensAt - 1, false}, {opensAt, true}}) {
        SCOPED_TRACE("lockNumb " + std::to_string(lock));
        // A fresh world for each case, with lockNumb set before the menu starts, so the first
        // case's lock state can't carry over into the second.
        auto world = shipped("menu", {{"lockNumb", lock}});
        SceneObject* mark = world->findPath("Ui/Environment/Env2/LockMark");
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->activeSelf(), !open);
        auto* selection = world->findPath("Selection")->getComponent<game::Canvas_handler>();
        ASSERT_NE(selection, nullptr);
        // Calls the operation by name on the selection object. It is called in the locked case
        // too, to show that the choice is refused there.
        ASSERT_TRUE(world->callOperation(*selection, "env2"));
        // The test never sets "env" itself, so a refused choice has to read back as 0 and an
        // accepted one as 2.
        EXPECT_EQ(world->settings().get("env"), open ? 2 : 0);
        EXPECT_EQ(world->findPath("Ui/Environment/Notice")->activeSelf(), !open);
    }
}

// The tower crane's picker offers the levels a win advances LevelNumber through: the
// last one's win stays on it, the one before reaches it.
TEST_F(MenuTables, TheMachinePickerOffersTheLevelsTheOutcomeAdvancesThrough) {
    const int levels = menus_.at("machineLevels").get<int>();
    // Asking for the last level and the one after it pins the picker's length from both sides.
    auto menu = shipped("menu", {});
    EXPECT_NE(menu->findPath("Ui/TowerCraneLevels/L" + std::to_string(levels)), nullptr);
    EXPECT_EQ(menu->findPath("Ui/TowerCraneLevels/L" + std::to_string(levels + 1)), nullptr);
    // With a table value of 10 the cases would be 9 to 10 and 10 to 10: a win moves on by one
    // level but never past the last.
    for (const auto& [level, after] :
         std::vector<std::pair<int, int>>{{levels - 1, levels}, {levels, levels}}) {
        SCOPED_TRACE("LevelNumber " + std::to_string(level));
        auto world = shipped("towercrane", {{"LevelNumber", level}});
        auto* outcome = world->findPath("Outcome")->getComponent<game::script_handler>();
        ASSERT_NE(outcome, nullptr);
        ASSERT_TRUE(world->callOperation(*outcome, "EndCanWin"));
        EXPECT_EQ(world->settings().get("LevelNumber"), after);
    }
}

TEST(RaceTables, TheTracksAreBuiltAroundTheGridsTheSetUpUses) {
    const json grids = table("racing.json").at("grids");
    ASSERT_EQ(grids.size(), 3u);
    // Compares without a tolerance: both sides hold the same written number as a float, so any
    // difference is a real change. A spot is stored as x, y, z in that order.
    auto same = [](const json& spot, const Vec3& v) {
        return spot.at(0).get<float>() == v.x && spot.at(1).get<float>() == v.y &&
               spot.at(2).get<float>() == v.z;
    };
    for (const json& g : grids) {
        const int track = g.at("track").get<int>();
        SCOPED_TRACE("track " + std::to_string(track));
        const game::CarGet::Grid* grid = game::CarGet::gridOf(track);
        // Stops here when the code has no grid for this track, since the lines below read through
        // the pointer.
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(g.at("heading").get<float>(), grid->heading);
        EXPECT_TRUE(same(g.at("player"), grid->player));
        // Equal lengths are required first, as the loop uses one index for both lists; it also
        // catches a rival added on one side only.
        ASSERT_EQ(g.at("rivals").size(), grid->rivals.size());
        for (std::size_t k = 0; k < grid->rivals.size(); ++k)
            EXPECT_TRUE(same(g.at("rivals").at(k), grid->rivals[k])) << "rival " << k;
    }
}

}  // namespace
}  // namespace croc::test
