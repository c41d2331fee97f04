/*
 * Exercises a store of 32-bit integers that answers from memory and is saved to a JSON file by a
 * background writer. The usual path is to set values, flush or close the store, then compare the
 * file's bytes or open a second store on it. Problems come back as text through takeReports(),
 * which hands over what has gathered since the last call. Process-wide effects such as kills and
 * file size limits are confined to forked children that report through a pipe. A TempDir has to be
 * declared before the stores in it, so that the folder outlives their closing save.
 */
#include "engine/store/settings_store.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

namespace croc {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, std::int32_t>>;

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
  public:
    TempDir() {
        // mkdtemp() overwrites the six X's in place with a unique ending, so it needs a writable
        // buffer; `pattern` holds the real name afterwards.
        std::string pattern = (fs::temp_directory_path() / "croc-settings-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        // The overload with an error code does not throw when something cannot be removed. A
        // destructor is noexcept by default, so an exception leaving it would end the whole test
        // program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // A copy would remove the folder while the first object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Keeps a file that cannot be opened (nullopt) apart from an empty one (""), so a test can wait
// for a file to appear. Binary mode leaves line endings as they are, which the byte-for-byte
// comparisons need.
std::optional<std::string> readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes past the store, as an editor or a crash would: no lock, no backup, the old content cut
// off first. The stream closes on return, so a store opened next sees the whole text.
void writeText(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// `+=` appends to the file name without a separator: settings.json and .bak give
// settings.json.bak. With `/=` the result would be a path inside settings.json.
fs::path sibling(const fs::path& file, std::string_view suffix) {
    fs::path path = file;
    path += std::string(suffix);
    return path;
}

// Names a table case's test after the case.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& tested) {
    // GoogleTest accepts only letters, digits and underscores here and wants the names in a suite
    // to differ, so a new case needs a name such as `TwoBytes`, without spaces or dashes.
    return tested.param.name;
}

// Runs `body` in a forked child and returns what it returned ("" for success),
// or how the child died. The child only uses the store and then _exit()s.
std::string runInChild(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return "pipe failed";
    // Only the calling thread lives on in the child. A store opened before the fork would have no
    // running writer there, so `body` must open its own.
    const pid_t pid = ::fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        ::close(fds[0]);
        // The child leaves through _exit() below, which runs no destructors. Its copies of the
        // parent's objects include a TempDir, whose destructor would delete the folder the parent
        // is still testing.
        const std::string verdict = body();
        const bool sent =
            ::write(fds[1], verdict.data(), verdict.size()) == static_cast<ssize_t>(verdict.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    std::string verdict;
    char buffer[256];
    // Ends when read() returns 0, which happens once no process holds the write end open. That is
    // why the parent closes its own copy first; otherwise this loop would wait for ever.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        // A signal that interrupts the read is no end of the data, so the read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        verdict.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    // Waiting comes after reading: a child with more to say than the pipe holds would block in
    // write() and not exit until someone reads.
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Makes the verdict non-empty when the child crashed before it could send anything, so a crash
    // is not taken for the "" of success.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        verdict += " (child died, status " + std::to_string(status) + ")";
    }
    return verdict;
}

// ---- reading and writing --------------------------------------------------

TEST(SettingsStore, UnknownKeysReadZeroAndWritesAreSeenAtOnce) {
    TempDir dir;
    SettingsStore inMemory;
    // The two kinds of store must behave alike to a caller, so one set of checks runs over both.
    SettingsStore onFile(dir.path() / "settings.json");
    for (SettingsStore* store : {&inMemory, &onFile}) {
        SCOPED_TRACE(store->file().empty() ? "in memory" : "on file");
        // get() gives 0 both for an unknown key and for one set to 0; has() is what tells them
        // apart, as the SoundOnOff check below shows.
        EXPECT_EQ(store->get("LevelNumber"), 0);
        EXPECT_FALSE(store->has("LevelNumber"));

        store->set("LevelNumber", 2);
        EXPECT_EQ(store->get("LevelNumber"), 2);
        store->set("LevelNumber", 5);
        EXPECT_EQ(store->get("LevelNumber"), 5);
        store->set("SoundOnOff", 0);
        EXPECT_TRUE(store->has("SoundOnOff"));  // written, even if to 0
        store->set("Coins", std::numeric_limits<std::int32_t>::min());
        // entries() is in key order, not in the order of the sets: Coins was set last and comes
        // first.
        EXPECT_EQ(store->entries(), (Entries{{"Coins", std::numeric_limits<std::int32_t>::min()},
                                             {"LevelNumber", 5},
                                             {"SoundOnOff", 0}}));

        store->clear();
        EXPECT_TRUE(store->entries().empty());
        EXPECT_EQ(store->get("LevelNumber"), 0);
        EXPECT_FALSE(store->has("SoundOnOff"));
        EXPECT_TRUE(store->flush());
        EXPECT_TRUE(store->takeReports().empty());
    }
}

TEST(SettingsStore, InMemoryStoreHasNoFile) {
    SettingsStore store;
    store.set("LevelNumber", 3);
    EXPECT_TRUE(store.file().empty());
    // With no file there is nothing to write, and that counts as success: false is kept for a save
    // that did not happen.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.get("LevelNumber"), 3);
}

TEST(SettingsStore, FlushWritesAReadableSortedFileAndItsLastGoodCopy) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    SettingsStore store(file);
    // Set in the reverse of key order, so the expected text shows that the file is sorted.
    store.set("SoundOnOff", 0);
    store.set("LevelNumber", 2);
    ASSERT_TRUE(store.flush());

    const std::string expected = "{\n  \"LevelNumber\": 2,\n  \"SoundOnOff\": 0\n}\n";
    EXPECT_EQ(readText(file), expected);
    // The backup holds this same save, not the one before it, so going back to it loses nothing
    // that was flushed.
    EXPECT_EQ(readText(sibling(file, ".bak")), expected);

    // Opened while the first store is still open: two stores may share a file.
    SettingsStore second(file);
    EXPECT_EQ(second.entries(), (Entries{{"LevelNumber", 2}, {"SoundOnOff", 0}}));
    EXPECT_TRUE(second.takeReports().empty());
}

TEST(SettingsStore, ClosingTheStoreWritesWhatIsPending) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    {
        // No flush follows. Leaving the scope is what has to write the value, and the store opened
        // afterwards reads it back.
        SettingsStore store(file);
        store.set("LevelNumber", 4);
    }  // well inside the writer's coalescing wait
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.get("LevelNumber"), 4);
}

TEST(SettingsStore, TheWriterSavesWithinAFractionOfASecondWithoutAFlush) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    SettingsStore store(file);
    store.set("LevelNumber", 9);
    const auto start = std::chrono::steady_clock::now();
    std::optional<std::string> text;
    // Polls the file alone and does not call the store, so nothing but the writer can cause the
    // save. After 5 seconds the loop gives up; `text` is then still empty and the comparison below
    // fails instead of the test hanging.
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        // The first content seen must already be complete, since the loop stops at it. A file
        // written bit by bit under its final name could be caught half done here.
        text = readText(file);
        if (text) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(text, "{\n  \"LevelNumber\": 9\n}\n");
    // About 50 ms on a quiet machine; the bound leaves room for a suite running on every core
    // under the sanitizers, where a wall-clock deadline is all a test can hold the writer to.
    EXPECT_LT(waited, std::chrono::milliseconds(1500));
}

TEST(SettingsStore, UnusualKeysAndExtremeValuesSurviveTheFile) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    // Keys that need escaping or are not ASCII, with values at both ends of the range. Two
    // literals are split because a hex escape takes in every hex digit that follows: `\x01` joined
    // to `control` would swallow the c, and `\xb8` joined to `de` both letters.
    const Entries entries = {
        {"", 1},
        {"new\nline", std::numeric_limits<std::int32_t>::max()},
        {"quote \" and \\ backslash", std::numeric_limits<std::int32_t>::min()},
        {"tab\tand\x01"
         "control",
         -1},
        {"\xc3\xbcnic\xc3\xb8"
         "de",
         0},
    };
    {
        SettingsStore store(file);
        for (const auto& [key, value] : entries) {
            store.set(key, value);
        }
        ASSERT_TRUE(store.flush());
    }
    SettingsStore reopened(file);
    Entries sorted = entries;
    // std::string compares its characters as unsigned, so the key that starts with \xc3 sorts
    // after the ASCII ones. entries() must use the same order.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(reopened.entries(), sorted);
    EXPECT_TRUE(reopened.takeReports().empty());
}

TEST(SettingsStore, ClearIsSavedAsAnEmptyObject) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    SettingsStore store(file);
    store.set("LevelNumber", 2);
    ASSERT_TRUE(store.flush());
    // A clear is a change like any other: it has to reach the file as an empty object, and the
    // file is not deleted.
    store.clear();
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readText(file), "{}\n");
}

// The writer takes each round's changes as a journal: whatever sets and clears come
// between two saves, and however they straddle the writer's rounds, the file ends as memory is.
TEST(SettingsStore, AnyMixOfSetsAndClearsEndsInTheFileAsInMemory) {
    // `run` is called with a store whose file already holds kept = 7, so a clear inside it has
    // something saved to remove.
    struct Case {
        const char* name;
        std::function<void(SettingsStore&)> run;
    };
    const std::vector<Case> cases = {
        {"a key set twice keeps its last value",
         [](SettingsStore& s) {
             s.set("a", 1);
             s.set("a", 2);
         }},
        {"sets before a clear are gone, sets after it stay",
         [](SettingsStore& s) {
             // Ends as b = 2 and c = 3. The clear takes a, the first b and the saved `kept` with
             // it; a journal that lost the order of clear and set would bring one back or drop the
             // second b.
             s.set("a", 1);
             s.set("b", 1);
             s.clear();
             s.set("b", 2);
             s.set("c", 3);
         }},
        {"a key set again after the clear that dropped it",
         [](SettingsStore& s) {
             s.set("a", 1);
             s.clear();
             s.set("a", 4);
             s.set("a", 5);
         }},
        {"a key set back to its saved value",
         [](SettingsStore& s) {
             // 7 is what the file already holds, so the pair of sets comes to no change. The 8 in
             // between must not be what gets saved.
             s.set("kept", 8);
             s.set("kept", 7);
         }},
        {"sets and clears over many rounds of the writer",
         [](SettingsStore& s) {
             // A fixed seed gives the same sequence of operations on each run. What varies is
             // where the writer's rounds fall among them.
             std::mt19937 random(7);
             for (int i = 0; i < 3000; ++i) {
                 const auto roll = random() % 1000;
                 // One step in a thousand on average, so about three clears among the 3000 steps,
                 // with long stretches of sets between them.
                 if (roll == 0) {
                     s.clear();
                 } else {
                     s.set("Key" + std::to_string(roll % 300), static_cast<std::int32_t>(random() % 5));
                 }
                 // Thirty pauses of 7 ms spread the steps over at least 210 ms, so that the writer
                 // saves in between instead of finding everything in one round.
                 if (i % 100 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(7));
             }
         }},
        {"keys of every length side by side in the journal, over many rounds",
         [](SettingsStore& s) {
             std::mt19937 random(11);
             for (int i = 0; i < 3000; ++i) {
                 const auto roll = random() % 300;
                 // From 1 to 42 characters: roll 0 gives "0", roll 279 gives 39 letters and "279".
                 // The number at the end keeps the keys distinct, and neighbours in the journal
                 // differ in length.
                 const std::string key =
                     std::string(roll % 40, static_cast<char>('a' + roll % 26)) + std::to_string(roll);
                 s.set(key, static_cast<std::int32_t>(random() % 5));
                 if (i % 100 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(7));
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / "settings.json";
        SettingsStore store(file);
        // Saved before the case runs, to give it a file with content and not an empty start.
        store.set("kept", 7);
        ASSERT_TRUE(store.flush());
        c.run(store);
        ASSERT_TRUE(store.flush());
        // The store's own memory is the yardstick here: the test holds the file to it and keeps no
        // model of its own.
        const Entries inMemory = store.entries();
        EXPECT_EQ(SettingsStore(file).entries(), inMemory);
        // And once more after a save that had nothing new.
        ASSERT_TRUE(store.flush());
        // A save with no changes must not bring anything back from the file that differs from
        // memory.
        EXPECT_EQ(store.entries(), inMemory);
    }
}

// Sets hand their journal to the writer without a lock while it saves: whether a burst
// fits between two of its rounds or goes on across many, the last value of every key
// reaches the file, and a flush right after a burst covers all of it.
TEST(SettingsStore, SetsRacingTheWritersSavesAllReachTheFile) {
    struct Case {
        const char* name;
        int keys;
        std::chrono::milliseconds lasting;  // 0: a burst of `sets` at once
        // Counts only when `lasting` is 0. The timed cases run until their time is up and leave it
        // at 0.
        int sets;
        bool clears;
    };
    const std::vector<Case> cases = {
        {"a burst over 1,000 keys, flushed at once", 1000, std::chrono::milliseconds(0), 100000, false},
        {"a few keys set again and again across many saves", 5, std::chrono::milliseconds(300), 0, false},
        {"1,000 keys across many saves", 1000, std::chrono::milliseconds(300), 0, false},
        {"sets and clears across many saves", 50, std::chrono::milliseconds(300), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / "settings.json";
        SettingsStore store(file);
        // The model: it gets the same sets and clears as the store, so an error in the store's
        // memory shows up as well as one in the file.
        std::map<std::string, std::int32_t> expected;
        std::mt19937 random(5);
        const auto until = std::chrono::steady_clock::now() + c.lasting;
        int flushes = 0;
        // A burst stops after `sets` steps, a timed case when the clock passes `until`. A timed
        // case therefore does as many sets as the machine manages, and its checks cannot depend on
        // how many.
        for (int i = 0; c.lasting.count() == 0 ? i < c.sets : std::chrono::steady_clock::now() < until; ++i) {
            // `clears` is tested first, so the cases without clears draw no number here. With it,
            // about one step in 500 is a clear, and `continue` skips the set for that step.
            if (c.clears && random() % 500 == 0) {
                store.clear();
                expected.clear();
                continue;
            }
            const std::string key = "Key" + std::to_string(random() % static_cast<unsigned>(c.keys));
            const auto value = static_cast<std::int32_t>(random() % 1000);
            store.set(key, value);
            expected[key] = value;
            // Now and then a flush in the middle, as a game that saves at a level's end.
            if (c.lasting.count() != 0 && random() % 20000 == 0) {
                ASSERT_TRUE(store.flush());
                ++flushes;
            }
        }
        ASSERT_TRUE(store.flush());
        // A std::map iterates in key order, the order entries() returns, so the two can be
        // compared directly.
        const Entries wanted(expected.begin(), expected.end());
        EXPECT_EQ(store.entries(), wanted);
        // A second store on the file while the first is still open: it must find what flush() has
        // just confirmed.
        EXPECT_EQ(SettingsStore(file).entries(), wanted);
        EXPECT_TRUE(store.takeReports().empty());
    }
}

// Another process's saves come back to the game through the writer while the game goes on
// setting its own keys (here the other store runs on a thread of its own): they never undo
// a key the game set, and once both have saved, the game holds the other's keys too.
TEST(SettingsStore, AnotherProcesssSavesNeverUndoTheGamesSetsMadeMeanwhile) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    SettingsStore game(file);
    SettingsStore other(file);
    std::atomic<bool> done{false};
    // Plain data, written by the other thread alone. The main thread reads it and `otherSaves`
    // after join(), which makes the writes visible; reading either one earlier would be a data
    // race.
    std::map<std::string, std::int32_t> theirs;
    int otherSaves = 0;
    std::thread otherThread([&] {
        for (std::int32_t i = 1; !done.load(); ++i) {
            const std::string key = "Other" + std::to_string(i % 10);
            other.set(key, i);
            theirs[key] = i;
            // A save after every tenth set, so the file changes again and again while the game is
            // setting its own keys. Only confirmed saves are counted.
            if (i % 10 == 0 && other.flush()) ++otherSaves;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    std::map<std::string, std::int32_t> mine;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    for (std::int32_t i = 1; std::chrono::steady_clock::now() < until; ++i) {
        // The prefixes keep the two stores' keys apart, so no key has two owners and each expected
        // value is plain: the last one its owner set.
        const std::string key = "Game" + std::to_string(i % 20);
        game.set(key, i);
        mine[key] = i;
        // Read straight after the set. If the writer let older content from the file replace a
        // newer value in memory, even for a moment, this would catch it.
        ASSERT_EQ(game.get(key), i);
    }
    done = true;
    otherThread.join();
    // The order matters: the other store saves first, so that the game's save finds its last
    // values in the file and takes them in. The other way round the game could miss them.
    ASSERT_TRUE(other.flush());
    ASSERT_TRUE(game.flush());
    // Without this the test could pass on a machine where the other thread hardly ran and nothing
    // was ever merged.
    ASSERT_GT(otherSaves, 2);  // they did save while the game was setting
    for (const auto& [key, value] : mine)
        EXPECT_EQ(game.get(key), value) << key;
    for (const auto& [key, value] : theirs)
        EXPECT_EQ(game.get(key), value) << key;
    // The game saved last, so the file must equal its memory, with the keys of both.
    EXPECT_EQ(SettingsStore(file).entries(), game.entries());
}

TEST(SettingsStore, FirstRunIsEmptyAndSilentAndCreatesTheFolderOnItsFirstWrite) {
    TempDir dir;
    // Two levels are missing, so creating just the last folder would not be enough.
    const fs::path file = dir.path() / "new" / "folder" / "settings.json";
    SettingsStore store(file);
    EXPECT_TRUE(store.entries().empty());
    EXPECT_TRUE(store.takeReports().empty());
    // Succeeds because nothing is pending. The check below shows that opening and flushing alone
    // leave no folder behind.
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(fs::exists(file.parent_path()));  // nothing to write yet

    store.set("LevelNumber", 1);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readText(file), "{\n  \"LevelNumber\": 1\n}\n");
}

TEST(SettingsStore, AHandEditedFileLoadsAndBecomesTheLastGoodCopy) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    // Valid JSON in a layout the store does not write: keys out of order, a tab, a CRLF, odd
    // spaces and no newline at the end.
    writeText(file, "{ \"SoundOnOff\":1,\r\n\t\"LevelNumber\" : -3 }");
    {
        SettingsStore store(file);
        EXPECT_EQ(store.entries(), (Entries{{"LevelNumber", -3}, {"SoundOnOff", 1}}));
        EXPECT_TRUE(store.takeReports().empty());
        // No key was set, yet this flush has work to do: loading a file that differs from the
        // store's own layout is enough for it to be rewritten and backed up.
        ASSERT_TRUE(store.flush());
    }
    const std::string expected = "{\n  \"LevelNumber\": -3,\n  \"SoundOnOff\": 1\n}\n";
    EXPECT_EQ(readText(file), expected);
    EXPECT_EQ(readText(sibling(file, ".bak")), expected);
}

// ---- damaged files ----------------------------------------------------------

struct DamageCase {
    const char* name;
    // A std::string because the bytes may include NUL, as in the Garbage case, where a plain C
    // string would stop after the first byte.
    std::string bytes;
    const char* what;  // part of the report that says what is wrong
};

class DamagedFile : public ::testing::TestWithParam<DamageCase> {
  protected:
    // Leaves a good file and a good backup behind, both equal to `good_`. The store closes here,
    // so no writer is at work when a test damages the file.
    void SetUp() override {
        SettingsStore store(file_);
        store.set("LevelNumber", 7);
        store.set("SoundOnOff", 1);
        ASSERT_TRUE(store.flush());
    }

    TempDir dir_;
    // Members are initialised in the order they are declared: `file_` needs `dir_`, and the two
    // names below need `file_`. Moving one up would use a path that is not built yet.
    fs::path file_ = dir_.path() / "settings.json";
    fs::path aside_ = sibling(file_, ".damaged");
    fs::path backup_ = sibling(file_, ".bak");
    // Must stay what the store writes for the two values in SetUp(); the repair is compared with
    // it byte for byte.
    std::string good_ = "{\n  \"LevelNumber\": 7,\n  \"SoundOnOff\": 1\n}\n";
};

TEST_P(DamagedFile, StartsFromTheLastGoodCopyAndKeepsTheDamagedFileAside) {
    writeText(file_, GetParam().bytes);
    {
        SettingsStore store(file_);
        EXPECT_EQ(store.entries(), (Entries{{"LevelNumber", 7}, {"SoundOnOff", 1}}));
        const auto reports = store.takeReports();
        // A single report has to say it all: which file is damaged, how, where it was put aside
        // and which backup was used.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(file_.string() + " is damaged"), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find(GetParam().what), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find(aside_.string()), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find(backup_.string()), std::string::npos) << reports[0];
        // The LongString case holds a string of 1 MiB, so a report that quoted the value in full
        // would fail here.
        EXPECT_LT(reports[0].size(), 1000u) << "the report quotes too much of the file";
        // Put aside as soon as the store is open, before the flush below replaces the damaged
        // file.
        EXPECT_EQ(readText(aside_), GetParam().bytes);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(readText(file_), good_);  // repaired without waiting for a change
    }
    EXPECT_EQ(readText(aside_), GetParam().bytes);
    // The backup still holds the good values: the damaged bytes must not have been copied over it.
    EXPECT_EQ(readText(backup_), good_);
}

TEST_P(DamagedFile, WithoutALastGoodCopyStartsEmptyButKeepsTheDamagedFileAside) {
    // SetUp() made a backup. Without it the store has nothing to fall back on and starts empty.
    fs::remove(backup_);
    writeText(file_, GetParam().bytes);
    SettingsStore store(file_);
    EXPECT_TRUE(store.entries().empty());
    const auto reports = store.takeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(GetParam().what), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("no last good copy"), std::string::npos) << reports[0];
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readText(aside_), GetParam().bytes);
}

TEST_P(DamagedFile, WithADamagedLastGoodCopyTooReportsBothAndKeepsBothAside) {
    writeText(file_, GetParam().bytes);
    // Cut off after the colon, so the backup cannot be parsed either.
    writeText(backup_, "{\"LevelNumber\": ");
    SettingsStore store(file_);
    EXPECT_TRUE(store.entries().empty());
    const auto reports = store.takeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(GetParam().what), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find(backup_.string() + " is damaged too"), std::string::npos) << reports[0];
    EXPECT_EQ(readText(aside_), GetParam().bytes);
    // The backup is put aside under its own name, settings.json.bak.damaged, so the two damaged
    // files do not overwrite each other.
    EXPECT_EQ(readText(sibling(backup_, ".damaged")), "{\"LevelNumber\": ");
}

// Positions count from 1. Torn ends in a third line of 8 characters, so the fault is at column 9,
// just past the end. In TrailingGarbage the object takes 18 columns and a space one, which puts
// the x at 20. The range cases are one beyond each end of 32 bits. The nested cases open 143360
// levels, which a parser that calls itself for each level would pay for in stack.
// LargerThanAllowed is one byte over the limit.
INSTANTIATE_TEST_SUITE_P(
    SettingsStore, DamagedFile,
    ::testing::Values(
        DamageCase{"Empty", "", "the file is empty"},
        DamageCase{"Torn", "{\n  \"LevelNumber\": 7,\n  \"Sound", "line 3, column 9"},
        DamageCase{"Garbage", std::string("\x7f\x00\xff\xfe garbage", 12), "line 1, column 1"},
        DamageCase{"OnlyWhiteSpace", " \n\t\n", "line 3, column 1"},
        DamageCase{"WrongType", "{\"LevelNumber\": \"seven\"}", "not an integer: \"seven\""},
        DamageCase{"Fraction", "{\"LevelNumber\": 7.5}", "not an integer: 7.5"},
        DamageCase{"Boolean", "{\"SoundOnOff\": true}", "not an integer: true"},
        DamageCase{"AboveRange", "{\"LevelNumber\": 2147483648}", "outside the 32-bit integer range"},
        DamageCase{"BelowRange", "{\"LevelNumber\": -2147483649}", "outside the 32-bit integer range"},
        DamageCase{"NotAnObject", "[7, 1]", "expected a JSON object of integers, found array"},
        DamageCase{"TrailingGarbage", "{\"LevelNumber\": 7} x", "line 1, column 20"},
        DamageCase{"NestedBrackets", std::string(140 * 1024, '['), "found array"},
        DamageCase{"NestedInAValue", "{\"LevelNumber\": " + std::string(140 * 1024, '{'),
                   "the value of \"LevelNumber\" is not an integer: an object"},
        DamageCase{"ArrayValue", "{\"LevelNumber\": [7]}", "not an integer: an array"},
        DamageCase{"NullValue", "{\"LevelNumber\": null}", "not an integer: null"},
        DamageCase{"LongString", "{\"LevelNumber\": \"" + std::string(1 << 20, 'x') + "\"}",
                   "not an integer: \"xxxxxxxx"},
        DamageCase{"UnterminatedString", "{\"LevelNumber\": \"" + std::string(4 << 20, 'x'),
                   "missing closing quote"},
        DamageCase{"AboveUnsigned64Bits", "{\"LevelNumber\": 99999999999999999999}",
                   "outside the 32-bit integer range"},
        DamageCase{"KeyNotUtf8", "{\"Level\xff\": 7}", "ill-formed UTF-8"},
        DamageCase{"KeyLoneSurrogate", "{\"\\ud800\": 7}", "surrogate"},
        DamageCase{"TopLevelNumber", "7", "expected a JSON object of integers, found number 7"},
        DamageCase{"LargerThanAllowed", std::string(SettingsStore::maxFileBytes + 1, ' '),
                   "larger than the 16 MB"}),
    caseName<DamageCase>);

// ---- names that are not regular files ------------------------------------------

struct ForeignCase {
    const char* name;
    std::function<fs::path(const fs::path& dir)> make;  // makes the thing and returns the settings path
    const char* what;
};

class ForeignFile : public ::testing::TestWithParam<ForeignCase> {};

// Everything in `dir`, by name, with its type.
std::vector<std::pair<std::string, fs::file_type>> listing(const fs::path& dir) {
    std::vector<std::pair<std::string, fs::file_type>> out;
    // symlink_status() describes the link itself, not its target, so a link that got replaced by a
    // regular file would show up as a change.
    for (const auto& entry : fs::directory_iterator(dir))
        out.emplace_back(entry.path().filename().string(), entry.symlink_status().type());
    // A directory is listed in no set order; sorting makes two listings comparable.
    std::sort(out.begin(), out.end());
    return out;
}

TEST_P(ForeignFile, IsReportedLeftAloneAndNeverWritten) {
    TempDir dir;
    const fs::path file = GetParam().make(dir.path());
    const auto before = listing(dir.path());
    // This one follows links, so for the device cases it is the type of the device. It is checked
    // again at the end.
    const auto typeBefore = fs::status(file).type();
    {
        SettingsStore store(file);  // returns at once: a FIFO is never waited on
        EXPECT_TRUE(store.entries().empty());
        // Takes the report about opening, so that the one checked after the failed flush has to be
        // new.
        auto reports = store.takeReports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(file.string() + " cannot be used"), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find(GetParam().what), std::string::npos) << reports[0];

        store.set("LevelNumber", 3);
        EXPECT_EQ(store.get("LevelNumber"), 3);  // the game goes on in memory
        // False because the value exists in memory alone. Callers must not read the successful
        // get() above as a sign that it is saved.
        EXPECT_FALSE(store.flush());
        reports = store.takeReports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find("nothing is saved"), std::string::npos) << reports[0];
    }
    EXPECT_EQ(fs::status(file).type(), typeBefore);
    // Compared after the store has closed, so this covers the closing save too.
    EXPECT_EQ(listing(dir.path()), before);  // no backup, no damaged copy, no lock file
}

INSTANTIATE_TEST_SUITE_P(SettingsStore, ForeignFile,
                         ::testing::Values(ForeignCase{"Folder",
                                                       [](const fs::path& dir) {
                                                           fs::create_directory(dir / "settings.json");
                                                           writeText(dir / "settings.json" / "inside", "x");
                                                           return dir / "settings.json";
                                                       },
                                                       "it is a folder"},
                                           ForeignCase{"Fifo",
                                                       [](const fs::path& dir) {
                                                           ::mkfifo((dir / "settings.json").c_str(), 0644);
                                                           // Nothing has the FIFO open for writing, so an
                                                           // ordinary blocking open for reading would hang the
                                                           // test at the store's constructor.
                                                           return dir / "settings.json";
                                                       },
                                                       "it is a FIFO"},
                                           ForeignCase{"LinkToTheNullDevice",
                                                       [](const fs::path& dir) {
                                                           // The name is a link, but the store has to judge
                                                           // what it leads to. Read like a file, the null
                                                           // device would look like an empty one.
                                                           fs::create_symlink("/dev/null",
                                                                              dir / "settings.json");
                                                           return dir / "settings.json";
                                                       },
                                                       "it is a character device"},
                                           ForeignCase{"LinkToTheZeroDevice",
                                                       [](const fs::path& dir) {
                                                           // Reading this device has no end, so the store must
                                                           // look at the type before it reads.
                                                           fs::create_symlink("/dev/zero",
                                                                              dir / "settings.json");
                                                           return dir / "settings.json";
                                                       },
                                                       "it is a character device"}),
                         caseName<ForeignCase>);

TEST(SettingsStore, ALastGoodCopyThatIsNotARegularFileStopsEverySave) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    writeText(file, "{\"LevelNumber\": 2}");
    ASSERT_EQ(::mkfifo(sibling(file, ".bak").c_str(), 0644), 0);
    SettingsStore store(file);
    // The settings file itself is fine, so its value loads. It is the backup that rules out
    // saving, as a save also has to write that.
    EXPECT_EQ(store.get("LevelNumber"), 2);
    const auto reports = store.takeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("it is a FIFO"), std::string::npos) << reports[0];
    store.set("LevelNumber", 3);
    EXPECT_FALSE(store.flush());
    // Still the text written by hand, on one line and without a final newline. Any save would have
    // changed its layout, even with the same value.
    EXPECT_EQ(readText(file), "{\"LevelNumber\": 2}");
    EXPECT_EQ(fs::status(sibling(file, ".bak")).type(), fs::file_type::fifo);
}

// ---- keeping every damaged file ------------------------------------------------

TEST(SettingsStore, EachDamageIsKeptTheNewestFirstAndOnlyTheOldestGo) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    // The closing brace is missing, so the text is damaged, and the number tells which round it
    // came from: damage(3) is {"LevelNumber": 3.
    const auto damage = [](int i) { return "{\"LevelNumber\": " + std::to_string(i); };
    for (int i = 1; i <= 7; ++i) {
        writeText(file, damage(i));
        SettingsStore store(file);
        // Finishes the repair before the next round damages the file again. With no good values to
        // start from, the repaired file is an empty object.
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(readText(file), "{}\n");  // repaired, so the next damage is a new one
    }
    // Five kept: damage 7 is the newest, 3 the oldest; 1 and 2 went.
    EXPECT_EQ(readText(sibling(file, ".damaged")), damage(7));
    // A higher suffix is an older copy: .damaged.1 holds damage 6 and .damaged.4 holds damage 3.
    for (int age = 1; age <= 4; ++age) {
        EXPECT_EQ(readText(sibling(file, ".damaged." + std::to_string(age))), damage(7 - age)) << age;
    }
    EXPECT_FALSE(fs::exists(sibling(file, ".damaged.5")));
}

TEST(SettingsStore, ADamagedFileFoundAgainBeforeItsRepairIsKeptOnce) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    writeText(file, "{\"LevelNumber\": ");
    // A process that dies before its writer repairs the file.
    EXPECT_EQ(runInChild([&] {
                  new SettingsStore(file);  // NOLINT: never destroyed, as in a killed process
                  return std::string();
              }),
              "");
    // The premise of the test: the damaged bytes are still in place, so the second store meets the
    // same damage again.
    ASSERT_EQ(readText(file), "{\"LevelNumber\": ");
    SettingsStore store(file);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readText(sibling(file, ".damaged")), "{\"LevelNumber\": ");
    // The copy put aside by the first process is recognised. Keeping it twice would push older
    // damaged files out of the limited set.
    EXPECT_FALSE(fs::exists(sibling(file, ".damaged.1")));
}

struct InTheWayCase {
    const char* name;
    const char* folder;  // a folder made under this name, where a damaged copy would go
};

class DamagedFileInTheWay : public ::testing::TestWithParam<InTheWayCase> {};

TEST_P(DamagedFileInTheWay, TheGameRunsInMemoryAndNothingIsSavedOverTheOnlyCopy) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    {
        SettingsStore store(file);
        store.set("LevelNumber", 4);
        ASSERT_TRUE(store.flush());
    }
    // An older copy that must survive under this very name: a store that moved it along before
    // finding the way blocked would leave the set half shifted.
    writeText(sibling(file, ".damaged.1"), "an older damage");
    // A folder cannot be replaced by a damaged copy. In the OlderName case the newest name is free
    // and the folder sits further back, and the store must still refuse.
    fs::create_directory(sibling(file, GetParam().folder));
    const std::string damaged = "{\"LevelNumber\": 5";
    writeText(file, damaged);
    {
        SettingsStore store(file);
        // The backup could be read, so the game has its values. What is ruled out is writing,
        // because a save would overwrite the only copy of the damaged bytes.
        EXPECT_EQ(store.get("LevelNumber"), 4);  // the last good copy, in memory
        const auto reports = store.takeReports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find("could not keep it aside"), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find(GetParam().folder), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find("settings live in memory only"), std::string::npos) << reports[0];
        store.set("LevelNumber", 6);
        EXPECT_FALSE(store.flush());
    }
    // Read after the store closed, so the closing save has left the damaged file alone as well.
    EXPECT_EQ(readText(file), damaged);
    EXPECT_EQ(readText(sibling(file, ".damaged.1")), "an older damage");
}

INSTANTIATE_TEST_SUITE_P(SettingsStore, DamagedFileInTheWay,
                         ::testing::Values(InTheWayCase{"NewestName", ".damaged"},
                                           InTheWayCase{"OlderName", ".damaged.3"}),
                         caseName<InTheWayCase>);

// ---- keys ---------------------------------------------------------------------

struct KeyCase {
    const char* name;
    std::string key;
    bool valid;
};

class SettingsKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SettingsKey, OnlyUtf8KeysAreTakenAndSaved) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    {
        SettingsStore store(file);
        // set() says whether the key was taken. A refused key is not held in memory either, so
        // memory never has a key that the file could not hold.
        EXPECT_EQ(store.set(GetParam().key, 7), GetParam().valid);
        EXPECT_EQ(store.has(GetParam().key), GetParam().valid);
        const auto reports = store.takeReports();
        EXPECT_EQ(reports.size(), GetParam().valid ? 0u : 1u);
        if (!reports.empty()) {
            EXPECT_NE(reports[0].find("not valid UTF-8"), std::string::npos) << reports[0];
        }
        // A refused key must not get in the way of later ones: this set and the flush have to work
        // in the invalid cases too.
        store.set("Other", 1);
        ASSERT_TRUE(store.flush());
    }
    SettingsStore reopened(file);
    EXPECT_TRUE(reopened.takeReports().empty());
    // Other is there in both cases, and the tested key makes it two when it is valid.
    EXPECT_EQ(reopened.entries().size(), GetParam().valid ? 2u : 1u);
    EXPECT_EQ(reopened.get(GetParam().key), GetParam().valid ? 7 : 0);
}

// The last five cases depend on length, counted in 8-byte words from the start of the key.
// PurchasedColour is 15 bytes, so its two-byte sequence fills the last place of the second word
// and the first of the third. PurchasedColo is 13, so four bytes run across offset 16.
// PurchasedColou with its two bytes ends at 16 exactly, in the middle of a sequence. Changing a
// letter count moves the sequence and loses the case.
INSTANTIATE_TEST_SUITE_P(
    SettingsStore, SettingsKey,
    ::testing::Values(
        KeyCase{"Ascii", "LevelNumber", true}, KeyCase{"TwoBytes", "\xc3\xbc", true},
        KeyCase{"ThreeBytes", "\xe2\x82\xac", true}, KeyCase{"LastBeforeSurrogates", "\xed\x9f\xbf", true},
        KeyCase{"FourBytes", "\xf0\x9f\x90\x8a", true}, KeyCase{"HighestCodePoint", "\xf4\x8f\xbf\xbf", true},
        KeyCase{"LoneContinuation", "a\x80", false}, KeyCase{"InvalidByte", "\xff", false},
        KeyCase{"OverlongTwoBytes", "\xc0\xaf", false}, KeyCase{"OverlongThreeBytes", "\xe0\x80\xaf", false},
        KeyCase{"Surrogate", "\xed\xa0\x80", false},
        KeyCase{"AboveHighestCodePoint", "\xf4\x90\x80\x80", false}, KeyCase{"Truncated", "\xe2\x82", false},
        KeyCase{"TruncatedAtTheEnd", "ok\xf0\x9f\x90", false},
        // Long ASCII runs, then a sequence that starts in, straddles or follows an 8-byte word.
        KeyCase{"LongAsciiThenTwoBytes", "PurchasedColour\xc3\xbc", true},
        KeyCase{"LongAsciiThenFourBytesAcrossAWord", "PurchasedColo\xf0\x9f\x90\x8a", true},
        KeyCase{"LongAsciiThenInvalidByte", "PurchasedColour1\xff", false},
        KeyCase{"LongAsciiThenTruncatedAcrossAWord", "PurchasedColou\xe2\x82", false},
        KeyCase{"EightAsciiThenSurrogate", "Colour12\xed\xa0\x80", false}),
    caseName<KeyCase>);

TEST(SettingsStore, KeysThatAreNotUtf8DoNotCollideInTheFile) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    {
        SettingsStore store(file);
        // This key and the next are refused. If bad bytes were replaced on saving, all three keys
        // would get the same name in the file and just one of the values would survive.
        store.set("\xff", 1);
        store.set("\xfe", 2);
        store.set("\xef\xbf\xbd", 3);  // U+FFFD itself, which a repaired byte would become
        ASSERT_TRUE(store.flush());
    }
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.entries(), (Entries{{"\xef\xbf\xbd", 3}}));
}

// ---- two processes on one file ---------------------------------------------------

// Steps over two stores A and B open on one file, as the game and `croc settings`:
// "A set KEY N", "A clear", "A flush" (must succeed), "B ..." likewise.
struct SharingCase {
    const char* name;
    std::vector<std::string> steps;
    std::string file;  // what the file holds at the end
    // Compared with A's memory after its last flush, to show that a save also brings the other
    // store's changes into the game.
    Entries inA;       // what A holds at the end
};

class SharedFile : public ::testing::TestWithParam<SharingCase> {};

TEST_P(SharedFile, EachSaveKeepsTheOtherProcesssChangesButForTheKeysItChanged) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    writeText(file, "{\"Coins\": 10, \"LevelNumber\": 1}");
    std::map<char, std::unique_ptr<SettingsStore>> stores;
    // Both load the file before the first step, so either one starts with Coins 10 and LevelNumber
    // 1 and is out of date once the other saves.
    stores['A'] = std::make_unique<SettingsStore>(file);
    stores['B'] = std::make_unique<SettingsStore>(file);
    for (const std::string& step : GetParam().steps) {
        SCOPED_TRACE(step);
        std::istringstream words(step);
        char who = 0;
        std::string what;
        words >> who >> what;
        // at() throws for a letter other than A or B, so a slip in a case fails instead of
        // creating an empty entry.
        SettingsStore& store = *stores.at(who);
        if (what == "set") {
            std::string key;
            std::int32_t value = 0;
            words >> key >> value;
            store.set(key, value);
        } else if (what == "clear") {
            store.clear();
        } else {
            // Whatever is not set or clear has to be flush; a misspelt step fails here.
            ASSERT_EQ(what, "flush");
            ASSERT_TRUE(store.flush());
        }
    }
    EXPECT_EQ(readText(file), GetParam().file);
    EXPECT_EQ(stores['A']->entries(), GetParam().inA);
    // Sharing the file is normal use, so neither store may report anything.
    EXPECT_TRUE(stores['A']->takeReports().empty());
    EXPECT_TRUE(stores['B']->takeReports().empty());
}

// A save writes the keys its store changed over what the file holds now. In the first case B still
// has LevelNumber 1 in memory, but it changed only Coins, so its save keeps A's 2; A's next save
// then picks up the 500. A clear counts as a change to every key: in the last case it also removes
// the Coins 99 that B had saved before.
INSTANTIATE_TEST_SUITE_P(
    SettingsStore, SharedFile,
    ::testing::Values(
        SharingCase{"ASetWhileTheGameRunsIsNotUndone",
                    {"A set LevelNumber 2", "A flush", "B set Coins 500", "B flush", "A set LevelNumber 3",
                     "A flush"},
                    "{\n  \"Coins\": 500,\n  \"LevelNumber\": 3\n}\n",
                    {{"Coins", 500}, {"LevelNumber", 3}}},
        SharingCase{"TheLaterSaveOfOneKeyWins",
                    {"A set Coins 20", "B set Coins 30", "B flush", "A flush"},
                    "{\n  \"Coins\": 20,\n  \"LevelNumber\": 1\n}\n",
                    {{"Coins", 20}, {"LevelNumber", 1}}},
        SharingCase{
            "NewKeysOfBothAreKept",
            {"A set Tutorial 1", "B set Quality 2", "A flush", "B flush", "A set Tutorial 2", "A flush"},
            "{\n  \"Coins\": 10,\n  \"LevelNumber\": 1,\n  \"Quality\": 2,\n  \"Tutorial\": 2\n}\n",
            {{"Coins", 10}, {"LevelNumber", 1}, {"Quality", 2}, {"Tutorial", 2}}},
        SharingCase{"AResetElsewhereStandsButForKeysChangedHere",
                    {"B clear", "B flush", "A set LevelNumber 4", "A flush"},
                    "{\n  \"LevelNumber\": 4\n}\n",
                    {{"LevelNumber", 4}}},
        SharingCase{"AResetHereWipesTheOtherProcesssKeys",
                    {"B set Coins 99", "B flush", "A clear", "A set Tutorial 1", "A flush"},
                    "{\n  \"Tutorial\": 1\n}\n",
                    {{"Tutorial", 1}}}),
    caseName<SharingCase>);

TEST(SettingsStore, ASaveWaitsForAnotherProcessHoldingTheLock) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    SettingsStore store(file);
    // The lock file the store itself uses. An flock() belongs to the open file, not to the
    // process, so holding it through a separate open() stands in for another process.
    const int fd = ::open(sibling(file, ".lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    store.set("LevelNumber", 1);
    // The writer has woken by now and found the lock taken.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // well past the writer's wait
    EXPECT_FALSE(fs::exists(file));                               // it waits rather than write unlocked
    ::close(fd);
    // Closing the one descriptor has released the lock. This flush has to come after that: it
    // waits for the lock, and the test would block itself if it still held it.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readText(file), "{\n  \"LevelNumber\": 1\n}\n");
    EXPECT_TRUE(store.takeReports().empty());
}

// ---- unwritable places --------------------------------------------------------

struct UnwritableCase {
    const char* name;
    // Returns a settings path whose folder cannot be created, setting up in `dir` whatever that
    // takes.
    std::function<fs::path(const fs::path& dir)> file;
};

class UnwritablePlace : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritablePlace, IsReportedOnceAndTheGameGoesOnWithTheValuesInMemory) {
    TempDir dir;
    const fs::path file = GetParam().file(dir.path());
    SettingsStore store(file);
    // Opening does not test whether the place can be written. The trouble shows at the first save.
    EXPECT_TRUE(store.takeReports().empty());  // nothing there yet: a first run

    store.set("LevelNumber", 3);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.get("LevelNumber"), 3);
    const auto reports = store.takeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(file.string() + " could not be saved"), std::string::npos) << reports[0];

    store.set("LevelNumber", 4);  // retried, still failing, not reported again
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.get("LevelNumber"), 4);
    // A lasting failure is reported once, or a game that saves often would fill its log with the
    // same line. flush() still returns false each time.
    EXPECT_TRUE(store.takeReports().empty());
}

INSTANTIATE_TEST_SUITE_P(SettingsStore, UnwritablePlace,
                         ::testing::Values(UnwritableCase{"FolderIsARegularFile",
                                                          [](const fs::path& dir) {
                                                              // A regular file where the folder should be, so no
                                                              // folder can be made under that name.
                                                              writeText(dir / "plain", "not a folder");
                                                              return dir / "plain" / "settings.json";
                                                          }},
                                           UnwritableCase{"InsideProc",
                                                          [](const fs::path&) {
                                                              // The kernel allows no new folders in /proc, even
                                                              // for root, whom ordinary permission bits would not
                                                              // stop.
                                                              return fs::path(
                                                                  "/proc/croc-settings-test/settings.json");
                                                          }}),
                         caseName<UnwritableCase>);

TEST(SettingsStore, AFullDiskLeavesTheOldFileWholeAndSavesOnceThereIsRoom) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    {
        SettingsStore store(file);
        store.set("LevelNumber", 1);
        ASSERT_TRUE(store.flush());
    }
    // The file as it was before the limit: 23 bytes with the one value.
    const std::string before = readText(file).value_or("");

    // The child may not grow any file past a few bytes more than the old one:
    // its writes fail the way they do on a full disk.
    const std::string verdict = runInChild([&]() -> std::string {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered. The hard one stays, so the child may raise its limit
        // again further down.
        rlimit small = limit;
        // 23 + 8 = 31 bytes, while twenty more keys need far more. Going past the limit raises
        // SIGXFSZ, which would kill the child; with the signal ignored, write() fails with an
        // error instead.
        small.rlim_cur = before.size() + 8;
        ::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &small);

        // Opened after the fork and under the limit, so its writer runs in the child and is bound
        // by it.
        SettingsStore store(file);
        for (int i = 0; i < 20; ++i) {
            store.set("Key" + std::to_string(i), i);
        }
        if (store.flush()) return "flush succeeded on a full disk";
        if (store.get("Key7") != 7) return "a value was lost from memory";
        const auto reports = store.takeReports();
        // One report, although the writer may have tried the same save before flush() did.
        if (reports.size() != 1 ||
            reports[0].find(file.string() + " could not be saved") == std::string::npos ||
            reports[0].find("cannot write") == std::string::npos) {
            return "expected one report naming the file and the error, got " + std::to_string(reports.size());
        }
        if (readText(file) != before) return "the old file was touched";
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            // The files of a normal save are allowed; anything else would be a half-written
            // temporary file that the failed save did not clear away.
            if (name != "settings.json" && name != "settings.json.bak" && name != "settings.json.lock") {
                return "left behind " + name;
            }
        }

        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Nothing has been set since the failure, so this saves what was kept pending from the
        // failed attempt.
        if (!store.flush()) return "flush failed once there was room";
        if (readText(file).value_or("").find("\"Key19\": 19") == std::string::npos) {
            return "the new file is missing";
        }
        return {};
    });
    EXPECT_EQ(verdict, "");
}

// ---- the kill test --------------------------------------------------------------

// Counts up in the store for ever, flushing now and then and sending each value
// that flush() confirmed down `out`.
[[noreturn]] void countUntilKilled(const fs::path& file, int out) {
    SettingsStore store(file);
    // Goes on from the stored counter, so the values rise across all the rounds of kills, and the
    // parent can compare a new one with the highest confirmed so far.
    for (std::int32_t i = store.get("counter") + 1; i < std::numeric_limits<std::int32_t>::max(); ++i) {
        store.set("counter", i);
        store.set("LevelNumber", i % 12);
        store.set("SoundOnOff", i % 2);
        // Keys 0, 16, 32 and 48 in turn, so the file has more than the three fixed keys but does
        // not keep growing.
        if (i % 16 == 0) store.set("key" + std::to_string(i % 64), i);
        // The order of the tests is the promise being checked: a value is sent only after flush()
        // has returned true for it. The few bytes go through the pipe in one piece, so the parent
        // never reads half a value.
        if (i % 8 == 0 && store.flush() && ::write(out, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
            ::_exit(1);
        }
    }
    ::_exit(0);
}

// Kills are timed from the child's own progress (after a random number of
// confirmed flushes, then a random pause), not from the wall clock alone, so a
// loaded machine still sees every kind of moment.
TEST(SettingsStore, AProcessKilledAtAnyMomentNeverLosesAConfirmedValue) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    constexpr int rounds = 250;
    std::mt19937 random(20240611);  // fixed, so a failing round can be replayed
    std::uniform_int_distribution<int> confirmationsBeforeKill(0, 3);
    std::uniform_int_distribution<int> pauseMicroseconds(0, 3000);
    // The highest value confirmed in any round. It carries over, so a loss is noticed even in a
    // round that was killed before its first confirmation.
    std::int32_t confirmed = 0;
    int roundsWithConfirmations = 0;
    int killsDuringASave = 0;

    for (int round = 0; round < rounds; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child does not return from this call, so it never runs the rest of the loop or the
        // destructor of `dir`.
        if (pid == 0) {
            ::close(fds[0]);
            countUntilKilled(file, fds[1]);
        }
        ::close(fds[1]);
        // Blocks until the child sends a value. Once the child is dead and the pipe is drained,
        // read() returns 0 and this returns false; that works because the parent has closed its
        // own write end.
        auto takeConfirmation = [&] {
            std::int32_t value = 0;
            if (::read(fds[0], &value, sizeof value) != static_cast<ssize_t>(sizeof value)) return false;
            // Strictly greater: the child starts one above the stored counter, and that may not be
            // below what was confirmed before.
            EXPECT_GT(value, confirmed) << "round " << round;
            confirmed = value;
            return true;
        };
        bool any = false;
        // `wanted` is tested first, so the parent does not wait for one confirmation more than it
        // drew. With 0 drawn, the kill may come while the child is still opening its store.
        for (int wanted = confirmationsBeforeKill(random); wanted > 0 && takeConfirmation(); --wanted)
            any = true;
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child that ended by itself would mean that no kill was tested in this round.
        ASSERT_TRUE(WIFSIGNALED(status))
            << "round " << round << ": the child ended by itself, status " << status;
        // What the child sent before it died is still in the pipe. Those values were confirmed
        // too, so they have to be counted before the file is judged.
        while (takeConfirmation())
            any = true;
        ::close(fds[0]);
        roundsWithConfirmations += any ? 1 : 0;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            if (entry.path().filename().string().starts_with("settings.json.tmp-")) {
                ++killsDuringASave;  // its temporary file is still there
                break;
            }
        }

        // Closes at the end of the round, so the parent has no store and no writer thread open
        // when it forks again.
        SettingsStore store(file);
        const auto reports = store.takeReports();
        // A kill in the middle of a save must leave the old file or the new one, both readable. A
        // half-written file would be reported as damaged here.
        ASSERT_TRUE(reports.empty()) << "round " << round << ": " << reports.front();
        // At least, not exactly: a save may have finished just before the kill, with no time left
        // to send its value.
        ASSERT_GE(store.get("counter"), confirmed) << "round " << round;
    }
    EXPECT_FALSE(fs::exists(sibling(file, ".damaged")));
    // The rounds did exercise what matters: kills after confirmed flushes, and kills in the middle of a save.
    EXPECT_GT(roundsWithConfirmations, rounds / 2);
    // Temporary files left behind are the evidence of kills during a save. Should none turn up in
    // 250 rounds, the kills missed the moment this test is about.
    EXPECT_GT(killsDuringASave, 0);
}

// ---- where the file lives ----------------------------------------------------------

struct PathCase {
    const char* name;
    const char* xdgDataHome;  // nullptr: unset
    const char* home;
    const char* expected;
};

// Environment variables belong to the whole process, so the fixture puts back what it found;
// otherwise a case would change where later tests look for the file.
class DefaultSettingsPath : public ::testing::TestWithParam<PathCase> {
  protected:
    void SetUp() override {
        for (auto& [name, saved] : saved_) {
            // A variable that is not set gives a null pointer and leaves the optional empty.
            // TearDown() then unsets it again, as setting it to "" would be a different state.
            if (const char* value = std::getenv(name)) saved = value;
        }
    }
    void TearDown() override {
        for (auto& [name, saved] : saved_) {
            if (saved) {
                ::setenv(name, saved->c_str(), 1);
            } else {
                ::unsetenv(name);
            }
        }
    }
    // Keeps unset and empty apart: nullptr removes the variable and "" sets it to nothing, which
    // the Home and EmptyDataHome cases need.
    static void put(const char* name, const char* value) {
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

    std::vector<std::pair<const char*, std::optional<std::string>>> saved_ = {{"XDG_DATA_HOME", {}},
                                                                              {"HOME", {}}};
};

TEST_P(DefaultSettingsPath, FollowsTheDataFolderConvention) {
    // Both variables are put in place before the call, so the folder of whoever runs the tests
    // does not decide the result.
    put("XDG_DATA_HOME", GetParam().xdgDataHome);
    put("HOME", GetParam().home);
    EXPECT_EQ(defaultSettingsPath(), fs::path(GetParam().expected));
}

// Only an absolute data folder is used as it is. Unset, empty and relative ones all fall back to
// .local/share under the home folder, so the result does not depend on the current directory.
INSTANTIATE_TEST_SUITE_P(
    SettingsStore, DefaultSettingsPath,
    ::testing::Values(PathCase{"DataHome", "/data", "/home/p", "/data/croc/settings.json"},
                      PathCase{"Home", nullptr, "/home/p", "/home/p/.local/share/croc/settings.json"},
                      PathCase{"EmptyDataHome", "", "/home/p", "/home/p/.local/share/croc/settings.json"},
                      PathCase{"RelativeDataHome", "data", "/home/p",
                               "/home/p/.local/share/croc/settings.json"}),
    caseName<PathCase>);

}  // namespace
}  // namespace croc
