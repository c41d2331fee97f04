// crocanicontrol: the model's touch of prey (col for 0.5 s), the movement
// animation parameters, its named operations, and the two controller hooks.
// thirdpe sits disabled on the root: it stores itself and its swim flag but
// takes no part in the frames or contacts.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_system.hpp"
#include "game/hunt/crocanicontrol.hpp"
#include "game/hunt/thirdpe.hpp"
#include "platform/controller/controller_hooks.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::Vec3;
using croc::World;

// The model is a 0.5 trigger at the origin and each animal's collider is also 0.5, so a touch
// needs less than 1 unit between centres. The animals start at 50 to 70, clear of it. The tag sits
// on the child "Body" that owns the collider, while the tests move the parent.
const char* modelScene = R"({ "objects": [
    { "name": "Valus", "components": [ { "type": "Text" } ] },
    { "name": "Croc", "components": [ { "type": "thirdpe", "enabled": false, "fields": { "valus": "Valus" } } ],
      "children": [
        { "name": "Model", "components": [
            { "type": "crocanicontrol" }, { "type": "Animator" },
            { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 0.5 } } ] } ] },
    { "name": "Goat", "position": [0, 0, -50], "children": [
        { "name": "Body", "tag": "goat", "components": [ { "type": "SphereCollider", "fields": { "radius": 0.5 } } ] } ] },
    { "name": "Zebra", "position": [0, 0, -60], "children": [
        { "name": "Body", "tag": "zebra", "components": [ { "type": "SphereCollider", "fields": { "radius": 0.5 } } ] } ] },
    { "name": "Dog", "position": [0, 0, -70], "children": [
        { "name": "Body", "tag": "dog", "components": [ { "type": "SphereCollider", "fields": { "radius": 0.5 } } ] } ] }
  ]})";

class Model {
  public:
    explicit Model(const char* scene = modelScene) {
        croc::WorldOptions o;
        // With the frame as long as one physics step, a contact made by moving an animal is
        // reported within the same frame() call, so the tests can check col straight after it.
        o.frameTime = croc::Clock::fixedStep;
        world = croc::test::worldWithScene(scene, std::move(o));
        world->frame();  // started: the animator is taken from the model's object
    }

    std::unique_ptr<World> world;

    crocanicontrol& model() const { return *crocanicontrol::cro; }
    croc::Animator& animator() const {
        return *world->findPath("Croc/Model")->getComponent<croc::Animator>();
    }
    // Walks an animal into the model's volume (or far away again) and runs one physics step.
    void touch(const char* animal, bool in = true) const {
        // Moving away goes to 40 behind, not back to the starting place; any distance over 1 unit
        // ends the contact.
        world->findPath(animal)->transform().setPosition(in ? Vec3{0, 0, 0} : Vec3{0, 0, -40});
        world->frame();
    }
};

TEST(CrocanicontrolContact, PreyTouchedSetsColForHalfASecond) {
    Model m;
    EXPECT_EQ(&*m.model().animator, &m.animator());
    m.touch("Goat");
    EXPECT_TRUE(m.model().col);
    // The touch happens in the frame before this, so 0.46 s is still inside the half second and
    // the next 0.06 s brings it to 0.52 s.
    m.world->step(0.46);
    EXPECT_TRUE(m.model().col);
    m.world->step(0.06);
    EXPECT_FALSE(m.model().col);
}

TEST(CrocanicontrolContact, TouchesDuringABiteAndOfOtherTagsAreIgnored) {
    Model m;
    m.model().enemykil = true;
    m.touch("Goat");
    EXPECT_FALSE(m.model().col);
    // The goat has to leave before the last check, because a contact is taken when it begins: a
    // goat still standing in the volume would give no new one once enemykil is down.
    m.touch("Goat", false);
    m.model().enemykil = false;
    m.touch("Dog");
    EXPECT_FALSE(m.model().col);
    // The dog is still inside the volume here, so this also shows that an ignored animal does not
    // block a later touch by prey.
    m.touch("Goat");
    EXPECT_TRUE(m.model().col);
}

TEST(CrocanicontrolAnimation, BlendFollowsTheMovementAndSwimTheCrocodilesSwimFlag) {
    struct Case {
        float ani1;
        bool inWater;
        // The expected value is ani1 with negatives raised to 0 and no upper limit: -0.2 gives 0,
        // while 1.5 passes through unchanged.
        float blend;
        bool swim;  // the "swim" parameter after the frame
    };
    // Run in order on one model: a still crocodile leaves "swim" as it was.
    const Case cases[] = {{0.7f, true, 0.7f, true}, {1.5f, false, 1.5f, false}, {0.3f, true, 0.3f, true},
                          {0, false, 0, true},      {-0.2f, false, 0, false},   {1, true, 1, true}};
    Model m;
    for (const Case& c : cases) {
        SCOPED_TRACE("ani1 " + std::to_string(c.ani1) + (c.inWater ? " in water" : ""));
        m.model().ani1 = c.ani1;
        thirdpe::th->swim = c.inWater;
        m.world->frame();
        EXPECT_FLOAT_EQ(m.animator().getFloat("Blend"), c.blend);
        // Only an ani1 of exactly 0 leaves "swim" alone. The fourth row keeps the third row's true
        // although the crocodile is out of water; the fifth, at -0.2, does write the flag and
        // turns it false.
        EXPECT_EQ(m.animator().getBool("swim"), c.swim);
    }
}

TEST(CrocanicontrolOperations, SetTheirParametersAndEndTheBiteAfterThreeSeconds) {
    Model m;
    struct Case {
        const char* op;
        const char* parameter;
        bool value;
    };
    // Each switching-on row comes before its switching-off row, so an expected false is a real
    // change and not merely the parameter's starting value.
    const Case cases[] = {{"bite1", "bite", true},
                          {"bite1false", "bite", false},
                          {"death", "death", true},
                          {"deathoff", "death", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        ASSERT_TRUE(m.world->callOperation(m.model(), c.op));
        EXPECT_EQ(m.animator().getBool(c.parameter), c.value);
    }

    // The flag is raised by hand to give the operation something to end. The two steps add up to
    // 3.02 s, so the checks fall on either side of the three seconds.
    m.model().enemykil = true;
    ASSERT_TRUE(m.world->callOperation(m.model(), "collides"));
    m.world->step(2.9);
    EXPECT_TRUE(m.model().enemykil);
    m.world->step(0.12);
    EXPECT_FALSE(m.model().enemykil);
}

TEST(CrocanicontrolHooks, TheModelOffersItselfToTheController) {
    Model m;
    auto* service = m.world->system<croc::platform::ControllerHooksService>();
    ASSERT_NE(service, nullptr);
    croc::platform::ControllerHooks* hooks = service->hooks();
    // The service must hand out this very object, not a copy, since the lines below write through
    // the hook and read the result from the model's own fields.
    ASSERT_EQ(hooks, static_cast<croc::platform::ControllerHooks*>(&m.model()));
    hooks->setMovementAmount(1.25f);
    EXPECT_FLOAT_EQ(m.model().ani1, 1.25f);
    EXPECT_FALSE(hooks->biteInProgress());
    m.model().enemykil = true;
    EXPECT_TRUE(hooks->biteInProgress());

    // Gone with its object.
    m.world->destroy(*m.world->findPath("Croc/Model"));
    // A frame runs before the check, so the object's removal has been carried through. The pointer
    // taken earlier refers into the destroyed component and must not be used from here on.
    m.world->frame();
    EXPECT_EQ(service->hooks(), nullptr);
}

TEST(CrocanicontrolAnimation, AModelWithoutAnAnimatorFaultsOnlyItsOwnFrames) {
    Model m(R"({ "objects": [
        { "name": "Valus", "components": [ { "type": "Text" } ] },
        { "name": "Croc", "components": [ { "type": "thirdpe", "enabled": false, "fields": { "valus": "Valus" } } ],
          "children": [ { "name": "Model", "components": [ { "type": "crocanicontrol" } ] } ] } ]})");
    EXPECT_FALSE(m.model().animator.valid());
    // The constructor has already run one frame, so the missing animator is in the log before the
    // test does anything.
    EXPECT_GE(m.world->log().engineCount(), 1u);
    const auto& last = m.world->log().entries().back().text;
    EXPECT_NE(last.find("crocanicontrol on 'Croc/Model'"), std::string::npos) << last;
    EXPECT_NE(last.find("'animator'"), std::string::npos) << last;
    m.model().ani1 = 0.5f;
    m.world->frame();  // still runs its frames, each one contained
    // Taking the movement amount needs no animator, so the controller's hook keeps working on a
    // model whose frames fail.
    m.model().setMovementAmount(0.8f);
    EXPECT_FLOAT_EQ(m.model().ani1, 0.8f);
}

}  // namespace
}  // namespace croc::game::test
