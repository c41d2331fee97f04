// The frame thread's cost of one SettingsStore::set on a file-backed store,
// with the background writer saving to a real file as it goes.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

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

// The first set after a save: the clean->dirty transition that wakes the writer.
void settingsSetWakingTheWriter(benchmark::State& state) {
    TempDir dir;
    croc::SettingsStore store(dir.path() / "settings.json");
    for (const char* key : keys) {
        store.set(key, 1);
    }
    std::int32_t value = 0;
    for (auto _ : state) {
        store.flush();
        std::this_thread::sleep_for(
            std::chrono::microseconds(500));  // the writer goes back to sleep, as between frames
        ++value;
        const auto start = std::chrono::steady_clock::now();
        store.set("LevelNumber", value);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    store.flush();
}
BENCHMARK(settingsSetWakingTheWriter)
    ->UseManualTime()
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
