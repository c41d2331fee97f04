// Trigger fields: the physics step with 10,000 trigger colliders, each on its own object and
// each moved before every step (to and fro at a stroll, a run or a car's
// speed); one in ten overlaps a neighbour the whole time. Read "per_collider" (time per moving collider per
// physics step) and "bytes_per_collider" (heap held per collider: its object, the collider, its Bullet
// object, shape and broadphase entry, and its share of the pairs).
//
// Dense trigger field: spheres of radius 0.3 m, one per cell of a unit grid, each
// placed up to 0.8 m off its cell's centre in x and z, so about 60 % touch another.
// Moving, every sphere goes along its own heading at 1 m/s (20 mm a step), coming back in
// on the far side of the field; still, none moves. Read "per_trigger" (time per sphere
// per physics step) and "touching_share" (spheres touching another, as placed).
//
// Mass switching: the dense field of state.range(0) spheres, all deactivated at once
// between two steps, then all activated again (or created anew) at once, each burst
// followed by its step. Read "per_collider" and "burst_ms" (the whole burst and its step).
//
// Simulated boxes: 1,000 or 10,000 boxes of 1 kg, each with a box collider, on a
// square grid 2 m apart; "resting" ones stand on one ground collider and have
// gone to sleep, "falling" ones fall freely, awake, in empty space. Read
// "per_box" (time per box per physics step) and "awake".
//
// Sweeps: a 40 m square of ground with 400 solid boxes (turned about any axis, stretched) and
// spheres on it, and 256 upright capsules (a person's, r 0.4 m, 1.8 m tall) or spheres (r 0.4 m)
// swept from random places above the ground, clear of the solids: "landing" ones 0.5 m straight down,
// "walking" ones 0.5 m along the ground in any direction, a few cm above it. Read "per_sweep".
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "allocation_counter.hpp"
#include "engine/modules.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/clock.hpp"

namespace {

using namespace croc;

constexpr int colliders = 10000;
constexpr int side = 100;           // colliders on a side of the square
constexpr float spacing = 3.0f;     // m between neighbours: spheres of 0.5 m stay apart
constexpr float overlapGap = 0.6f;  // m between a partnered pair: they overlap by 0.4 m
constexpr float range = 1.0f;       // m each collider runs to and fro: neighbours stay 1.5 m apart

std::size_t heapInUse() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

struct Field {
    std::unique_ptr<World> world;
    std::vector<Transform*> transforms;
    std::vector<Vec3> homes;
    std::vector<int> phase;
    std::vector<Vec3> offsets;      // one run there and back, step by step
    std::size_t fixedBytes = 0;     // a World with physics and nothing in it
    std::size_t colliderBytes = 0;  // what the colliders added, after their first steps
    int step = 0;

    void move() {
        ++step;
        const auto period = static_cast<int>(offsets.size());
        for (std::size_t i = 0; i < transforms.size(); ++i)
            transforms[i]->setLocalPosition(homes[i] + offsets[(phase[i] + step) % period]);
    }
};

// Each collider runs to and fro along x over `range` m at `speed` m a step,
// a partnered one in step with its neighbour.
Field makeField(float speed) {
    Field f;
    const int half = std::max(1, static_cast<int>(std::lround(range / speed)));
    for (int k = 0; k < 2 * half; ++k) {
        const int leg = k < half ? k : 2 * half - k;
        f.offsets.push_back({static_cast<float>(leg) * speed - range / 2, 0, 0});
    }
    const auto period = static_cast<int>(f.offsets.size());
    const std::size_t start = heapInUse();
    WorldOptions options;
    options.frameTime = Clock::fixedStep;  // one physics step per frame
    options.modules = engineModules();
    f.world = std::make_unique<World>(std::move(options));
    f.transforms.reserve(colliders);
    f.homes.reserve(colliders);
    f.phase.reserve(colliders);
    const std::size_t empty = heapInUse();
    f.fixedBytes = empty - start;

    for (int i = 0; i < colliders; ++i) {
        const int row = i / side;  // a square grid of `side` columns
        Vec3 home{static_cast<float>(i % side) * spacing, 0, static_cast<float>(row) * spacing};
        int phase = (i * 7) % period;
        if (i % 20 == 1) {  // one in ten colliders: this one and its neighbour overlap
            home = f.homes.back() + Vec3(0, 0, overlapGap);
            phase = f.phase.back();
        }
        SceneObject& o = f.world->createObject("Trigger");
        o.transform().setLocalPosition(home);
        auto& sphere = o.addComponent<SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 0.5f;
        f.transforms.push_back(&o.transform());
        f.homes.push_back(home);
        f.phase.push_back(phase);
    }
    for (int i = 0; i < 2 * period; ++i) {  // pairs found, pools warm, bounds settled
        f.move();
        f.world->frame();
    }
    f.colliderBytes = heapInUse() - empty;
    return f;
}

void report(benchmark::State& state, const Field& f, long long allocations) {
    const auto steps = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * colliders);
    state.counters["per_collider"] =
        benchmark::Counter(steps * colliders, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bytes_per_collider"] = static_cast<double>(f.colliderBytes) / colliders;
    state.counters["fixed_bytes"] = static_cast<double>(f.fixedBytes);
    state.counters["touching_pairs"] = static_cast<double>(f.world->system<PhysicsSystem>()->contactCount());
    state.counters["bounds_pairs"] = static_cast<double>(f.world->system<PhysicsSystem>()->boundsPairCount());
    state.counters["news_per_step"] = static_cast<double>(allocations) / steps;
}

// Every collider moves before every step, by state.range(0) mm a step:
// 10 mm is a stroll (0.5 m/s), 50 mm a run (2.5 m/s), 400 mm a car (20 m/s).
void BM_MovingTriggers(benchmark::State& state) {
    Field f = makeField(static_cast<float>(state.range(0)) / 1000);
    const long long before = bench::newCalls.load();
    for (auto _ : state) {
        f.move();
        f.world->frame();
    }
    report(state, f, bench::newCalls.load() - before);
}
BENCHMARK(BM_MovingTriggers)
    ->ArgName("mm_per_step")
    ->Arg(10)
    ->Arg(50)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same field standing still: the floor of a step (pose checks, stays of the overlapping pairs).
void BM_StillTriggers(benchmark::State& state) {
    Field f = makeField(0.05f);
    const long long before = bench::newCalls.load();
    for (auto _ : state)
        f.world->frame();
    report(state, f, bench::newCalls.load() - before);
}
BENCHMARK(BM_StillTriggers)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

constexpr float denseRadius = 0.3f;
constexpr float denseJitter = 0.8f;        // m off the cell's centre, at most, in x and z
constexpr float denseSpeed = 1.0f;         // m/s along each sphere's heading
constexpr std::uint64_t denseSeed = 2024;  // one field for every run

std::unique_ptr<World> physicsWorld() {
    WorldOptions options;
    options.frameTime = Clock::fixedStep;  // one physics step per frame
    options.modules = engineModules();
    return std::make_unique<World>(std::move(options));
}

struct DenseField {
    std::unique_ptr<World> world;
    std::vector<SceneObject*> objects;
    std::vector<Vec3> steps;  // each sphere's travel in one physics step
    float extent = 0;         // the field is a square this many m on a side
    double touchingShare = 0;

    void move() {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            Transform& t = objects[i]->transform();
            Vec3 p = t.localPosition() + steps[i];
            for (int axisIndex : {0, 2}) {  // out on one side, back in on the other
                if (p[axisIndex] < 0) p[axisIndex] += extent;
                if (p[axisIndex] >= extent) p[axisIndex] -= extent;
            }
            t.setLocalPosition(p);
        }
    }
    void add(const Vec3& position) {
        SceneObject& o = world->createObject("Trigger");
        o.transform().setLocalPosition(position);
        auto& sphere = o.addComponent<SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = denseRadius;
        objects.push_back(&o);
    }
};

// The share of spheres that touch another, by a brute check of the cells around each.
double touchingShare(const std::vector<Vec3>& positions, int perSide) {
    std::size_t touching = 0;
    for (int i = 0; i < static_cast<int>(positions.size()); ++i) {
        const int row = i / perSide, column = i % perSide;
        bool touches = false;
        for (int dr = -2; dr <= 2 && !touches; ++dr)
            for (int dc = -2; dc <= 2 && !touches; ++dc) {
                const int r = row + dr, c = column + dc;
                if ((dr == 0 && dc == 0) || r < 0 || c < 0 || r >= perSide || c >= perSide) continue;
                const Vec3 d = positions[static_cast<std::size_t>(r) * static_cast<std::size_t>(perSide) +
                                         static_cast<std::size_t>(c)] -
                               positions[static_cast<std::size_t>(i)];
                touches = glm::dot(d, d) < 4 * denseRadius * denseRadius;
            }
        touching += touches ? 1 : 0;
    }
    return static_cast<double>(touching) / static_cast<double>(positions.size());
}

std::vector<Vec3> densePositions(int count, int perSide, Random& random) {
    std::vector<Vec3> positions;
    positions.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int row = i / perSide;
        positions.push_back({static_cast<float>(i % perSide) + 0.5f + random.range(-denseJitter, denseJitter),
                             0, static_cast<float>(row) + 0.5f + random.range(-denseJitter, denseJitter)});
    }
    return positions;
}

DenseField makeDenseField(int count) {
    DenseField f;
    f.world = physicsWorld();
    const int perSide = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    f.extent = static_cast<float>(perSide);
    Random random(denseSeed);
    const std::vector<Vec3> positions = densePositions(count, perSide, random);
    f.touchingShare = touchingShare(positions, perSide);
    f.objects.reserve(positions.size());
    for (const Vec3& p : positions) {
        f.add(p);
        const float heading = random.range(0.0f, 6.2831853f);
        f.steps.push_back(Vec3(std::sin(heading), 0, std::cos(heading)) *
                          (denseSpeed * static_cast<float>(Clock::fixedStep)));
    }
    f.world->frames(3);  // pairs found, pools warm
    return f;
}

void reportDense(benchmark::State& state, const DenseField& f, long long allocations) {
    const auto steps = static_cast<double>(state.iterations());
    const auto count = static_cast<double>(f.objects.size());
    state.counters["per_trigger"] =
        benchmark::Counter(steps * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["touching_share"] = f.touchingShare;
    state.counters["touching_pairs"] = static_cast<double>(f.world->system<PhysicsSystem>()->contactCount());
    state.counters["news_per_step"] = static_cast<double>(allocations) / steps;
}

void BM_DenseFieldMoving(benchmark::State& state) {
    DenseField f = makeDenseField(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) {  // bounds slack settled to the speed
        f.move();
        f.world->frame();
    }
    const long long before = bench::newCalls.load();
    for (auto _ : state) {
        f.move();
        f.world->frame();
    }
    reportDense(state, f, bench::newCalls.load() - before);
}
BENCHMARK(BM_DenseFieldMoving)
    ->ArgName("spheres")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_DenseFieldStill(benchmark::State& state) {
    DenseField f = makeDenseField(static_cast<int>(state.range(0)));
    const long long before = bench::newCalls.load();
    for (auto _ : state)
        f.world->frame();
    reportDense(state, f, bench::newCalls.load() - before);
}
BENCHMARK(BM_DenseFieldStill)
    ->ArgName("spheres")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Times `burst` and the step after it.
template <class Burst>
double timedBurst(DenseField& f, Burst&& burst) {
    const auto start = std::chrono::steady_clock::now();
    burst();
    f.world->frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void reportBurst(benchmark::State& state, std::size_t count, double seconds) {
    state.counters["per_collider"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["burst_ms"] = seconds * 1000 / static_cast<double>(state.iterations());
}

void BM_DeactivateColliders(benchmark::State& state) {
    DenseField f = makeDenseField(static_cast<int>(state.range(0)));
    double total = 0;
    for (auto _ : state) {
        const double seconds = timedBurst(f, [&] {
            for (SceneObject* o : f.objects)
                o->setActive(false);
        });
        state.SetIterationTime(seconds);
        total += seconds;
        for (SceneObject* o : f.objects)
            o->setActive(true);
        f.world->frame();
    }
    reportBurst(state, f.objects.size(), total);
}

void BM_ActivateColliders(benchmark::State& state) {
    DenseField f = makeDenseField(static_cast<int>(state.range(0)));
    double total = 0;
    for (auto _ : state) {
        for (SceneObject* o : f.objects)
            o->setActive(false);
        f.world->frame();
        const double seconds = timedBurst(f, [&] {
            for (SceneObject* o : f.objects)
                o->setActive(true);
        });
        state.SetIterationTime(seconds);
        total += seconds;
    }
    reportBurst(state, f.objects.size(), total);
}

void BM_CreateColliders(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const int perSide = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    Random random(denseSeed);
    const std::vector<Vec3> positions = densePositions(count, perSide, random);
    double total = 0;
    for (auto _ : state) {
        DenseField f;
        f.world = physicsWorld();
        f.objects.reserve(positions.size());
        f.world->frame();
        const double seconds = timedBurst(f, [&] {
            for (const Vec3& p : positions)
                f.add(p);
        });
        state.SetIterationTime(seconds);
        total += seconds;
    }
    reportBurst(state, positions.size(), total);
}

void burstSizes(benchmark::internal::Benchmark* b) {
    b->ArgName("colliders")->Arg(1000)->Arg(4000)->Arg(16000)->Arg(32000);
    b->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_DeactivateColliders)->Apply(burstSizes);
BENCHMARK(BM_ActivateColliders)->Apply(burstSizes);
BENCHMARK(BM_CreateColliders)->Apply(burstSizes);

struct BoxField {
    std::unique_ptr<World> world;
    PhysicsSystem* physics = nullptr;
};

BoxField makeBoxes(int boxes, bool resting) {
    BoxField f;
    WorldOptions options;
    options.frameTime = Clock::fixedStep;
    options.modules = engineModules();
    f.world = std::make_unique<World>(std::move(options));
    f.physics = f.world->system<PhysicsSystem>();
    const int perSide = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(boxes))));
    const float extent = static_cast<float>(perSide) * 2.0f;
    if (resting) {
        SceneObject& ground = f.world->createObject("Ground");
        ground.transform().setLocalPosition({extent / 2, -0.5f, extent / 2});
        ground.addComponent<BoxCollider>().size = {extent + 4, 1, extent + 4};
    }
    for (int i = 0; i < boxes; ++i) {
        SceneObject& o = f.world->createObject("Box");
        const int row = i / perSide;
        o.transform().setLocalPosition({static_cast<float>(i % perSide) * 2.0f, resting ? 0.5f : 100.0f,
                                        static_cast<float>(row) * 2.0f});
        o.addComponent<BoxCollider>();
        o.addComponent<RigidBody>().mass = 1;
    }
    // Resting boxes settle and fall asleep (Bullet waits 2 s of stillness); falling ones get going.
    const int warmSteps = resting ? 150 : 5;
    for (int i = 0; i < warmSteps; ++i)
        f.world->frame();
    return f;
}

void BM_SimulatedBoxes(benchmark::State& state) {
    const auto boxes = static_cast<int>(state.range(0));
    const bool resting = state.range(1) != 0;
    BoxField f = makeBoxes(boxes, resting);
    const long long before = bench::newCalls.load();
    for (auto _ : state)
        f.world->frame();
    const auto steps = static_cast<double>(state.iterations());
    state.counters["per_box"] =
        benchmark::Counter(steps * boxes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["awake"] = static_cast<double>(f.physics->awakeCount());
    state.counters["touching_pairs"] = static_cast<double>(f.physics->contactCount());
    state.counters["news_per_step"] = static_cast<double>(bench::newCalls.load() - before) / steps;
}
BENCHMARK(BM_SimulatedBoxes)
    ->ArgNames({"boxes", "resting"})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

struct SweepField {
    std::unique_ptr<World> world;
    PhysicsSystem* physics = nullptr;
    std::vector<Vec3> starts, ends;  // of the shape's lowest point
};

SweepField makeSweeps(bool landing) {
    constexpr float extent = 40;
    SweepField f;
    f.world = physicsWorld();
    f.physics = f.world->system<PhysicsSystem>();
    SceneObject& ground = f.world->createObject("Ground");
    ground.transform().setLocalPosition({extent / 2, -0.5f, extent / 2});
    ground.addComponent<BoxCollider>().size = {extent, 1, extent};
    Random random(denseSeed);
    for (int i = 0; i < 400; ++i) {
        SceneObject& o = f.world->createObject("Solid");
        o.transform().setLocalPosition(
            {random.range(0.0f, extent), random.range(0.0f, 1.0f), random.range(0.0f, extent)});
        if (i % 2 == 0) {
            const Vec3 axis = glm::normalize(Vec3(random.range(-1.0f, 1.0f), 1, random.range(-1.0f, 1.0f)));
            o.transform().setLocalRotation(glm::angleAxis(random.range(0.0f, 6.28f), axis));
            o.addComponent<BoxCollider>().size = {random.range(0.3f, 2.0f), random.range(0.3f, 2.0f),
                                                  random.range(0.3f, 2.0f)};
        } else {
            o.addComponent<SphereCollider>().radius = random.range(0.2f, 1.0f);
        }
    }
    f.world->frames(2);  // the colliders in Bullet's world
    std::vector<Collider*> inside;
    while (f.starts.size() < 256) {
        const Vec3 from{random.range(0.0f, extent), random.range(0.02f, 0.1f), random.range(0.0f, extent)};
        const float heading = random.range(0.0f, 6.2831853f);
        // Clear of every solid at the start, as a walker is.
        if (f.physics->overlapBox(from + Vec3(0, 0.9f, 0), Vec3(0.41f, 0.91f, 0.41f), Quat(1, 0, 0, 0),
                                  inside) > 0)
            continue;
        f.starts.push_back(from);
        f.ends.push_back(
            from + (landing ? Vec3(0, -0.5f, 0) : 0.5f * Vec3(std::sin(heading), 0, std::cos(heading))));
    }
    return f;
}

void BM_Sweeps(benchmark::State& state) {
    const bool capsule = state.range(0) != 0;
    SweepField f = makeSweeps(state.range(1) != 0);
    std::size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        const std::size_t k = i++ % f.starts.size();
        const Vec3 up{0, capsule ? 0.9f : 0.4f, 0};
        const bool found = capsule
                               ? f.physics->sweepCapsule(f.starts[k] + up, f.ends[k] + up, 0.4f, 0.5f, hit)
                               : f.physics->sweepSphere(f.starts[k] + up, f.ends[k] + up, 0.4f, hit);
        hits += found ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["per_sweep"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Sweeps)
    ->ArgNames({"capsule", "landing"})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
