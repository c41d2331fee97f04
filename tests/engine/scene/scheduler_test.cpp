// Delayed calls and timed sequences on game time.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "tests/support/test_world.hpp"

namespace croc::test {
namespace {

using ::testing::ElementsAre;

// The call log is static, so it outlives each world and is shared by all instances; timedWorld
// empties it before each test. The tests compare this log, so each operation writes an entry that
// shows which one ran and, where it matters, when or with what argument.
class Timed : public Behaviour {
  public:
    static inline std::vector<std::string> calls;
    Handle<SceneObject> lamp;

    static void describe(TypeBuilder<Timed>& t) {
        t.field("lamp", &Timed::lamp);
        // Delayed calls find an operation by these strings. A name left out here is refused by
        // invoke with a logged error, even if the method exists.
        t.op("tick", &Timed::tick)
            .op("tock", &Timed::tock)
            .op("again", &Timed::again)
            .op("stopAll", &Timed::stopAll);
        t.op("numbered", &Timed::numbered).op("blink", &Timed::blink);
    }
    // Writes game time in hundredths of a second, rounded, so that small errors from summing frame
    // times do not show: 0.5 s gives "tick@50".
    void tick() { calls.push_back(fmt::format("tick@{}", std::lround(clock().time() * 100))); }
    void tock() { calls.push_back("tock"); }
    void again() {
        calls.push_back("again");
        // Schedules itself again from inside its own call, so a pass that also took up newly added
        // calls would never finish.
        invoke("again", 0);
    }
    void stopAll() {
        calls.push_back("stop");
        cancelInvokes();
    }
    void numbered(int n) { calls.push_back(fmt::format("n{}", n)); }
    // Has no end of its own: after each entry it hands control back for one second of game time,
    // so it stops only when the scheduler drops it.
    Sequence blink() {
        for (int i = 0;; ++i) {
            calls.push_back(fmt::format("blink {}", i));
            co_await wait(1.0);
        }
    }
};

// Hands back the component through the reference parameter. The world owns it, so the pointer is
// good only while the returned world lives and the object has not been destroyed.
std::unique_ptr<World> timedWorld(Timed*& timed) {
    Timed::calls.clear();
    WorldOptions options;
    options.modules.push_back(typesModule([](TypeRegistry& r) { r.add<Timed>("Timed"); }));
    auto world = makeWorld(std::move(options));
    timed = &world->createObject("Clock").addComponent<Timed>();
    return world;
}

struct ScaleCase {
    float scale;
    double realSeconds;  // of unscaled time, at 60 frames a second
    bool fired;
};

class DelayUnderTimeScale : public ::testing::TestWithParam<ScaleCase> {};

// The delay is 0.001 s of game time. At scale 0.0001 that takes 10 s of unscaled time: 9.0 s gives
// 0.0009 and nothing fires, 10.1 s gives 0.00101 and it does. At 0.000001 a whole minute gives
// only 0.00006.
TEST_P(DelayUnderTimeScale, DelaysRunOnGameTime) {
    Timed* t = nullptr;
    auto world = timedWorld(t);
    world->clock().setTimeScale(GetParam().scale);
    t->invoke("tock", 0.001);
    world->step(GetParam().realSeconds);
    EXPECT_EQ(!Timed::calls.empty(), GetParam().fired);
}

INSTANTIATE_TEST_SUITE_P(Scales, DelayUnderTimeScale,
                         ::testing::Values(ScaleCase{1.0f, 0.02, true}, ScaleCase{0.0001f, 9.0, false},
                                           ScaleCase{0.0001f, 10.1, true},
                                           ScaleCase{0.000001f, 60.0, false}));

TEST(Scheduler, EveryPhaseStillRunsUnderATinyTimeScale) {
    auto world = makeWorld();
    auto& f = world->createObject("F").addComponent<FrameOnly>();
    world->clock().setTimeScale(0.000001f);
    world->frames(5);
    EXPECT_EQ(f.frames, 5);
    // Five frames add only about 8e-8 s, which must still move the clock instead of being rounded
    // away.
    EXPECT_GT(world->clock().time(), 0.0);
}

TEST(Scheduler, RepeatsStartAfterTheirFirstDelayAndKeepTheirInterval) {
    Timed* t = nullptr;
    auto world = timedWorld(t);
    t->invokeRepeating("tick", 0.5, 0.25);
    // The calls fall due at 0.5, 0.75 and 1.0 s. The extra 0.01 s gets the last one safely past
    // its due time, well before the next at 1.25.
    world->step(1.01);
    EXPECT_THAT(Timed::calls, ElementsAre("tick@50", "tick@75", "tick@100"));
}

TEST(Scheduler, CancelDropsPendingCallsAndRepeats) {
    Timed* t = nullptr;
    auto world = timedWorld(t);
    t->invokeRepeating("tick", 0.1, 0.1);
    t->invoke("tock", 0.5);
    // Lands between the ticks at 0.2 and 0.3 s, so the two earlier ticks stay in the log, while
    // the rest of the repeat and the tock at 0.5 s are dropped.
    t->invoke("stopAll", 0.25);
    world->step(1.0);
    EXPECT_THAT(Timed::calls, ElementsAre("tick@10", "tick@20", "stop"));
}

TEST(Scheduler, TwoCallsOfOneNameAreIndependentAndTiesKeepSchedulingOrder) {
    Timed* t = nullptr;
    auto world = timedWorld(t);
    t->invoke("numbered", 0.5, 1);
    t->invoke("numbered", 0.2, 2);
    t->invoke("numbered", 0.5, 3);
    world->step(0.6);
    EXPECT_THAT(Timed::calls, ElementsAre("n2", "n1", "n3"));
}

// Calls in every part of the scheduler's range (already due, within the next frames, a minute
// out, far beyond it, exact ties) scheduled in three batches between frames of very different
// lengths: each pass fires exactly what has come due, in due order with ties in scheduling order.
TEST(Scheduler, EveryPassFiresWhatIsDueInDueOrderWhateverTheDelaysAndFrameLengths) {
    Timed* t = nullptr;
    auto world = timedWorld(t);
    struct Pending {
        double due;
        int n;
    };
    std::vector<Pending> pending;  // in scheduling order
    std::vector<std::string> expected;
    // A fixed seed gives the same delays on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    int next = 0;
    const auto scheduleBatch = [&](int count) {
        std::uniform_real_distribution<double> near(-1, 3);
        std::uniform_real_distribution<double> far(0, 300);
        std::uniform_real_distribution<double> tiny(-0.03, 0.03);  // about the bucket being fired
        for (int i = 0; i < count; ++i) {
            double delay = 0;
            switch (i % 5) {
                case 0:
                    delay = near(rng);
                    break;
                case 1:
                    delay = far(rng);
                    break;
                case 2:
                    // Eighths between -1 and 3 leave only 33 possible values for the 120 such
                    // calls in a batch of 600.
                    delay = std::round(near(rng) * 8) / 8;  // many exact ties
                    break;
                case 3:
                    // Half of these have a delay of exactly 0 (i = 3, 13, ...), the others a whole
                    // number of seconds (i = 8, 18, ...).
                    delay = i % 10 == 3 ? 0 : std::round(far(rng));
                    break;
                default:
                    delay = tiny(rng);
                    break;
            }
            // A negative delay puts the due time in the past. The model sorts by that past time,
            // so overdue calls must fire in the order of their due times, not of their scheduling.
            const double due = world->clock().time() + delay;
            pending.push_back({due, next});
            t->invoke("numbered", delay, next++);
        }
    };
    // Runs one real frame, then works out with a plain list what that frame should have fired. It
    // reads the time from the world's clock, so it need not know how dt becomes game time.
    const auto frame = [&](double dt) {
        world->frame(dt);
        const double now = world->clock().time();
        std::vector<Pending> due;
        std::erase_if(pending, [&](const Pending& p) {
            // The slack covers rounding, as the scheduler may reach the same due time by slightly
            // different arithmetic.
            if (p.due > now + 1e-9) return false;
            due.push_back(p);
            return true;
        });
        // The list was gathered in scheduling order, and a stable sort keeps that order among
        // equal due times.
        std::stable_sort(due.begin(), due.end(),
                         [](const Pending& a, const Pending& b) { return a.due < b.due; });
        for (const Pending& p : due)
            expected.push_back(fmt::format("n{}", p.n));
    };
    scheduleBatch(600);
    for (int i = 0; i < 90; ++i) {
        frame(1.0 / 60);
        // True at i = 5, 15, ... 85, which adds nine batches of 40 while earlier calls are still
        // waiting.
        if (i % 10 == 5) scheduleBatch(40);
    }
    scheduleBatch(600);
    frame(0.001);
    // One long frame after a very short one makes a single pass fire calls spread over 40 s, which
    // must still come out sorted.
    frame(40);
    scheduleBatch(600);
    for (int i = 0; i < 30; ++i)
        frame(1.0 / 60);
    frame(100);
    // No delay is longer than 300 s, so after this frame nothing may be left in the model or in
    // the scheduler.
    frame(1000);
    EXPECT_TRUE(pending.empty());
    EXPECT_EQ(Timed::calls, expected);
    EXPECT_EQ(world->scheduler().pendingCalls(), 0u);
}

TEST(Scheduler, DelayZeroRunsAtTheNextPassNotInALoop) {
    Timed* t = nullptr;
    auto world = timedWorld(t);
    t->invoke("again", 0);
    world->frame();
    EXPECT_THAT(Timed::calls, ElementsAre("again")) << "the call it scheduled waits for the next pass";
    world->frames(2);
    EXPECT_EQ(Timed::calls.size(), 3u);
}

TEST(Scheduler, UnknownNameIsAnErrorAtTheCall) {
    Timed* t = nullptr;
    auto world = timedWorld(t);
    t->invoke("nosuch", 0.1);
    EXPECT_TRUE(
        world->log().contains("Timed on 'Clock': delayed call of 'nosuch', which Timed does not register"));
    EXPECT_EQ(world->scheduler().pendingCalls(), 0u);
}

// Deactivating the object leaves the first tock to fire at 0.2 s. The second is dropped because
// its object is destroyed before it falls due, so the count stays at 1.
TEST(Scheduler, PendingCallsSurviveDeactivationButDieWithTheBehaviour) {
    Timed* t = nullptr;
    auto world = timedWorld(t);
    t->invoke("tock", 0.2);
    t->object().setActive(false);
    world->step(0.3);
    EXPECT_THAT(Timed::calls, ElementsAre("tock"));
    t->object().setActive(true);
    t->invoke("tock", 0.2);
    world->destroy(t->object());
    world->step(0.5);
    EXPECT_EQ(Timed::calls.size(), 1u);
}

TEST(Scheduler, SequenceRunsItsStepsOnGameTimeAndEndsOnDeactivation) {
    Timed* t = nullptr;
    auto world = timedWorld(t);
    world->callOperation(*t, "blink");
    EXPECT_THAT(Timed::calls, ElementsAre("blink 0")) << "the first step runs inside the call";
    // Waits of 1 s from the first step put the next ones at 1.0 and 2.0 s, and 2.05 s stops short
    // of a fourth.
    world->step(2.05);
    EXPECT_THAT(Timed::calls, ElementsAre("blink 0", "blink 1", "blink 2"));
    t->object().setActive(false);
    EXPECT_EQ(world->scheduler().runningSequences(), 1u) << "removed at the next pass";
    world->frame();
    EXPECT_EQ(world->scheduler().runningSequences(), 0u);
    t->object().setActive(true);
    world->step(3);
    EXPECT_EQ(Timed::calls.size(), 3u) << "reactivation does not bring it back";
}

TEST(Scheduler, SequenceSurvivesDisablingTheBehaviourOnly) {
    Timed* t = nullptr;
    auto world = timedWorld(t);
    world->callOperation(*t, "blink");
    t->setEnabled(false);
    // Only the behaviour is off while its object stays active, so the step at 1.0 s still runs and
    // makes two entries.
    world->step(1.05);
    EXPECT_EQ(Timed::calls.size(), 2u);
}

}  // namespace
}  // namespace croc::test
