// Kill test for the settings store (not part of the test run):
//   settings_kill_test [KILLS] [FOLDER]
// Two writer processes share one settings file, each counting up its own key
// and reporting every value that flush() confirmed. The parent SIGKILLs one of
// them at random moments (after a random number of confirmations, then a random
// pause) and starts it again, KILLS times in all. After each kill the file must
// read without a report and hold at least every confirmed value of both writers:
// a lost update from the other writer's merge counts as lost too.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <thread>

#include "engine/store/settings_store.hpp"

namespace {

namespace fs = std::filesystem;

struct Writer {
    std::string key;
    pid_t pid = -1;
    int confirmations = -1;  // read end of the pipe
    std::int32_t confirmed = 0;
};

[[noreturn]] void countUntilKilled(const fs::path& file, const std::string& key, int out) {
    croc::SettingsStore store(file);
    for (std::int32_t i = store.get(key) + 1; i < std::numeric_limits<std::int32_t>::max(); ++i) {
        store.set(key, i);
        store.set(key + ".parity", i % 2);
        if (i % 4 == 0 && store.flush() && ::write(out, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
            ::_exit(1);
        }
    }
    ::_exit(0);
}

void start(Writer& w, const fs::path& file) {
    int fds[2];
    if (::pipe(fds) != 0) std::exit(2);
    w.pid = ::fork();
    if (w.pid < 0) std::exit(2);
    if (w.pid == 0) {
        ::close(fds[0]);
        countUntilKilled(file, w.key, fds[1]);
    }
    ::close(fds[1]);
    w.confirmations = fds[0];
}

// Takes one confirmation; false at the end of the pipe.
bool takeConfirmation(Writer& w) {
    std::int32_t value = 0;
    if (::read(w.confirmations, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) return false;
    w.confirmed = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
    fs::path folder = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "croc-kill-test";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    const fs::path file = folder / "settings.json";

    std::mt19937 random(20241225);
    std::uniform_int_distribution<int> whom(0, 1);
    std::uniform_int_distribution<int> confirmationsBeforeKill(0, 3);
    std::uniform_int_distribution<int> pauseMicroseconds(0, 3000);
    std::array<Writer, 2> writers{Writer{"first"}, Writer{"second"}};
    for (Writer& w : writers)
        start(w, file);

    int lost = 0;
    int unreadable = 0;
    int duringASave = 0;
    const auto began = std::chrono::steady_clock::now();
    for (int kill = 0; kill < kills; ++kill) {
        Writer& w = writers[static_cast<std::size_t>(whom(random))];
        for (int wanted = confirmationsBeforeKill(random); wanted > 0 && takeConfirmation(w); --wanted) {
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds(random)));
        ::kill(w.pid, SIGKILL);
        ::waitpid(w.pid, nullptr, 0);
        while (takeConfirmation(w)) {
        }
        ::close(w.confirmations);
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with("settings.json.tmp-")) {
                ++duringASave;
                break;
            }
        }
        {
            croc::SettingsStore check(file);
            if (!check.takeReports().empty()) ++unreadable;
            // The other writer may be mid-save: what it confirmed is on disk already.
            for (const Writer& each : writers) {
                if (check.get(each.key) < each.confirmed) {
                    ++lost;
                    std::fprintf(stderr, "kill %d: %s reads %d, %d was confirmed\n", kill, each.key.c_str(),
                                 check.get(each.key), each.confirmed);
                }
            }
        }
        start(w, file);
    }
    for (Writer& w : writers) {
        ::kill(w.pid, SIGKILL);
        ::waitpid(w.pid, nullptr, 0);
        while (takeConfirmation(w)) {
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf(
        "kills: %d in %.1f s (%d during a save); confirmed: first %d, second %d; "
        "lost confirmed writes: %d; unreadable files: %d\n",
        kills, seconds, duringASave, writers[0].confirmed, writers[1].confirmed, lost, unreadable);
    fs::remove_all(folder, ec);
    return lost == 0 && unreadable == 0 ? 0 : 1;
}
