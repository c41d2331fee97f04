// Cars on a flat track: 6, 64 and 256 of them, each driving its own circle at
// half throttle and full lock on one shared ground, with four wheel rays, the
// suspension, the tyres and the wheels' poses written back every step. Read
// "per_car" (time per car per physics step).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/modules.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/vehicle.hpp"
#include "engine/scene/world.hpp"

namespace {

using namespace croc;

constexpr float spacing = 30;  // m between the centres of neighbouring cars' circles

SceneObject& addCar(World& world, const Vec3& at) {
    SceneObject& car = world.createObject("Car");
    car.transform().setLocalPosition(at);
    auto& body = car.addComponent<RigidBody>();
    body.mass = 1200;
    body.drag = 0.05f;
    auto& box = car.addComponent<BoxCollider>();
    box.size = {1.8f, 0.7f, 4.2f};
    box.center = {0, 0.5f, 0};
    const Vec3 wheels[] = {{-0.8f, 0, 1.35f}, {0.8f, 0, 1.35f}, {-0.8f, 0, -1.35f}, {0.8f, 0, -1.35f}};
    std::vector<Handle<SceneObject>> front, rear;
    for (int i = 0; i < 4; ++i) {
        SceneObject& wheel = world.createObject("Wheel" + std::to_string(i), &car);
        wheel.transform().setLocalPosition(wheels[i]);
        (i < 2 ? front : rear).emplace_back().reset(&wheel);
    }
    auto& vehicle = car.addComponent<Vehicle>();
    vehicle.frontWheels = List<Handle<SceneObject>>(std::move(front));
    vehicle.rearWheels = List<Handle<SceneObject>>(std::move(rear));
    vehicle.throttle = 0.5f;
    vehicle.steer = 1;
    return car;
}

std::unique_ptr<World> makeTrack(int cars) {
    WorldOptions options;
    options.frameTime = Clock::fixedStep;  // one physics step per frame
    options.modules = engineModules();
    auto world = std::make_unique<World>(std::move(options));
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(cars))));
    const float extent = static_cast<float>(side) * spacing + 100;
    SceneObject& ground = world->createObject("Ground");
    ground.transform().setLocalPosition({extent / 2 - 50, -0.5f, extent / 2 - 50});
    ground.addComponent<BoxCollider>().size = {extent, 1, extent};
    for (int i = 0; i < cars; ++i) {
        const int row = i / side;
        addCar(*world, {static_cast<float>(i % side) * spacing, 0.6f, static_cast<float>(row) * spacing});
    }
    world->frames(250);  // settled on their springs and up to their circling speed
    return world;
}

void BM_Cars(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    auto world = makeTrack(cars);
    for (auto _ : state)
        world->frame();
    state.SetItemsProcessed(state.iterations() * cars);
    state.counters["per_car"] = benchmark::Counter(static_cast<double>(state.iterations()) * cars,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["awake"] = static_cast<double>(world->system<PhysicsSystem>()->awakeCount());
}
BENCHMARK(BM_Cars)
    ->ArgName("cars")
    ->Arg(6)
    ->Arg(64)
    ->Arg(256)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
