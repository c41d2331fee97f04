// thirdpe on land and in water: footsteps, the swimming sound and effect,
// water111 across a reload, and the sprint stamina with its dead button.
// The movement amount ani1 is set by hand here (no controller in the scene).
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/ui/slider.hpp"
#include "game/hunt/crocanicontrol.hpp"
#include "game/hunt/thirdpe.hpp"
#include "platform/controls/touch_button.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::Vec3;
using croc::World;

// The crocodile at the origin; a pond (tagged "water") at x = 20.
const char* landAndPond = R"({
  "assets": { "clips": { "loop": { "length": 1 } } },
  "objects": [
    { "name": "Hud", "components": [ { "type": "UiLayer" } ], "children": [
        { "name": "Valus", "components": [ { "type": "Text" } ] },
        { "name": "Stamina", "components": [ { "type": "Slider", "fields": { "value": 1 } } ] },
        { "name": "Sprint", "components": [ { "type": "TouchButton", "fields": { "control": "sprint" } } ] } ] },
    { "name": "Croc", "tag": "Player", "components": [
        { "type": "thirdpe", "fields": {
            "valus": "Hud/Valus", "kj": "Hud/Sprint", "mainSlider": "Hud/Stamina",
            "swim1": "Croc/Swim1", "walk1": "Croc/Walk1", "walk2": "Croc/Walk2", "swim3": "Croc/SwimFx" } },
        { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 0.5 } } ],
      "children": [
        { "name": "Model", "components": [ { "type": "crocanicontrol" }, { "type": "Animator" } ] },
        { "name": "Walk1", "components": [ { "type": "AudioSource", "fields": { "clip": "loop", "loop": true } } ] },
        { "name": "Walk2", "components": [ { "type": "AudioSource", "fields": { "clip": "loop", "loop": true } } ] },
        { "name": "Swim1", "components": [ { "type": "AudioSource", "fields": { "clip": "loop", "loop": true } } ] },
        { "name": "SwimFx", "active": false } ] },
    { "name": "pos" },
    { "name": "Pond", "tag": "water", "position": [20, 0, 0], "components": [
        { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [4, 4, 4] } } ] }
  ]})";

// The pond's box is 4 wide around x = 20 and the crocodile's sphere has radius 0.5, so they
// overlap from x = 17.5 to 22.5. The origin is well outside that, and so each move between the two
// points is a clean entry or exit.
const Vec3 land{0, 0, 0};
const Vec3 pond{20, 0, 0};

// Each test, and each case of the runq table, builds its own world. The behaviours are reached
// through their static pointers, so the helpers may be used only while this object lives.
class Crocodile {
  public:
    // The fixed step makes a number of frames or seconds the same game time on every run. No frame
    // is run here, so a test can set ani1, runq or the stamina before the first one.
    Crocodile() {
        croc::WorldOptions o;
        o.frameTime = croc::Clock::fixedStep;
        world = croc::test::worldWithScene(landAndPond, std::move(o));
    }

    std::unique_ptr<World> world;

    // Looked up on each call and not kept, because a reload replaces the component; a reference
    // taken before reloadScene must not be used after it.
    thirdpe& croc() const { return *thirdpe::th; }
    // The value holds over later frames until it is set again, so one call covers a step of
    // several seconds. It belongs to the scene's component and has to be given again after a
    // reload.
    void moving(float ani1) const { crocanicontrol::cro->ani1 = ani1; }
    croc::SceneObject& at(const char* path) const { return *world->findPath(path); }
    croc::AudioSource& sound(const char* name) const {
        return *world->findPath(std::string("Croc/") + name)->getComponent<croc::AudioSource>();
    }
    // A disagreement between the two sounds fails the test through the EXPECT, but the call still
    // returns the state of Walk1.
    bool footsteps() const {
        const bool one = sound("Walk1").isPlaying();
        EXPECT_EQ(sound("Walk2").isPlaying(), one) << "the two footstep sounds play together";
        return one;
    }
    bool swimming() const { return sound("Swim1").isPlaying(); }
    bool swimEffect() const { return at("Croc/SwimFx").activeSelf(); }
    // The frame after the move is what lets the physics notice the overlap; setting the position
    // alone would leave swim as it was.
    void go(const Vec3& where) const {
        at("Croc").transform().setPosition(where);
        world->frame();
    }
    croc::Slider& stamina() const { return *at("Hud/Stamina").getComponent<croc::Slider>(); }
    croc::platform::TouchButton& sprint() const {
        return *at("Hud/Sprint").getComponent<croc::platform::TouchButton>();
    }
};

// The limit is strict: 0.2 is silent and 0.21 plays. All cases share one crocodile, so the order
// also tests the changes: silence to sound at 0.21, and sound to silence from 1.5 down to 0.1.
TEST(ThirdpeFootsteps, PlayWhileMovingAboveAFifthOnLand) {
    const std::pair<float, bool> cases[] = {{0, false}, {0.2f, false}, {0.21f, true},
                                            {1, true},  {1.5f, true},  {0.1f, false}};
    Crocodile c;
    for (const auto& [ani1, playing] : cases) {
        SCOPED_TRACE("ani1 " + std::to_string(ani1));
        c.moving(ani1);
        c.world->frame();
        EXPECT_EQ(c.footsteps(), playing);
    }
    EXPECT_EQ(c.world->log().engineCount(), 0u);
}

TEST(ThirdpeSwimming, StillWaterIsSilentAndMovingOnSwims) {
    Crocodile c;
    c.moving(0.1f);
    c.go(pond);
    // Being in the water sets swim at once, whatever the movement. The sound, the effect and
    // water111 also need ani1 to be high enough, and 0.1 is not.
    EXPECT_TRUE(c.croc().swim);
    c.world->frames(5);
    EXPECT_FALSE(c.swimEffect());
    EXPECT_FALSE(c.swimming());
    EXPECT_FALSE(thirdpe::water111);

    c.moving(0.5f);
    c.world->frames(2);
    EXPECT_TRUE(c.swimEffect());
    EXPECT_TRUE(c.swimming());
    // water111 is set by swimming, not by entering the pond. It then outlasts a stop and is
    // cleared by leaving the water.
    EXPECT_TRUE(thirdpe::water111);
    EXPECT_FALSE(c.footsteps());

    // Still again: effect and sound off; footsteps stay off while water111 holds.
    c.moving(0.2f);
    c.world->frames(2);
    EXPECT_FALSE(c.swimEffect());
    EXPECT_FALSE(c.swimming());
    EXPECT_TRUE(thirdpe::water111);
    c.moving(0.5f);
    c.world->frames(2);
    EXPECT_TRUE(c.swimming());
    EXPECT_FALSE(c.footsteps());

    // The single frame in go is enough for the exit to clear swim, the sound, the effect and
    // water111 together.
    c.go(land);
    EXPECT_FALSE(c.croc().swim);
    EXPECT_FALSE(c.swimming());
    EXPECT_FALSE(c.swimEffect());
    EXPECT_FALSE(thirdpe::water111);
    // The footsteps are checked one frame after the exit, when water111 is already clear as the
    // frame begins.
    c.world->frame();
    EXPECT_TRUE(c.footsteps());
}

TEST(ThirdpeSwimming, AReloadWhileSwimmingKeepsTheFootstepsOffUntilTheWaterIsLeftOnce) {
    Crocodile c;
    c.moving(0.5f);
    c.go(pond);
    c.world->frames(2);
    ASSERT_TRUE(thirdpe::water111);

    // water111 is static and survives the reload, while the crocodile returns to the origin with
    // swim clear. As the new one has never been in the pond, no exit comes to clear the flag, and
    // 30 frames of movement stay silent.
    c.world->reloadScene();
    c.world->frame();
    EXPECT_EQ(c.at("Croc").transform().position(), land);
    EXPECT_TRUE(thirdpe::water111);
    EXPECT_FALSE(c.croc().swim) << "a new crocodile";
    c.moving(0.5f);
    c.world->frames(30);
    EXPECT_FALSE(c.footsteps());

    // A full entry and exit is needed. Moving about on land does not clear water111.
    c.go(pond);
    c.go(land);
    EXPECT_FALSE(thirdpe::water111);
    c.world->frame();
    EXPECT_TRUE(c.footsteps());
}

TEST(ThirdpeStamina, FiveSecondsOfSprintEmptyItAndTheButtonStaysDeadUntilAboveFourTenths) {
    Crocodile c;
    c.moving(1.5f);
    // Sprinting drains 0.2 a second from a full slider: 1 - 4.9 * 0.2 = 0.02.
    c.world->step(4.9);
    EXPECT_TRUE(c.croc().runq);
    EXPECT_NEAR(c.stamina().value(), 0.02f, 0.005f);
    EXPECT_TRUE(c.sprint().pressBindingEnabled()) << "between 0 and 0.4 the flag does not change";

    // After 5.05 s the sum would be -0.01, so the exact comparison with 0 also shows that the
    // value is held at the lower end.
    c.world->step(0.15);
    EXPECT_EQ(c.stamina().value(), 0.0f);
    EXPECT_FALSE(c.sprint().pressBindingEnabled());
    EXPECT_FALSE(c.sprint().press());

    // Walking refills at 0.1 a second; the button comes back above 0.4.
    c.moving(0.5f);
    c.world->frame();
    EXPECT_FALSE(c.croc().runq);
    // Refilling from 0 for 3.9 s and one frame gives about 0.39, still under the limit. The next
    // 0.2 s brings it to about 0.41 and the button works again.
    c.world->step(3.9);
    EXPECT_NEAR(c.stamina().value(), 0.39f, 0.005f);
    EXPECT_FALSE(c.sprint().pressBindingEnabled());
    c.world->step(0.2);
    EXPECT_TRUE(c.sprint().pressBindingEnabled());
    EXPECT_TRUE(c.sprint().press());

    // About 10.1 s of refilling would make 1.01; the slider stops at 1.
    c.world->step(6);
    EXPECT_FLOAT_EQ(c.stamina().value(), 1);
}

// Above 1 runq is set and the stamina drains; below 1 it is cleared and the stamina refills. At
// exactly 1 runq keeps its value: if set, the stamina stands still, and if clear, it refills.
TEST(ThirdpeStamina, Ani1ExactlyOneKeepsRunq) {
    struct Case {
        bool runq;
        float ani1;
        bool runqAfter;
        float perSecond;  // change of the stamina
    };
    const Case cases[] = {
        {false, 1, false, 0.1f},   {true, 1, true, 0},        {false, 1.5f, true, -0.2f},
        {true, 1.2f, true, -0.2f}, {true, 0.5f, false, 0.1f}, {false, 0, false, 0.1f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string("runq ") + (k.runq ? "set" : "clear") + ", ani1 " + std::to_string(k.ani1));
        Crocodile c;
        // Starting from the middle leaves room both ways: one second ends at 0.3, 0.5 or 0.6, so
        // neither end of the slider can hide a wrong rate.
        c.stamina().setValue(0.5f);
        c.croc().runq = k.runq;
        c.moving(k.ani1);
        c.world->step(1);
        EXPECT_EQ(c.croc().runq, k.runqAfter);
        EXPECT_NEAR(c.stamina().value(), 0.5f + k.perSecond, 0.005f);
    }
}

}  // namespace
}  // namespace croc::game::test
