// The player crocodile in a whole hunt level: the kill target, the bite cycle
// with its two contacts and its 3 s hold, kills refilling the meter, the win
// reported once, the start position, and the third-person controller's hooks.
// The fixture is a small level: the crocodile (root volume at the origin, the
// model's volume 3 ahead of it), its level manager and level outcome, and prey
// waiting far away until a test walks them into a volume.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layer.hpp"
#include "game/hunt/crocanicontrol.hpp"
#include "game/hunt/mange_quorvin.hpp"
#include "game/hunt/script_handler.hpp"
#include "game/hunt/thirdpe.hpp"
#include "platform/controller/third_person_controller.hpp"
#include "platform/controls/touch_button.hpp"
#include "tests/support/scene_builder.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::SceneObject;
using croc::Vec3;
using croc::World;
using croc::test::scene::at;
using croc::test::scene::component;
using croc::test::scene::inactive;
using croc::test::scene::inactiveRow;
using croc::test::scene::object;
using croc::test::scene::tagged;
using json = croc::test::scene::Json;

// Two radii of 0.5 make contact within 1 unit, and the two volumes are 3 apart, so prey standing
// at one spot can never be in the other. That lets a test trigger the model's touch and the root's
// contact separately.
const Vec3 modelSpot{0, 0, 3};  // inside the model's volume only
const Vec3 rootSpot{0, 0, 0};   // inside the root's volume only
const Vec3 farAway{0, 0, -60};

// The name goes to the top object, which the tests move and a bite hides. The tag goes to its
// child "Body", which carries the collider and so is what a contact reports.
struct Prey {
    std::string name;
    std::string tag;
};

struct SceneOptions {
    std::vector<Prey> prey{{"Cow", "cow"}};
    bool withPos = true;
    Vec3 pos{0, 0, 0};
    Vec3 posRotation{0, 0, 0};
    // This value shows through only when the environment and level have no target of their own;
    // otherwise the start overwrites it.
    int sceneB = 0;               // thirdpe's b as the scene sets it
    bool withController = false;  // a third-person controller on the crocodile
    float freeSprintSpeed = 4.5f;
};

// Fields refer to objects by path, so a renamed object has to be renamed in every component that
// names it. Each inactiveRow result supplies both halves: its paths go into a field and its
// objects into the hierarchy.
std::string huntScene(const SceneOptions& s) {
    const auto carcasses = inactiveRow("Croc/Carcasses", "C", thirdpe::carcassCount);
    const auto levels = inactiveRow("Level/Levels", "L", 20);
    const auto instructions = inactiveRow("Level/Instructions", "I", 20);

    json hud = object(
        "Hud", {component("UiLayer")},
        {object("Valus", {component("Text")}), object("Stamina", {component("Slider", {{"value", 1}})}),
         object("Meter", {component("Slider", {{"value", 1}})}), object("Star1", {component("Image")}),
         object("Star2", {component("Image")}), object("Star3", {component("Image")}),
         object("Scor", {component("Text")}), object("Scor2", {component("Text")}),
         object("Mobile", {component("UiLayer")},
                {object("Sprint", {component("TouchButton", {{"control", "sprint"}})}),
                 object("Joystick", {component("TouchJoystick")})}),
         object("End", {component("UiLayer")}), object("Endload", {component("UiLayer")}),
         object("Controls", {component("UiLayer")})});

    // Two components have a field called mainSlider. This one is the stamina; the manager's is the
    // meter that kills refill. The field kj names the same button as the controller's
    // sprintButton, so switching that button off here also stops the controller's sprint.
    json crocComponents = {component("thirdpe", {{"mobile", "Hud/Mobile"},
                                                 {"civls", carcasses.paths},
                                                 {"valus", "Hud/Valus"},
                                                 {"b", s.sceneB},
                                                 {"kj", "Hud/Mobile/Sprint"},
                                                 {"mainSlider", "Hud/Stamina"},
                                                 {"swim1", "Croc/Swim1"},
                                                 {"walk1", "Croc/Walk1"},
                                                 {"walk2", "Croc/Walk2"},
                                                 {"swim3", "Croc/SwimFx"}}),
                           component("SphereCollider", {{"isTrigger", true}, {"radius", 0.5}})};
    if (s.withController)
        crocComponents.push_back(
            component("ThirdPersonController", {{"joystick", "Hud/Mobile/Joystick"},
                                                {"sprintButton", "Hud/Mobile/Sprint"},
                                                {"freeSprintSpeed", s.freeSprintSpeed}}));
    // The model is a child of the crocodile, so its volume moves along with it. The prey spots are
    // world positions and match the volumes only while the crocodile stands near the origin.
    json model = at(object("Model", {component("crocanicontrol"), component("Animator"),
                                     component("SphereCollider", {{"isTrigger", true}, {"radius", 0.5}})}),
                    modelSpot);
    // The clip name must match the "loop" entry that is passed to sceneText at the end of this
    // function.
    json sound = component("AudioSource", {{"clip", "loop"}, {"loop", true}});
    json crocodile =
        tagged(object("Croc", crocComponents,
                      {model, object("Walk1", {sound}), object("Walk2", {sound}), object("Swim1", {sound}),
                       inactive("SwimFx"), object("Carcasses", json::array(), carcasses.objects)}),
               "Player");

    // Most of these objects are bare because they only need to exist: the manager and the outcome
    // name them in their fields.
    json level = object("Level", json::array(),
                        {object("Humans"),
                         object("Animals"),
                         object("Loading"),
                         object("Terr"),
                         object("Env1"),
                         object("Env2"),
                         object("Loadi"),
                         object("Instruction"),
                         object("JoystickObj"),
                         object("JoystickImg"),
                         object("Arrow"),
                         object("Warn"),
                         object("TimeBtns"),
                         object("Anicam", {component("Animator")}),
                         object("Levels", json::array(), levels.objects),
                         object("Instructions", json::array(), instructions.objects),
                         object("Failed"),
                         object("Complete"),
                         object("Success"),
                         object("S1"),
                         object("S2"),
                         object("S3"),
                         object("Cam1"),
                         object("Cam2"),
                         object("Extra"),
                         object("ThirCam"),
                         object("Thir")});
    // The manager's field "croc" is wired to the "Warn" object, not to the crocodile.
    json manager = object("Manager", {component("mange_quorvin", {{"levels", levels.paths},
                                                                  {"instructions", instructions.paths},
                                                                  {"anicam", {"Level/Anicam"}},
                                                                  {"mobilecon", "Hud/Controls"},
                                                                  {"loadi", "Level/Loadi"},
                                                                  {"env1", "Level/Env1"},
                                                                  {"env2", "Level/Env2"},
                                                                  {"terr", "Level/Terr"},
                                                                  {"timebtns", "Level/TimeBtns"},
                                                                  {"mainSlider", "Hud/Meter"},
                                                                  {"croc", "Level/Warn"},
                                                                  {"instruction", "Level/Instruction"},
                                                                  {"loading", "Level/Loading"},
                                                                  {"endcanvas", "Hud/Endload"},
                                                                  {"joystick", "Level/JoystickObj"},
                                                                  {"joystickimage", "Level/JoystickImg"},
                                                                  {"arrow2sprint", "Level/Arrow"},
                                                                  {"humans1", "Level/Humans"},
                                                                  {"animals", "Level/Animals"}})});
    // MOBILE names the same layer as the crocodile's mobile field, so both components hold the
    // layer whose state mobile() reads.
    json outcome = object("Outcome", {component("script_handler", {{"EndCanvas", "Hud/End"},
                                                                   {"MOBILE", "Hud/Mobile"},
                                                                   {"imageFailed", "Level/Failed"},
                                                                   {"imageComplete", "Level/Complete"},
                                                                   {"star1", "Hud/Star1"},
                                                                   {"star2", "Hud/Star2"},
                                                                   {"star3", "Hud/Star3"},
                                                                   {"succespanel", "Level/Success"},
                                                                   {"s1", "Level/S1"},
                                                                   {"s2", "Level/S2"},
                                                                   {"s3", "Level/S3"},
                                                                   {"scor", "Hud/Scor"},
                                                                   {"scor2", "Hud/Scor2"},
                                                                   {"cam1", "Level/Cam1"},
                                                                   {"cam2", "Level/Cam2"},
                                                                   {"extra", "Level/Extra"},
                                                                   {"thircam", "Level/ThirCam"},
                                                                   {"thir", "Level/Thir"}})});

    json objects = {hud, crocodile, level, manager, outcome};
    // This object stands at the top level and goes by its plain name, since the crocodile looks it
    // up by name and not through a field.
    if (s.withPos) objects.push_back(at(object("pos"), s.pos, s.posRotation));
    for (const Prey& p : s.prey) {
        json body = tagged(object("Body", {component("SphereCollider", {{"radius", 0.5}})}), p.tag);
        // All prey wait at the same place; it matters only that it lies outside both volumes.
        objects.push_back(at(object(p.name, json::array(), {body}), farAway));
    }
    return croc::test::scene::sceneText(objects, {{"clips", {{"loop", {{"length", 1}}}}}});
}

croc::WorldOptions huntOptions() {
    croc::WorldOptions o = croc::test::testOptions();
    o.frameTime = croc::Clock::fixedStep;  // one physics step a frame
    return o;
}

// A hunt level of environment `env` at level `level` (its environment's level key).
class Hunt {
  public:
    // No frame is run here. The load itself starts the components, so the target, the counter and
    // the "killing" setting can be read as soon as the constructor returns.
    explicit Hunt(int env, int level, SceneOptions options = {}) {
        croc::WorldOptions o = huntOptions();
        auto library = std::make_shared<croc::SceneLibrary>();
        library->add({"gamplay"}, huntScene(options));
        o.scenes = library;
        world = std::make_unique<World>(std::move(o));
        // The settings must be written before the scene loads, because the crocodile chooses its
        // target from them when it starts.
        world->settings().set("env", env);
        // Environment 2 keeps its level under a key of its own. Any other value of env, including
        // 0 and 3, which have no targets, goes with LevelNumber.
        world->settings().set(env == 2 ? "LevelNumber1" : "LevelNumber", level);
        world->loadSceneNow("gamplay");
    }

    std::unique_ptr<World> world;

    // This and model() go through static pointers, so they give the crocodile loaded last,
    // whichever Hunt they are called on. With two hunts alive, finish with the first before
    // building the second.
    thirdpe& croc() const { return *thirdpe::th; }
    crocanicontrol& model() const { return *crocanicontrol::cro; }
    // A wrong path throws with its name, so the test fails with a readable message instead of
    // following a null pointer.
    SceneObject& at(const std::string& path) const {
        SceneObject* o = world->findPath(path);
        if (o == nullptr) throw std::runtime_error("no object " + path);
        return *o;
    }
    croc::Slider& meter() const { return *at("Hud/Meter").getComponent<croc::Slider>(); }
    croc::UiLayer& mobile() const { return *at("Hud/Mobile").getComponent<croc::UiLayer>(); }
    std::string counter() const { return at("Hud/Valus").getComponent<croc::Text>()->text(); }
    bool biteAnimation() const { return at("Croc/Model").getComponent<croc::Animator>()->getBool("bite"); }
    // The result is in rising index order, not in the order of the bites, so expected lists must
    // be written that way too. It reads each carcass's own flag, whatever the state of its
    // parents.
    std::vector<int> carcassesShown() const {
        std::vector<int> shown;
        for (int i = 0; i < thirdpe::carcassCount; ++i)
            if (at("Croc/Carcasses/C" + std::to_string(i)).activeSelf()) shown.push_back(i);
        return shown;
    }
    // Only engine entries count, and the text may stand anywhere in the message, so a test can
    // check the component and the cause separately.
    bool engineLogged(const std::string& part) const {
        for (const auto& e : world->log().entries())
            if (e.kind == croc::LogKind::Engine && e.text.find(part) != std::string::npos) return true;
        return false;
    }

    // Moves a prey animal (its root) to a spot and runs one frame, one physics step.
    void walk(const std::string& prey, const Vec3& spot) {
        // The position is set before the frame, so the physics step inside that frame already sees
        // the prey at the new spot. One such frame lasts 0.02 s, which the timings in these tests
        // include.
        at(prey).transform().setPosition(spot);
        world->frame();
    }
    // The model touches the prey, then the root's volume meets it `gap` seconds later.
    void bite(const std::string& prey, double gap = 0.1) {
        SceneObject& p = at(prey);
        // A bite leaves its prey inactive. It is put far away before it is switched on again, and
        // the extra frame lets physics see it there, so the next walk begins a new contact. This
        // is what lets one cow serve for twenty kills.
        if (!p.activeSelf()) {
            p.transform().setPosition(farAway);
            p.setActive(true);
            world->frame();
        }
        walk(prey, modelSpot);
        // The root is met one frame after the gap, so the default gives 0.12 s between the
        // contacts. A gap of 0.5 s or more would outlast col and there would be no bite.
        world->step(gap);
        walk(prey, rootSpot);
    }
    // A whole kill: the bite, its 3 s hold, and the prey gone away.
    void kill(const std::string& prey) {
        bite(prey);
        // This is just over the 3 s hold, so the kill has been credited and the bite state cleared
        // when the function returns. It also outlasts col, so every kill needs its own touch of
        // the model.
        world->step(3.1);
        at(prey).transform().setPosition(farAway);
    }
};

// ---- The kill target ----

struct TargetCase {
    int env;
    int level;
    int target;  // b, a, `killing` and the counter
};

TEST(CrocodileKillTarget, EachLevelOfEachEnvironmentHasItsTarget) {
    std::vector<TargetCase> cases;
    // Index 0 holds level 1, so level 4 of environment 1 needs env1[3], which is 5 kills, and
    // level 10 of environment 2 needs 20. Later tests depend on these same numbers.
    const int env1[] = {1, 2, 3, 5, 7, 8, 11, 15, 17, 18};
    const int env2[] = {1, 2, 3, 4, 5, 7, 8, 12, 16, 20};
    for (int level = 1; level <= 10; ++level) {
        cases.push_back({1, level, env1[level - 1]});
        cases.push_back({2, level, env2[level - 1]});
    }
    // Outside the table b keeps its scene value (9 here).
    for (auto [env, level] : {std::pair{1, 0}, {1, 11}, {1, 12}, {2, 0}, {2, 11}, {2, -1}, {0, 3}, {3, 3}})
        cases.push_back({env, level, 9});
    for (const TargetCase& c : cases) {
        SCOPED_TRACE("env " + std::to_string(c.env) + " level " + std::to_string(c.level));
        SceneOptions options;
        // The number 9 appears in neither table, so a level outside them cannot pass by happening
        // to hit a real target.
        options.sceneB = 9;
        Hunt hunt(c.env, c.level, options);
        EXPECT_EQ(hunt.croc().b, c.target);
        EXPECT_EQ(hunt.croc().a, c.target);
        EXPECT_EQ(hunt.croc().kills, 0);
        // The setting is written for the levels outside the table as well, with the scene's value.
        EXPECT_EQ(hunt.world->settings().get("killing"), c.target);
        EXPECT_EQ(hunt.counter(), std::to_string(c.target));
    }
}

TEST(CrocodileKillTarget, TheOtherEnvironmentsLevelKeyDoesNotCount) {
    // Environment 2 reads LevelNumber1 only: LevelNumber 4 is ignored.
    croc::WorldOptions o = huntOptions();
    // The world is built by hand because Hunt sets only one of the two level keys and loads at
    // once, while this test needs both set before the load.
    auto library = std::make_shared<croc::SceneLibrary>();
    library->add({"gamplay"}, huntScene({}));
    o.scenes = library;
    World world(std::move(o));
    world.settings().set("env", 2);
    world.settings().set("LevelNumber", 4);
    world.settings().set("LevelNumber1", 9);
    world.loadSceneNow("gamplay");
    // Level 9 of environment 2 gives 16; had LevelNumber been read, the target would be 4.
    EXPECT_EQ(thirdpe::th->b, 16);
    EXPECT_EQ(world.settings().get("killing"), 16);
}

// ---- The bite cycle ----

TEST(CrocodileBite, ContactThenBiteThenAThreeSecondHoldThenTheKill) {
    Hunt hunt(1, 4);
    // While win1 is false a kill is counted but the counter text stays as it is, so the tests that
    // follow the counter or expect a win raise it first.
    thirdpe::win1 = true;
    // Starting at half leaves room for the refill of 0.1 to show; from a full meter it would be
    // lost in the limit.
    hunt.meter().setValue(0.5f);
    ASSERT_EQ(hunt.world->log().engineCount(), 0u);

    hunt.walk("Cow", modelSpot);
    EXPECT_TRUE(hunt.model().col);
    EXPECT_FALSE(hunt.model().enemykil);
    EXPECT_TRUE(hunt.at("Cow").activeSelf()) << "the model's touch alone bites nothing";

    hunt.world->step(0.2);
    // The root is met 0.22 s after the model's touch, well within the half second that col lasts.
    hunt.walk("Cow", rootSpot);
    EXPECT_FALSE(hunt.at("Cow").activeSelf()) << "the prey (the collider's parent) is hidden";
    // Only the parent is switched off; the body keeps its own flag, so switching the parent on
    // again is enough to bring the prey back.
    EXPECT_TRUE(hunt.at("Cow/Body").activeSelf());
    EXPECT_EQ(hunt.carcassesShown(), std::vector<int>{9});
    EXPECT_TRUE(hunt.biteAnimation());
    EXPECT_FALSE(hunt.mobile().enabled());
    EXPECT_TRUE(hunt.model().enemykil);

    hunt.world->step(0.3);  // 0.52 s after the contact
    // The bite neither extends nor clears col, which runs out on the time of the first touch: 0.2
    // + 0.02 + 0.3 s.
    EXPECT_FALSE(hunt.model().col);

    hunt.world->step(2.6);  // 2.9 s after the bite: still holding
    EXPECT_TRUE(hunt.model().enemykil);
    EXPECT_TRUE(hunt.biteAnimation());
    // The kill and the refill are credited when the hold ends, not at the contact, so both still
    // have their old values here.
    EXPECT_EQ(hunt.croc().kills, 0);
    EXPECT_FLOAT_EQ(hunt.meter().value(), 0.5f);

    hunt.world->step(0.15);  // 3.05 s after the bite
    EXPECT_FALSE(hunt.model().enemykil);
    EXPECT_FALSE(hunt.biteAnimation());
    EXPECT_TRUE(hunt.carcassesShown().empty());
    EXPECT_TRUE(hunt.mobile().enabled());
    EXPECT_EQ(hunt.croc().kills, 1);
    EXPECT_EQ(hunt.croc().a, 4);
    // One kill adds 0.1 to the meter and takes one from the target: 0.5 becomes 0.6 and 5 becomes
    // 4.
    EXPECT_NEAR(hunt.meter().value(), 0.6f, 1e-5);
    EXPECT_EQ(hunt.counter(), "4");
    EXPECT_FALSE(hunt.croc().win);
    EXPECT_EQ(hunt.world->log().engineCount(), 0u);
}

TEST(CrocodileBite, AKillFillsTheMeterNoFurtherThanFull) {
    Hunt hunt(1, 4);
    // Adding 0.1 would give 1.05, so the result shows the upper limit. This test leaves win1
    // alone, since the refill does not depend on it.
    hunt.meter().setValue(0.95f);
    hunt.kill("Cow");
    EXPECT_EQ(hunt.croc().kills, 1);
    EXPECT_FLOAT_EQ(hunt.meter().value(), 1.0f);
}

TEST(CrocodileBite, BeforeTheInstructionsAreDismissedKillsCountButTheCounterStays) {
    Hunt hunt(1, 1);  // target 1: a counted kill would win at once
    // win1 is static and outlives a world, so the test first makes sure that loading the level has
    // left it false.
    ASSERT_FALSE(thirdpe::win1);
    hunt.kill("Cow");
    EXPECT_EQ(hunt.croc().kills, 1);
    // The remaining count a is worked out at every kill, 1 - 1 = 0 here. Only the counter text and
    // the win wait for win1, which is why the text still says 1 and the level number does not move
    // on.
    EXPECT_EQ(hunt.croc().a, 0);
    EXPECT_EQ(hunt.counter(), "1");
    EXPECT_FALSE(hunt.croc().win);
    EXPECT_EQ(hunt.world->settings().get("LevelNumber"), 1);
}

TEST(CrocodileBite, TheRootAloneBitesNothingWithoutTheModelsTouchInTheLastHalfSecond) {
    struct Case {
        const char* name;
        bool touchModel;
        double gap;  // seconds between the model's touch and the root's
    };
    const Case cases[] = {{"no touch of the model", false, 0}, {"the touch 0.6 s before", true, 0.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hunt hunt(1, 4);
        if (c.touchModel) hunt.walk("Cow", modelSpot);
        hunt.world->step(c.gap);
        hunt.walk("Cow", rootSpot);
        // The wait is longer than a whole hold, so a bite begun by mistake would have been
        // credited by now. No kills therefore means that no bite started, not that one is still
        // running.
        hunt.world->step(3.5);
        EXPECT_TRUE(hunt.at("Cow").activeSelf());
        EXPECT_TRUE(hunt.carcassesShown().empty());
        EXPECT_FALSE(hunt.model().enemykil);
        EXPECT_EQ(hunt.croc().kills, 0);
    }
}

TEST(CrocodileBite, TwoPreyBittenThreeTenthsApartAreEachCounted) {
    SceneOptions options;
    options.prey = {{"Cow", "cow"}, {"Horse", "horse"}};
    Hunt hunt(1, 4, options);
    hunt.meter().setValue(0.5f);

    hunt.bite("Cow");  // the model's touch 0.1 s earlier keeps col for the horse too
    hunt.world->step(0.3);
    ASSERT_TRUE(hunt.model().col);
    // The horse never touches the model. It arrives 0.44 s after the cow did, while col is still
    // set, and the root bites it although enemykil is already up from the first bite.
    hunt.walk("Horse", rootSpot);
    EXPECT_FALSE(hunt.at("Cow").activeSelf());
    EXPECT_FALSE(hunt.at("Horse").activeSelf());
    EXPECT_EQ(hunt.carcassesShown(), (std::vector<int>{8, 9}));

    // Counted from the cow's touch of the model, the bites begin at 0.12 and 0.44 s, so their
    // holds end at 3.12 and 3.44 s. This step reaches 3.19 s, between the two.
    hunt.world->step(2.75);  // the first bite's end
    EXPECT_EQ(hunt.croc().kills, 1);
    EXPECT_TRUE(hunt.carcassesShown().empty()) << "the first end hides both carcasses";
    // The first end also switches off the animation, though the second hold has some 0.25 s to go.
    // The bites share one display but are credited separately.
    EXPECT_FALSE(hunt.biteAnimation());
    EXPECT_NEAR(hunt.meter().value(), 0.6f, 1e-5);

    hunt.world->step(0.3);  // the second bite's end
    EXPECT_EQ(hunt.croc().kills, 2);
    // Each end adds its own credit, whatever the other has already cleared: 5 - 2 leaves 3, and
    // the meter goes from 0.5 over 0.6 to 0.7.
    EXPECT_EQ(hunt.croc().a, 3);
    EXPECT_NEAR(hunt.meter().value(), 0.7f, 1e-5);
}

TEST(CrocodileBite, EachPreyTagShowsItsCarcass) {
    // The sheep shares entry 5 with civil6, so thirteen tags cover the twelve carcasses. A change
    // to entry 5 affects both.
    const std::pair<const char*, int> cases[] = {{"civil1", 0}, {"civil2", 1}, {"civil3", 2},  {"civil4", 3},
                                                 {"civil5", 4}, {"civil6", 5}, {"chicken", 6}, {"horse", 8},
                                                 {"stag", 11},  {"cow", 9},    {"sheep", 5},   {"goat", 7},
                                                 {"zebra", 10}};
    for (const auto& [tag, carcass] : cases) {
        SCOPED_TRACE(tag);
        SceneOptions options;
        options.prey = {{"Prey", tag}};
        Hunt hunt(1, 4, options);
        // A bite needs the model's touch first, so each row shows that the model accepts the tag
        // as well as that the root does.
        hunt.bite("Prey");
        EXPECT_FALSE(hunt.at("Prey").activeSelf());
        EXPECT_EQ(hunt.carcassesShown(), std::vector<int>{carcass});
    }
}

TEST(CrocodileBite, WhatCarriesNoPreyTagIsNeitherTouchedNorBitten) {
    SceneOptions options;
    options.prey = {{"Rock", "Untagged"}, {"Duck", "duck"}, {"Cow", "cow"}};
    Hunt hunt(1, 4, options);
    hunt.walk("Duck", modelSpot);
    EXPECT_FALSE(hunt.model().col);
    // No frame is needed for this move alone; the first frame inside the next bite takes the duck
    // out of the volume.
    hunt.at("Duck").transform().setPosition(farAway);
    hunt.bite("Rock");  // the model touches the rock: no col
    EXPECT_FALSE(hunt.model().col);
    // With col set by a cow, a stone at the root is still no prey.
    hunt.at("Rock").transform().setPosition(farAway);
    hunt.walk("Cow", modelSpot);
    // It is the duck that enters the root, one frame after the cow's touch. col is surely still
    // set, so the tag alone decides that nothing is bitten.
    hunt.walk("Duck", rootSpot);
    EXPECT_TRUE(hunt.at("Duck").activeSelf());
    EXPECT_FALSE(hunt.model().enemykil);
}

TEST(CrocodileBite, AShortCarcassListAbortsOnlyTheBitesEnd) {
    Hunt hunt(1, 4);
    // The list is cut after the load, so the crocodile has started with all its carcasses. Entries
    // 0 to 4 remain, and the cow asks for 9.
    hunt.croc().civls.resize(5);
    hunt.bite("Cow");  // the cow shows entry 9, past the end: the bite stops after hiding the prey
    EXPECT_FALSE(hunt.at("Cow").activeSelf());
    EXPECT_TRUE(hunt.engineLogged("thirdpe on 'Croc'"));
    EXPECT_TRUE(hunt.engineLogged("field 'civls' has no element 9 (it has 5)"));
    hunt.world->frames(10);
    EXPECT_FALSE(hunt.model().enemykil) << "the rest of that bite did not run";
    // The controls are switched off only after the carcass is shown, so a bite that stops at the
    // carcass leaves the player able to move.
    EXPECT_TRUE(hunt.mobile().enabled());
}

// ---- The win ----

TEST(CrocodileWin, EnvironmentTwoLevelTenNeedsTwentyKillsAndWinsOnce) {
    Hunt hunt(2, 10);
    thirdpe::win1 = true;
    EXPECT_EQ(hunt.counter(), "20");
    EXPECT_EQ(hunt.world->settings().get("killing"), 20);
    // The same cow is used each time, as bite() brings it back. Nineteen kills leave 20 - 19 = 1,
    // the last state before a win.
    for (int k = 1; k <= 19; ++k)
        hunt.kill("Cow");
    EXPECT_EQ(hunt.croc().kills, 19);
    EXPECT_EQ(hunt.counter(), "1");
    EXPECT_FALSE(hunt.croc().win);
    EXPECT_TRUE(thirdpe::win1);
    // No stars are given before the win, so the three found after the next kill come from it
    // alone.
    EXPECT_EQ(script_handler::game->StarNumber, 0);

    hunt.kill("Cow");
    EXPECT_TRUE(hunt.croc().win);
    EXPECT_FALSE(thirdpe::win1) << "the outcome's win path ran";
    EXPECT_EQ(hunt.counter(), "0");
    EXPECT_EQ(script_handler::game->StarNumber, 3);
    EXPECT_EQ(hunt.world->settings().get("L101Star"), 3);
}

TEST(CrocodileWin, EnvironmentOneLevelFourWinsOnTheFifthKillNotTheFourth) {
    Hunt hunt(1, 4);
    thirdpe::win1 = true;
    for (int k = 1; k <= 4; ++k)
        hunt.kill("Cow");
    EXPECT_EQ(hunt.counter(), "1");
    EXPECT_FALSE(hunt.croc().win);
    EXPECT_EQ(hunt.world->settings().get("LevelNumber"), 4);

    hunt.kill("Cow");
    EXPECT_TRUE(hunt.croc().win);
    // The win moves the saved level from 4 to 5, which makes this setting a simple check for how
    // often a win was reported.
    EXPECT_EQ(hunt.world->settings().get("LevelNumber"), 5);
    EXPECT_EQ(hunt.world->settings().get("L4Star"), 3);

    // Later kills still count but report no second win, even with the counter back on.
    thirdpe::win1 = true;
    hunt.kill("Cow");
    EXPECT_EQ(hunt.croc().kills, 6);
    // The sixth kill takes the count to 5 - 6 = -1. A second win would have moved the level number
    // to 6.
    EXPECT_EQ(hunt.counter(), "-1");
    EXPECT_EQ(hunt.world->settings().get("LevelNumber"), 5);
}

TEST(CrocodileWin, EnvironmentOneLevelSevenNeedsElevenKills) {
    Hunt hunt(1, 7);
    thirdpe::win1 = true;
    // The target for level 7 is 11, so ten kills leave one to go and the next one must win.
    for (int k = 1; k <= 10; ++k)
        hunt.kill("Cow");
    EXPECT_FALSE(hunt.croc().win);
    hunt.kill("Cow");
    EXPECT_TRUE(hunt.croc().win);
    EXPECT_EQ(hunt.world->settings().get("LevelNumber"), 8);
}

// ---- The start position ----

TEST(CrocodileStart, OneSecondAfterTheStartTheCrocodileStandsOnPos) {
    SceneOptions options;
    options.pos = {5, 0, 7};
    options.posRotation = {0, 90, 0};
    Hunt hunt(1, 4, options);
    // The two steps stop at 0.9 and 1.1 s, on either side of the move. Nothing else moves the
    // crocodile in this scene, which has no controller, so the first position can be compared
    // exactly.
    hunt.world->step(0.9);
    EXPECT_EQ(hunt.at("Croc").transform().position(), Vec3(0, 0, 0));
    hunt.world->step(0.2);
    const Vec3 p = hunt.at("Croc").transform().position();
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_NEAR(p.z, 7, 1e-4);
    // The turn is taken over from "pos" together with the place.
    EXPECT_NEAR(hunt.at("Croc").transform().eulerAngles().y, 90, 1e-3);
}

TEST(CrocodileStart, WithoutPosTheCrocodileStaysAndTheLevelGoesOn) {
    SceneOptions options;
    options.withPos = false;
    Hunt hunt(1, 4, options);
    hunt.world->step(1.1);
    EXPECT_EQ(hunt.at("Croc").transform().position(), Vec3(0, 0, 0));
    // Exactly one message means that the search is made once and then given up, not repeated each
    // frame.
    EXPECT_EQ(hunt.world->log().engineCount(), 1u);
    EXPECT_TRUE(hunt.engineLogged("thirdpe on 'Croc' in posste: no scene object named \"pos\""));
    // The crocodile still stands at the origin, so the usual spots meet its volumes and a complete
    // kill is possible.
    hunt.kill("Cow");
    EXPECT_EQ(hunt.croc().kills, 1);
}

// What `croc check` reports of a crocodile's scene.
TEST(CrocodileStart, TheSceneCheckWantsTwelveCarcassesAndAPos) {
    // The checks come from the type's registration and run on a live component. Each gives a text
    // when it finds a problem and nothing otherwise, so an empty list means that the scene passes.
    auto problems = [](const Hunt& hunt) {
        std::vector<std::string> found;
        for (const auto& e : hunt.world->registry().find<thirdpe>()->expectations)
            if (auto p = e.check(hunt.croc())) found.push_back(*p);
        return found;
    };
    Hunt good(1, 4);
    // The good scene is checked before the bad one is built. The lambda reaches the crocodile
    // through the static pointer, so afterwards even problems(good) would examine the second one.
    EXPECT_TRUE(problems(good).empty());

    SceneOptions options;
    options.withPos = false;
    Hunt bad(1, 4, options);
    bad.croc().civls.resize(11);
    const std::vector<std::string> found = problems(bad);
    // The size is asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], "civls holds 11 entries, the bite needs 12");
    EXPECT_NE(found[1].find("no scene object is named \"pos\""), std::string::npos);
}

// ---- The third-person controller's hooks ----

class CrocodileController : public ::testing::Test {
  protected:
    // The sprint speed is 6 instead of the fixture's usual 4.5, so that a test can tell a
    // configured value that was kept from one that was overwritten. "pos" stays at the origin,
    // where the prey spots match the volumes.
    Hunt hunt{1, 4, [] {
                  SceneOptions o;
                  o.withController = true;
                  o.freeSprintSpeed = 6;
                  return o;
              }()};
    void SetUp() override { hunt.world->step(1.1); }  // past the move to "pos"
    croc::platform::ThirdPersonController& controller() const {
        return *hunt.at("Croc").getComponent<croc::platform::ThirdPersonController>();
    }
    croc::platform::TouchButton& sprint() const {
        return *hunt.at("Hud/Mobile/Sprint").getComponent<croc::platform::TouchButton>();
    }
    // The stick keeps these values until they are set again, so a single call holds it for as many
    // frames as the test runs.
    void axes(float x, float y) const { hunt.world->system<croc::Input>()->setAxes({x, y}); }
};

TEST_F(CrocodileController, TheControllerWritesTheMovementAmountToAni1) {
    struct Case {
        float x, y;
        bool sprint;
        float ani1;
    };
    // The amount is |x| + |y| held to at most 1, plus 0.5 when sprinting: 0.8 + 0.7 is cut to 1,
    // and 0.2 + 0.2 + 0.5 gives 0.9. The last row shows that sprinting adds nothing while the
    // stick is at rest.
    const Case cases[] = {{0, 0, false, 0},   {0.6f, 0.3f, false, 0.9f}, {-0.8f, 0.7f, false, 1},
                          {1, 0, true, 1.5f}, {0.2f, -0.2f, true, 0.9f}, {0, 0, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y) + (c.sprint ? " sprinting" : ""));
        axes(c.x, c.y);
        if (c.sprint) {
            // A press can be refused when the button's binding is off. The assertion stops the
            // test there instead of letting it report wrong amounts.
            ASSERT_TRUE(sprint().press());
        } else {
            sprint().release();
        }
        hunt.world->frame();
        EXPECT_NEAR(hunt.model().ani1, c.ani1, 1e-5);
    }
}

TEST_F(CrocodileController, FreeMovementUsesTheHuntSpeedsAndABiteHoldsTheCrocodileStill) {
    axes(0, 1);
    hunt.world->frames(3);
    // This is a reference to the live component, so the later checks through it see the speeds as
    // they are at that moment.
    const auto& c = controller();
    EXPECT_FLOAT_EQ(c.freeWalkSpeed, 0.1f);
    EXPECT_FLOAT_EQ(c.freeRunSpeed, 2);
    EXPECT_FLOAT_EQ(c.freeTurnSpeed, 1);
    EXPECT_FLOAT_EQ(c.strafeTurnSpeed, 1);
    EXPECT_FLOAT_EQ(c.strafeWalkSpeed, 0.1f);
    EXPECT_FLOAT_EQ(c.strafeRunSpeed, 2);
    EXPECT_FLOAT_EQ(c.strafeSprintSpeed, 4);
    EXPECT_FLOAT_EQ(c.freeSprintSpeed, 6) << "left as configured";
    EXPECT_FLOAT_EQ(c.moveSpeed, 2);

    // A bite: the controller reads enemykil and stops.
    hunt.bite("Cow");
    // The prey spots are fixed in the world while the crocodile is already moving. The bite works
    // because it has gone less than 1 unit from the origin by now, so more frames before this
    // point could make the contacts miss.
    ASSERT_TRUE(hunt.model().enemykil);
    hunt.world->frame();
    // The place is noted only after the controller has had a frame to see enemykil. From then on
    // it must not change at all, although the stick is still pushed fully forward.
    const Vec3 held = hunt.at("Croc").transform().position();
    hunt.world->step(1);
    EXPECT_EQ(hunt.at("Croc").transform().position(), held);
    EXPECT_FLOAT_EQ(c.moveSpeed, 0);
    EXPECT_FLOAT_EQ(c.freeTurnSpeed, 0);
    EXPECT_FLOAT_EQ(c.strafeTurnSpeed, 0);
    EXPECT_FLOAT_EQ(c.strafeWalkSpeed, 0);
    EXPECT_FLOAT_EQ(c.strafeRunSpeed, 0);
    EXPECT_FLOAT_EQ(c.strafeSprintSpeed, 0);
    // The free sprint speed is the one value the bite leaves alone, just as ordinary movement
    // does.
    EXPECT_FLOAT_EQ(c.freeSprintSpeed, 6);

    // Released when the bite ends.
    hunt.world->step(2.2);
    // Since the bite 0.02 + 1 + 2.2 = 3.22 s have passed, so the 3 s hold is over.
    ASSERT_FALSE(hunt.model().enemykil);
    EXPECT_FLOAT_EQ(c.moveSpeed, 2);
    EXPECT_FLOAT_EQ(c.freeTurnSpeed, 1);
    EXPECT_FLOAT_EQ(c.strafeSprintSpeed, 4);
    // The stick was never released, so the crocodile moves on by itself once its speeds are back.
    EXPECT_GT(hunt.at("Croc").transform().position().z, held.z);
}

// Holding the sprint button makes ani1 exceed 1 and drains the stamina; when the
// button dies, full-stick walking (ani1 exactly 1) keeps runq, so nothing refills
// until the stick eases off.
TEST_F(CrocodileController, SprintingThroughTheButtonEmptiesTheStaminaAndKillsTheButton) {
    croc::Slider& stamina = *hunt.at("Hud/Stamina").getComponent<croc::Slider>();
    axes(0, 1);
    ASSERT_TRUE(sprint().press());
    hunt.world->frame();
    // A full stick gives 1 and the sprint adds 0.5. Going over 1 is what makes the stamina drain.
    EXPECT_NEAR(hunt.model().ani1, 1.5f, 1e-5);
    hunt.world->step(5.1);
    EXPECT_EQ(stamina.value(), 0.0f);
    EXPECT_FALSE(sprint().pressBindingEnabled());
    EXPECT_FALSE(sprint().held()) << "switching the binding off lets go of the press";
    // The finger has not let go in this test; the held state ended with the binding, so the amount
    // loses its 0.5 and falls back to the stick's 1.
    EXPECT_NEAR(hunt.model().ani1, 1.0f, 1e-5);
    EXPECT_TRUE(hunt.croc().runq);

    hunt.world->step(2);
    EXPECT_EQ(stamina.value(), 0.0f);

    // At 0.8 the amount is below 1, which is enough to end runq: the crocodile need not stop for
    // the stamina to recover and the button to come back.
    axes(0, 0.8f);
    hunt.world->step(4.2);
    EXPECT_FALSE(hunt.croc().runq);
    EXPECT_TRUE(sprint().pressBindingEnabled());
    // The earlier hold does not resume by itself. The button merely accepts presses again, so
    // sprinting needs a new one.
    EXPECT_TRUE(sprint().press());
}

TEST_F(CrocodileController, TheNewestCrocodileHoldsTheHooks) {
    auto* service = hunt.world->system<croc::platform::ControllerHooksService>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->hooks(), static_cast<croc::platform::ControllerHooks*>(&hunt.model()));
    // The reload replaces the crocodile while the world and its service stay, so the service
    // pointer remains good. References to the old model or controller do not, and the lines below
    // fetch the model anew.
    hunt.world->reloadScene();
    hunt.world->frame();
    // This would fail if the old model, on leaving, emptied the hooks that the new one had already
    // taken.
    EXPECT_EQ(service->hooks(), static_cast<croc::platform::ControllerHooks*>(&hunt.model()));
    axes(0.5f, 0);
    hunt.world->frame();
    // This takes the check beyond the pointer: the reloaded controller really writes its amount,
    // 0.5 from the stick, into the new model.
    EXPECT_NEAR(hunt.model().ani1, 0.5f, 1e-5);
}

}  // namespace
}  // namespace croc::game::test
