// The engine core's costs: a frame of moving behaviours, a delayed call's
// whole life (one among many pending, and many scheduled at once), find by tag, the memory of an object with
// one behaviour, and movers that ask for their own delayed destroy every frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <numeric>
#include <random>
#include <vector>

#include "allocation_counter.hpp"
#include "engine/modules.hpp"
#include "engine/scene/world.hpp"

namespace croc {
namespace {

class Mover : public Behaviour {
  public:
    float speed = 0.5f;
    static void describe(TypeBuilder<Mover>& t) {
        t.field("speed", &Mover::speed);
        t.op("arrive", &Mover::arrive);
    }
    void onFrame() override { transform().translate(axis::forward * (speed * deltaTime())); }
    void arrive() { benchmark::DoNotOptimize(this); }
};

// A mover that asks every frame for its destroy far in the future, as short-lived props do.
class ExpiringMover : public Mover {
  public:
    static void describe(TypeBuilder<ExpiringMover>& t) { t.inherit<Mover>(); }
    void onFrame() override {
        Mover::onFrame();
        world().destroy(object(), 1e9);
    }
};

std::unique_ptr<World> moverWorld() {
    WorldOptions options;
    options.modules = engineModules();
    options.modules.push_back(typesModule([](TypeRegistry& r) {
        r.add<Mover>("Mover");
        r.add<ExpiringMover>("ExpiringMover");
    }));
    return std::make_unique<World>(std::move(options));
}

void populate(World& world, int count) {
    for (int i = 0; i < count; ++i) {
        SceneObject& o = world.createObject("Mover");
        const int row = i / 100;  // a grid of 100 columns
        o.transform().setPosition(Vec3(static_cast<float>(i % 100), 0, static_cast<float>(row)));
        o.transform().setEulerAngles(Vec3(0, static_cast<float>(i % 360), 0));
        o.addComponent<Mover>();
    }
}

void BM_FramePerMovingBehaviour(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto world = moverWorld();
    populate(*world, count);
    world->frame();  // starts run once, before measuring
    for (auto _ : state)
        world->frame();
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(count) * 1e-9,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerMovingBehaviour)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_MemoryPerObjectWithOneBehaviour(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    double perObject = 0;
    for (auto _ : state) {
        auto world = moverWorld();
        std::size_t before = bench::allocatedBytes.load();
        populate(*world, count);
        perObject = static_cast<double>(bench::allocatedBytes.load() - before) / count;
    }
    state.counters["bytes_per_object"] = perObject;
}
BENCHMARK(BM_MemoryPerObjectWithOneBehaviour)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

// Schedule one call by name and fire it, with `pending` other calls waiting further out.
void BM_DelayedCallLife(benchmark::State& state) {
    const int pending = static_cast<int>(state.range(0));
    auto world = moverWorld();
    populate(*world, 1000);
    auto movers = world->findAll<Mover>();
    for (int i = 0; i < pending; ++i)
        movers[static_cast<std::size_t>(i) % movers.size()]->invoke("arrive", 1e6 + i);
    Mover& m = *movers.front();
    const double now = world->clock().time();
    for (auto _ : state) {
        m.invoke("arrive", 0);
        world->scheduler().runDue(*world, now);
    }
    state.counters["pending"] = static_cast<double>(world->scheduler().pendingCalls());
}
BENCHMARK(BM_DelayedCallLife)->Arg(1000)->Arg(100000)->Unit(benchmark::kNanosecond);

// A behaviour with no per-frame work that only waits for its calls.
class Waiter : public Behaviour {
  public:
    int arrivals = 0;
    static void describe(TypeBuilder<Waiter>& t) { t.op("arrive", &Waiter::arrive); }
    void arrive() { ++arrivals; }
};

// N calls scheduled in one go, due evenly over the next 600 frames (10 s), then the
// 600 frames that fire them: the scheduling by name, the firing and the frames' own
// cost, per call. With `shuffled` the same due times are scheduled in random order.
void scheduleAtOnce(benchmark::State& state, bool shuffled) {
    const int count = static_cast<int>(state.range(0));
    constexpr int frames = 600;
    WorldOptions options;
    options.modules = engineModules();
    options.modules.push_back(typesModule([](TypeRegistry& r) { r.add<Waiter>("Waiter"); }));
    World world(std::move(options));
    std::vector<Waiter*> waiters;
    waiters.reserve(1000);
    for (int i = 0; i < 1000; ++i)
        waiters.push_back(&world.createObject("Waiter").addComponent<Waiter>());
    world.frame();
    const double span = frames * world.clock().frameTime();
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    if (shuffled) std::shuffle(order.begin(), order.end(), std::mt19937(1));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            waiters[static_cast<std::size_t>(i) % waiters.size()]->invoke(
                "arrive", span * order[static_cast<std::size_t>(i)] / count);
        world.frames(frames);
    }
    state.counters["per_call"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["left_pending"] = static_cast<double>(world.scheduler().pendingCalls());
}

void BM_DelayedCallsScheduledAtOnce(benchmark::State& state) {
    scheduleAtOnce(state, false);
}
BENCHMARK(BM_DelayedCallsScheduledAtOnce)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_DelayedCallsScheduledAtOnceInRandomOrder(benchmark::State& state) {
    scheduleAtOnce(state, true);
}
BENCHMARK(BM_DelayedCallsScheduledAtOnceInRandomOrder)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_FindByTag(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto world = moverWorld();
    populate(*world, count);
    int tagged = 0;
    for (const auto& root : world->roots())
        if (tagged++ % 100 == 0) root->setTag("Prey");
    for (auto _ : state)
        benchmark::DoNotOptimize(world->findWithTag("Prey"));
    state.counters["found"] = static_cast<double>(world->findWithTag("Prey").size());
}
BENCHMARK(BM_FindByTag)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// 1,000 movers each asking for its destroy every frame: the requests merge, so the frame's
// cost and the memory held stay flat however many frames go by.
void BM_FrameOfMoversAskingTheirDestroy(benchmark::State& state) {
    auto world = moverWorld();
    for (int i = 0; i < 1000; ++i)
        world->createObject("Expiring").addComponent<ExpiringMover>();
    world->frames(2);
    const std::size_t before = bench::allocatedBytes.load();
    for (auto _ : state)
        world->frame();
    state.counters["bytes_per_frame"] =
        static_cast<double>(bench::allocatedBytes.load() - before) / static_cast<double>(state.iterations());
    state.counters["delayed_destroys"] = static_cast<double>(world->delayedDestroyCount());
}
BENCHMARK(BM_FrameOfMoversAskingTheirDestroy)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace croc

BENCHMARK_MAIN();
