// Two runs of the shipped game on one settings file: `croc run --settings FILE`
// plays the first session, then the second session starts a new run on what
// the first one stored. Between them the file itself is read back, so the
// choice is shown to be on disk and not only in the first run's memory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/settings_store.hpp"
#include "tests/support/shell.hpp"

namespace croc::test {
namespace {

struct StoredKey {
    const char* key;
    int value;
};

struct TwoRuns {
    const char* name;
    const char* first;                     // session of the first run, under tests/scenes/
    const char* second;                    // session of the second run
    std::vector<StoredKey> storedBetween;  // what the settings file holds after the first run
};

class SecondRun : public ::testing::TestWithParam<TwoRuns> {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("croc_second_run_" + std::string(GetParam().name) + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    Outcome play(const char* session) const {
        return shell(std::string(CROC_BINARY) + " run --settings " + (dir_ / "settings.json").string() +
                     " --scenes " CROC_SOURCE_DIR "/scenes --script " CROC_SOURCE_DIR "/tests/scenes/" +
                     session);
    }

    std::filesystem::path dir_;
};

TEST_P(SecondRun, TheSecondRunFindsWhatTheFirstStored) {
    const TwoRuns& c = GetParam();
    Outcome first = play(c.first);
    ASSERT_EQ(first.code, 0) << first.output;
    EXPECT_NE(first.output.find(" passed, 0 failed"), std::string::npos) << first.output;

    {
        SettingsStore stored(dir_ / "settings.json");
        for (const StoredKey& k : c.storedBetween)
            EXPECT_EQ(stored.get(k.key), k.value) << k.key;
        EXPECT_TRUE(stored.takeReports().empty());
    }

    Outcome second = play(c.second);
    ASSERT_EQ(second.code, 0) << second.output;
    EXPECT_NE(second.output.find(" passed, 0 failed"), std::string::npos) << second.output;
}

INSTANTIATE_TEST_SUITE_P(
    ShippedScenes, SecondRun,
    ::testing::Values(TwoRuns{"skin",
                              "skin_first_run.croc",
                              "skin_second_run.croc",
                              {{"score1", 1}, {"score", 500}, {"color", 1}, {"score2", 0}}},
                      TwoRuns{"sound", "sound_first_run.croc", "sound_second_run.croc", {{"SoundOnOff", 1}}}),
    [](const ::testing::TestParamInfo<TwoRuns>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace croc::test
