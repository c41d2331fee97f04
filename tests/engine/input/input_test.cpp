// Touches, keys and the joystick as behaviours see them, frame by frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/input/input_types.hpp"
#include "engine/script/script_runner.hpp"
#include "tests/support/test_world.hpp"

namespace croc::test {
namespace {

using ::testing::ElementsAre;

// Writes down what it sees of the input on every frame, as a camera or a menu would.
class InputProbe : public Behaviour {
  public:
    // Static because the scene creates the probe by type name and the tests hold no pointer to it.
    // It outlives each world, so SetUp has to empty it.
    static inline std::vector<std::string> seen;
    static void describe(TypeBuilder<InputProbe>&) {}
    void onFrame() override {
        // Dereferenced without a check: a world that holds a probe must also have installInput
        // among its modules.
        const Input& in = *world().system<Input>();
        std::string line = std::to_string(in.touchCount()) + ":";
        // Touches follow in the input's own order, so the line also pins that order. One finger
        // dragged from (100,200) to (130,180) reads "1: 0 moved (130,180) d(30,-20)".
        for (const Touch& t : in.touches())
            line += " " + std::to_string(t.id) + " " + touchPhaseName(t.phase) + " " + show(t.position) +
                    " d" + show(t.delta);
        if (in.keyPressed("F5")) line += " F5";
        seen.push_back(line);
    }
    // The casts cut fractions off towards zero, so a move of less than one unit could print as
    // d(0,0). The tests feed whole coordinates for this reason.
    static std::string show(Vec2 v) {
        return "(" + std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)) +
               ")";
    }
};

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WorldOptions options;
        options.modules.push_back(typesModule(&registerInputTypes));
        options.modules.push_back(typesModule([](TypeRegistry& r) { r.add<InputProbe>("InputProbe"); }));
        options.modules.push_back(systemsModule(&installInput));
        // The type name in the scene must match the one InputProbe is registered under above, or
        // no probe runs and seen stays empty.
        world = worldWithScene(
            R"({ "objects": [ { "name": "Probe", "components": [ { "type": "InputProbe" } ] } ]})",
            std::move(options));
        input = world->system<Input>();
        // Comes after the world is built, so lines left by an earlier test or written during
        // loading are both gone before the first frame.
        InputProbe::seen.clear();
    }
    // One frame; what the probe saw in it.
    std::string frame() {
        // The probe adds one line per onFrame, so back() is this frame's line. With no probe
        // running, seen would be empty and back() undefined.
        world->frame();
        return InputProbe::seen.back();
    }

    std::unique_ptr<World> world;
    Input* input = nullptr;
};

TEST_F(InputTest, ATouchGoesThroughItsPhasesOverFrames) {
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(frame(), "0:");
    input->touchBegin(0, Vec2(100, 200));
    EXPECT_EQ(input->touchCount(), 0) << "input fed between frames waits for the next frame";
    EXPECT_EQ(frame(), "1: 0 began (100,200) d(0,0)");
    EXPECT_EQ(frame(), "1: 0 stationary (100,200) d(0,0)");
    input->touchMove(0, Vec2(110, 190));
    // The delta is measured from the position of the last frame, not from the move before: 130 -
    // 100 = 30 and 180 - 200 = -20.
    input->touchMove(0, Vec2(130, 180));
    EXPECT_EQ(frame(), "1: 0 moved (130,180) d(30,-20)") << "moves between two frames add up";
    EXPECT_EQ(frame(), "1: 0 stationary (130,180) d(0,0)");
    input->touchMove(0, Vec2(130, 180));
    EXPECT_EQ(frame(), "1: 0 stationary (130,180) d(0,0)") << "a move to where it is is no move";
    // The end brings a position of its own, so the last stretch from 130 to 140 still shows as a
    // delta in the ended frame.
    input->touchEnd(0, Vec2(140, 180));
    EXPECT_EQ(frame(), "1: 0 ended (140,180) d(10,0)");
    EXPECT_EQ(frame(), "0:") << "an ended touch is gone on the next frame";
}

TEST_F(InputTest, AQuickTapShowsBeganThenEnded) {
    input->touchBegin(0, Vec2(5, 5));
    // A touch has one phase per frame, so the end waits a frame behind the begin; taking both at
    // once would hide the tap from behaviours.
    input->touchEnd(0, Vec2(5, 5));
    EXPECT_EQ(frame(), "1: 0 began (5,5) d(0,0)");
    EXPECT_EQ(frame(), "1: 0 ended (5,5) d(0,0)");
    EXPECT_EQ(frame(), "0:");
}

TEST_F(InputTest, AFingerLiftedAndPutDownAgainEndsBeforeItBeginsAgain) {
    input->touchBegin(0, Vec2(1, 1));
    frame();
    input->touchEnd(0, Vec2(1, 1));
    // The same id comes back while its end is still waiting. The count stays 1 in both frames, and
    // the new touch starts with a zero delta instead of a jump from (1,1) to (50,60).
    input->touchBegin(0, Vec2(50, 60));
    EXPECT_EQ(frame(), "1: 0 ended (1,1) d(0,0)");
    EXPECT_EQ(frame(), "1: 0 began (50,60) d(0,0)");
}

TEST_F(InputTest, TwoFingersKeepTheOrderTheyWentDownIn) {
    // The higher id goes down first, so a list sorted by id would fail here.
    input->touchBegin(3, Vec2(10, 10));
    input->touchBegin(1, Vec2(20, 20));
    EXPECT_EQ(frame(), "2: 3 began (10,10) d(0,0) 1 began (20,20) d(0,0)");
    // Events of different fingers share a frame, and feeding finger 1 first does not move it ahead
    // of finger 3 in the list.
    input->touchMove(1, Vec2(25, 20));
    input->touchEnd(3, Vec2(10, 10));
    EXPECT_EQ(frame(), "2: 3 ended (10,10) d(0,0) 1 moved (25,20) d(5,0)");
    EXPECT_EQ(frame(), "1: 1 stationary (25,20) d(0,0)");
    // touch() takes a place in the list, not a finger id: finger 1 has moved up to place 0, and
    // place 1 is past the end although a finger with id 1 is down.
    EXPECT_EQ(input->touch(0).id, 1);
    EXPECT_THROW(input->touch(1), IndexOutOfRange)
        << "a touch past the count is a fault, contained like any other";
}

TEST_F(InputTest, MovesAndEndsOfAFingerThatIsNotDownAreIgnored) {
    input->touchMove(2, Vec2(1, 1));
    input->touchEnd(2, Vec2(1, 1));
    EXPECT_EQ(frame(), "0:");
}

TEST_F(InputTest, AKeyShowsForExactlyOneFrame) {
    input->pressKey("F5");
    EXPECT_FALSE(input->keyPressed("F5")) << "not before the frame";
    EXPECT_EQ(frame(), "0: F5");
    EXPECT_EQ(frame(), "0:");
    input->pressKey("F5");
    input->pressKey("Escape");
    frame();
    EXPECT_TRUE(input->keyPressed("Escape"));
    EXPECT_FALSE(input->keyPressed("F6"));
}

// The held keys and the changes of one frame, as the interface's key bindings read them.
std::string keysOf(const Input& in) {
    // Changes come first in the order they happened, then the held keys, with "!" for one pressed
    // this frame. "+E Q E! " means E went down while Q was already held.
    std::string out;
    for (const Input::KeyChange& c : in.keyChanges())
        out += (c.down ? "+" : "-") + c.name + " ";
    // Held keys print in this fixed order, whatever order they went down in. A key that is pressed
    // but not held is left out.
    for (const char* k : {"Q", "E", "F5"})
        if (in.keyHeld(k)) out += std::string(k) + (in.keyPressed(k) ? "! " : " ");
    return out;
}

TEST_F(InputTest, AHeldKeyIsHeldFromTheFrameAfterItsDownToTheFrameAfterItsUp) {
    input->keyDown("Q");
    EXPECT_FALSE(input->keyHeld("Q")) << "not before the frame";
    frame();
    EXPECT_EQ(keysOf(*input), "+Q Q! ") << "pressed on its first frame";
    input->keyDown("E");
    input->keyDown("Q");  // a repeat while held
    frame();
    EXPECT_EQ(keysOf(*input), "+E Q E! ");
    frame();
    EXPECT_EQ(keysOf(*input), "Q E ");
    input->keyUp("Q");
    input->keyUp("F5");  // not held
    frame();
    EXPECT_EQ(keysOf(*input), "-Q E ");
    input->keyUp("E");
    input->keyDown("Q");
    frame();
    EXPECT_EQ(keysOf(*input), "-E +Q Q! ");
}

TEST_F(InputTest, AKeyTappedBetweenTwoFramesIsHeldForOneWholeFrame) {
    // Each change of one key takes a frame of its own: Q goes down, up, down and up over four
    // frames, while E goes down in the first of them.
    input->keyDown("Q");
    input->keyUp("Q");
    input->keyDown("Q");
    input->keyUp("Q");
    input->keyDown("E");
    frame();
    EXPECT_EQ(keysOf(*input), "+Q +E Q! E! ") << "the other key does not wait behind it";
    frame();
    EXPECT_EQ(keysOf(*input), "-Q E ");
    frame();
    EXPECT_EQ(keysOf(*input), "+Q Q! E ") << "the second tap, in its order";
    frame();
    EXPECT_EQ(keysOf(*input), "-Q E ");
    frame();
    EXPECT_EQ(keysOf(*input), "E ");

    input->keyUp("E");
    input->keyDown("E");
    frame();
    EXPECT_EQ(keysOf(*input), "-E ") << "let go and pressed again: up for one frame";
    frame();
    EXPECT_EQ(keysOf(*input), "+E E! ");
}

TEST_F(InputTest, ReleasingTheKeysLetsGoOfTheHeldOnesAndDropsTheRest) {
    input->keyDown("Q");
    frame();
    // Still waiting when the keys are released, so E must show neither a down nor an up. The
    // second frame below proves it was dropped and not just delayed.
    input->keyDown("E");
    input->releaseKeys();
    frame();
    EXPECT_EQ(keysOf(*input), "-Q ");
    frame();
    EXPECT_EQ(keysOf(*input), "");
    input->pressKey("Q");
    frame();
    EXPECT_TRUE(input->keyPressed("Q"));
    EXPECT_FALSE(input->keyHeld("Q")) << "a key pressed for one frame is never held";
}

TEST_F(InputTest, TheAxesStayUntilChangedAndAreClamped) {
    // Each axis is clamped by itself to -1 at the low end: -3 becomes -1 while 0.5 passes
    // unchanged.
    input->setAxes(Vec2(0.5f, -3));
    EXPECT_EQ(input->axes(), Vec2(0)) << "not before the frame";
    frame();
    EXPECT_EQ(input->axes(), Vec2(0.5f, -1));
    world->frames(5);
    EXPECT_EQ(input->axes(), Vec2(0.5f, -1));
    input->setAxes(Vec2(0));
    frame();
    EXPECT_EQ(input->axes(), Vec2(0));
}

TEST_F(InputTest, ScriptCommandsFeedTheInput) {
    ScriptRunner runner(*world, nullptr);
    // "frames 1" splits the script into two frames: the begin lands in the first, and the move,
    // axes and key together in the second.
    auto result = runner.runText(R"(touch begin 100 50
frames 1
touch move 140 50
axes 1 0.25
key F5
frames 1
)");
    EXPECT_TRUE(result.ok());
    EXPECT_THAT(InputProbe::seen,
                ElementsAre("1: 0 began (100,50) d(0,0)", "1: 0 moved (140,50) d(40,0) F5"));
    EXPECT_EQ(input->axes(), Vec2(1, 0.25f));

    // Two numbers follow the word, as in a valid touch command, so only the word can be at fault.
    // The axes line below lacks its second number instead.
    result = runner.runText("touch lift 1 2\n");
    EXPECT_TRUE(result.error) << "an unknown touch word is a script error";
    result = runner.runText("axes 1\n");
    EXPECT_TRUE(result.error);
}

TEST(InputInstall, InstallingTwiceKeepsOneInput) {
    WorldOptions options;
    options.modules.push_back(systemsModule(&installInput));
    options.modules.push_back(systemsModule(&installInput));
    auto world = makeWorld(std::move(options));
    Input* first = world->system<Input>();
    ASSERT_NE(first, nullptr);
    // A further install on a world already running must keep the same object, or pointers such as
    // the fixture's input would dangle.
    installInput(*world);
    EXPECT_EQ(world->system<Input>(), first);
}

}  // namespace
}  // namespace croc::test
