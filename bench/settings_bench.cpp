// The frame thread's cost of one SettingsStore::set on a file-backed store,
// with the background writer saving to a real file as it goes. With 1,000 keys
// every set is timed on its own: read "p50_ns", "p999_ns" and "max_ns" (first sets
// after a save included, since the writer saves every 50 ms as the sets go on; the
// frame-pace figures both with the frame thread asleep and busy between its calls),
// "allocations" (made by the frame thread in its store calls), and beside them the
// same pauses timing plain arithmetic or a few reads of memory, the machine's own noise.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "allocation_counter.hpp"
#include "engine/store/settings_store.hpp"

namespace {

namespace fs = std::filesystem;

class TempDir {
  public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "croc-settings-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

constexpr std::array<const char*, 8> keys = {"LevelNumber", "SoundOnOff", "MusicOnOff", "Coins",
                                             "BestLap",     "Unlocked3",  "Tutorial",   "Quality"};

// The common case: a save is already pending, so a set only updates memory.
void settingsSet(benchmark::State& state) {
    TempDir dir;
    croc::SettingsStore store(dir.path() / "settings.json");
    for (const char* key : keys) {
        store.set(key, 1);
    }
    std::int32_t value = 0;
    for (auto _ : state) {
        ++value;
        store.set(keys[static_cast<std::size_t>(value) % keys.size()], value);
    }
    store.flush();
}
BENCHMARK(settingsSet)->Repetitions(9)->ReportAggregatesOnly(true);

constexpr int manyKeys = 1000;

std::vector<std::string> keyNames(int count) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        names.push_back("PurchasedColour" + std::to_string(i));  // as long as the game's longest keys
    return names;
}

// Every key set once and saved, as the store is once the game has written its keys.
void fillAndSave(croc::SettingsStore& store, const std::vector<std::string>& names) {
    for (const std::string& key : names)
        store.set(key, 1);
    store.flush();
}

double percentile(std::vector<double>& sorted, double share) {
    const auto index = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

void reportPercentiles(benchmark::State& state, std::vector<double>& nanoseconds) {
    std::sort(nanoseconds.begin(), nanoseconds.end());
    state.counters["p50_ns"] = percentile(nanoseconds, 0.5);
    state.counters["p999_ns"] = percentile(nanoseconds, 0.999);
    state.counters["max_ns"] = nanoseconds.back();
}

// The first set after a save, timed on its own, in a store of 1 or 1,000 keys: the
// writer has just taken the journal and gone back to sleep, as between frames.
void settingsSetWakingTheWriter(benchmark::State& state) {
    TempDir dir;
    croc::SettingsStore store(dir.path() / "settings.json");
    const std::vector<std::string> names = keyNames(static_cast<int>(state.range(0)));
    fillAndSave(store, names);
    std::vector<double> nanoseconds;
    nanoseconds.reserve(static_cast<std::size_t>(state.max_iterations));
    std::int32_t value = 1;
    for (auto _ : state) {
        store.flush();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        ++value;
        const std::string& key = names[static_cast<std::size_t>(value) % names.size()];
        const auto start = std::chrono::steady_clock::now();
        store.set(key, value);
        const auto end = std::chrono::steady_clock::now();
        const double ns = std::chrono::duration<double, std::nano>(end - start).count();
        nanoseconds.push_back(ns);
        state.SetIterationTime(ns * 1e-9);
    }
    store.flush();
    reportPercentiles(state, nanoseconds);
}
BENCHMARK(settingsSetWakingTheWriter)
    ->ArgName("keys")
    ->Arg(1)
    ->Arg(1000)
    ->UseManualTime()
    ->Iterations(400)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Sets spread over 1,000 keys, as fast as the frame thread can, while the writer saves.
void settingsSetAmongManyKeys(benchmark::State& state) {
    TempDir dir;
    croc::SettingsStore store(dir.path() / "settings.json");
    const std::vector<std::string> names = keyNames(manyKeys);
    fillAndSave(store, names);
    std::vector<double> nanoseconds;
    nanoseconds.reserve(1 << 22);
    std::int32_t value = 1;
    std::size_t next = 0;
    for (auto _ : state) {
        ++value;
        next = (next + 7919) % names.size();  // a prime stride visits every key
        const auto start = std::chrono::steady_clock::now();
        store.set(names[next], value);
        const auto end = std::chrono::steady_clock::now();
        if (nanoseconds.size() < nanoseconds.capacity())
            nanoseconds.push_back(std::chrono::duration<double, std::nano>(end - start).count());
    }
    store.flush();
    reportPercentiles(state, nanoseconds);
}
BENCHMARK(settingsSetAmongManyKeys)->MinTime(2.0)->Repetitions(5)->ReportAggregatesOnly(true);

// Its control: the same loop timing a short chain of arithmetic instead of a set, so its
// maximum shows what the machine alone costs a thread that runs flat out (preemption,
// interrupts) over as many samples.
void controlBackToBack(benchmark::State& state) {
    std::vector<double> nanoseconds;
    nanoseconds.reserve(1 << 22);
    std::uint64_t x = 1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 20; ++i)
            x = x * 6364136223846793005u + 1442695040888963407u;
        benchmark::DoNotOptimize(x);
        const auto end = std::chrono::steady_clock::now();
        if (nanoseconds.size() < nanoseconds.capacity())
            nanoseconds.push_back(std::chrono::duration<double, std::nano>(end - start).count());
    }
    reportPercentiles(state, nanoseconds);
}
BENCHMARK(controlBackToBack)->MinTime(2.0)->Repetitions(5)->ReportAggregatesOnly(true);

// The time between two frames: asleep, as a frame thread waiting for the next frame, or
// busy, as one that works between its store calls (no wake-up in the figures, caches warm).
enum class Pause { sleep, spin };

void pauseForAFrame(Pause pause) {
    constexpr auto frame = std::chrono::microseconds(200);
    if (pause == Pause::sleep) {
        std::this_thread::sleep_for(frame);
        return;
    }
    const auto until = std::chrono::steady_clock::now() + frame;
    while (std::chrono::steady_clock::now() < until) {
    }
}

// Sets at a frame's pace (one every 200 us) among 1,000 keys, the writer taking their
// journal every 50 ms. With argument 0 the same keys are only read: what a store call
// costs at that pace with no writer involved.
void setAtFramePace(benchmark::State& state, Pause pause) {
    const bool writes = state.range(0) != 0;
    TempDir dir;
    croc::SettingsStore store(dir.path() / "settings.json");
    const std::vector<std::string> names = keyNames(manyKeys);
    fillAndSave(store, names);
    std::vector<double> nanoseconds;
    nanoseconds.reserve(static_cast<std::size_t>(state.max_iterations));
    std::int32_t value = 1;
    std::size_t allocations = 0;
    for (auto _ : state) {
        ++value;
        pauseForAFrame(pause);
        const std::string& key = names[static_cast<std::size_t>(value) % names.size()];
        const std::size_t allocationsBefore = bench::newCallsHere;
        const auto start = std::chrono::steady_clock::now();
        if (writes) {
            store.set(key, value);
        } else {
            benchmark::DoNotOptimize(store.get(key));
        }
        const auto end = std::chrono::steady_clock::now();
        allocations += bench::newCallsHere - allocationsBefore;
        const double ns = std::chrono::duration<double, std::nano>(end - start).count();
        nanoseconds.push_back(ns);
        state.SetIterationTime(ns * 1e-9);
    }
    store.flush();
    reportPercentiles(state, nanoseconds);
    state.counters["allocations"] = static_cast<double>(allocations);
}
// The frame-pace cases: arguments 0 to `last` (see each), 5,000 wake-ups timed one by one.
void atFramePace(benchmark::internal::Benchmark* b, const char* argument, int last) {
    b->ArgName(argument)->DenseRange(0, last)->UseManualTime()->Iterations(5000)->Repetitions(5);
    b->ReportAggregatesOnly(true);
}
void writesAtFramePace(benchmark::internal::Benchmark* b) {
    atFramePace(b, "writes", 1);
}
void readsAtFramePace(benchmark::internal::Benchmark* b) {
    atFramePace(b, "reads", 2);
}
void settingsSetAtFramePace(benchmark::State& state) {
    setAtFramePace(state, Pause::sleep);
}
void settingsSetAtBusyFramePace(benchmark::State& state) {
    setAtFramePace(state, Pause::spin);
}
BENCHMARK(settingsSetAtFramePace)->Apply(writesAtFramePace);
BENCHMARK(settingsSetAtBusyFramePace)->Apply(writesAtFramePace);

// The controls beside them: the same pauses timing, with no store involved, a chain of
// arithmetic about as long as a store call (argument 0), reads of eight words on eight
// pages that were read at the previous wake-up too (argument 1), about what a store call
// touches, or the least any lookup of the sets' keys must read (argument 2): the key's
// string among the 1,000 and its bytes, hashed, then one cache line picked by the hash in
// a table of two lines a key, each read a thousand wake-ups ago. What a store call shows
// beyond these is the store's own; this much is the machine's (wake-up, interrupts,
// memory gone cold during the sleep on a loaded host).
void controlAt(benchmark::State& state, Pause pause) {
    const std::int64_t reads = state.range(0);
    constexpr std::size_t pageWords = 4096 / sizeof(std::uint64_t);
    std::vector<std::uint64_t> pages(8 * pageWords, 1);
    const std::vector<std::string> names = keyNames(manyKeys);
    struct alignas(64) Line {
        std::uint64_t word = 1;
    };
    std::vector<Line> table(2048);
    std::vector<double> nanoseconds;
    nanoseconds.reserve(static_cast<std::size_t>(state.max_iterations));
    std::uint64_t x = 1;
    std::size_t next = 0;
    for (auto _ : state) {
        pauseForAFrame(pause);
        next = (next + 1) % names.size();
        const auto start = std::chrono::steady_clock::now();
        if (reads == 2) {
            const std::size_t hash = std::hash<std::string_view>{}(names[next]);
            x += table[hash % table.size()].word;
        } else if (reads == 1) {
            for (std::size_t page = 0; page < 8; ++page)
                x += pages[page * pageWords];
        } else {
            for (int i = 0; i < 600; ++i)
                x = x * 6364136223846793005u + 1442695040888963407u;
        }
        benchmark::DoNotOptimize(x);
        const auto end = std::chrono::steady_clock::now();
        const double ns = std::chrono::duration<double, std::nano>(end - start).count();
        nanoseconds.push_back(ns);
        state.SetIterationTime(ns * 1e-9);
    }
    reportPercentiles(state, nanoseconds);
}
void controlAtFramePace(benchmark::State& state) {
    controlAt(state, Pause::sleep);
}
void controlAtBusyFramePace(benchmark::State& state) {
    controlAt(state, Pause::spin);
}
BENCHMARK(controlAtFramePace)->Apply(readsAtFramePace);
BENCHMARK(controlAtBusyFramePace)->Apply(readsAtFramePace);

}  // namespace

BENCHMARK_MAIN();
