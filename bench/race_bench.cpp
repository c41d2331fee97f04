// The shipped race headless: a time trial on track 1 (level 7), six cars
// driving all the way (five rivals on their waypoints, the player's on its
// autopilot, slow enough not to finish its lap and end the race), each
// iteration a whole 60 s of racing at 60 frames a second from a fresh load. Read "fps" (frames per second of
// wall time over the race) and "per_frame".
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "engine/data/scene_library.hpp"
#include "engine/modules.hpp"
#include "engine/scene/world.hpp"
#include "engine/store/settings_store.hpp"
#include "game/registry.hpp"
#include "platform/platform.hpp"
#include "platform/vehicle/waypoint_driver.hpp"

namespace {

using namespace croc;

constexpr int raceFrames = 60 * 60;  // 60 s at 60 frames a second

std::unique_ptr<World> startRace() {
    WorldOptions options;
    options.modules = engineModules();
    options.modules.push_back(platform::module());
    options.modules.push_back(game::module());
    options.scenes = std::make_shared<SceneLibrary>(SceneLibrary::open(CROC_SCENES));
    options.settings = std::make_unique<SettingsStore>();
    options.settings->set("LevelNumber", 7);
    options.settings->set("TrackNumber", 1);
    auto world = std::make_unique<World>(std::move(options));
    if (!world->loadSceneNow("Game")) throw std::runtime_error("the race scene did not load");
    SceneObject* autopilot = world->findPath("Routes/WayPoint1/Drivers/Autopilot");
    if (autopilot == nullptr) throw std::runtime_error("the race has no autopilot");
    auto* driver = autopilot->getComponent<platform::WaypointDriver>();
    driver->targetSpeed = 18;
    driver->cornerSpeed = 12;
    driver->setEnabled(true);
    return world;
}

void BM_Race(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = startRace();
        state.ResumeTiming();
        world->frames(raceFrames);
        state.PauseTiming();
        const bool allRacing = world->sceneName() == "Game" && world->findWithTag("Vehicle").size() == 5;
        world.reset();
        if (!allRacing) {
            state.SkipWithError("a rival left the race");
            break;
        }
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations()) * raceFrames;
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["per_frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Race)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
