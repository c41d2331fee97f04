// The shipped hunt headless: level 10 of environment 1 (the level with the most
// prey), its instructions dismissed, the crocodile standing still while the prey
// wander, strollers walk their circuits and dancers dance. Each iteration is 10 s
// of game time at 60 frames a second, after a fresh load and a second of play. Read
// "fps" (frames per second of wall time) and "per_frame".
//
// The argument multiplies the level's prey: copies of the whole prey group, each
// on its own patch of ground 100 m from the others, so the density stays the
// level's own and a frame should cost in proportion to the prey ("per_prey").
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "apps/croc/game_world.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/scene/world.hpp"
#include "engine/script/script_runner.hpp"

namespace {

using namespace croc;

constexpr int huntFrames = 10 * 60;
constexpr float patchSpacing = 100;  // metres between copies of the prey group

std::unique_ptr<World> startHunt(int preyCopies) {
    WorldOptions options;
    options.scenes = std::make_shared<SceneLibrary>(SceneLibrary::open(CROC_SCENES));
    auto world = app::makeGameWorld(std::move(options));
    // The game starts at its first scene, which sets up what lives across scenes (the ads).
    if (!world->loadSceneNow("0")) throw std::runtime_error("the first scene did not load");
    std::FILE* quiet = std::fopen("/dev/null", "w");
    ScriptRunner runner(*world, quiet);
    const bool started = runner
                             .runText(
                                 "set env 1\nset LevelNumber 10\nset LevelNumber1 10\nload gamplay\n"
                                 "frames 70\nclick Ui/Instructions/Env1Level10/Dismiss\nframes 60\n")
                             .ok();
    std::fclose(quiet);
    if (!started) throw std::runtime_error("the hunt level did not start");
    SceneObject* prey = world->findPath("Levels/Env1Level10/Prey");
    if (prey == nullptr) throw std::runtime_error("the hunt level has no prey");
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(preyCopies))));
    for (int copy = 1; copy < preyCopies; ++copy) {
        const int column = copy % columns, row = copy / columns;
        const Vec3 offset(patchSpacing * static_cast<float>(column), 0,
                          patchSpacing * static_cast<float>(row));
        world->instantiate(*prey, prey->transform().position() + offset, prey->transform().rotation(),
                           prey->parent());
    }
    world->frame();
    return world;
}

// The prey groups' members: the level's own group and its copies, all under the level.
std::size_t preyCount(const World& world) {
    const SceneObject* level = world.findPath("Levels/Env1Level10");
    std::size_t count = 0;
    for (const auto& child : level->children())
        if (child->name().starts_with("Prey")) count += child->children().size();
    return count;
}

void BM_HuntFrame(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    std::size_t prey = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = startHunt(copies);
        prey = preyCount(*world);
        state.ResumeTiming();
        world->frames(huntFrames);
        state.PauseTiming();
        const bool hunting = world->sceneName() == "gamplay";
        world.reset();
        state.ResumeTiming();
        if (!hunting) {
            state.SkipWithError("the hunt ended during the run");
            break;
        }
    }
    const double frames = static_cast<double>(state.iterations()) * huntFrames;
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["per_frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["per_prey"] = benchmark::Counter(
        frames * static_cast<double>(prey), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["prey"] = static_cast<double>(prey);
}
BENCHMARK(BM_HuntFrame)
    ->ArgName("copies")
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
