// Scripts of any bytes run over the shipped game, headless, from its first scene: every
// command's parsing of its words and numbers, and what the commands do to the world. A script
// error is the expected answer to a bad line; a crash, a leak or undefined behaviour is a finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "apps/croc/game_world.hpp"
#include "apps/croc/vocabulary.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/script/script_runner.hpp"

namespace {

// Each input runs in well under a second: a script whose frames (`frames`, and `wait` at the
// frame time `dt` sets) add up to more than this is passed over, so the fuzzer spends its time
// on many scripts rather than on long waits. A scene load weighs as much as a second of frames.
constexpr double frameBudget = 600;
constexpr double framesPerLoad = 60;

bool quickEnough(const std::string& script) {
    std::istringstream in(script);
    std::string line;
    double frameTime = 1.0 / 60.0;
    double frames = 0;
    while (std::getline(in, line)) {
        croc::ScriptRunner::Args words;
        try {
            words = croc::ScriptRunner::split(line);
            if (words.size() < 2) continue;
            if (words[0] == "load") frames += framesPerLoad;
            if (words[0] == "dt") frameTime = croc::ScriptRunner::frameTime(words[1]);
            if (words[0] == "frames") frames += croc::ScriptRunner::number(words[1]);
            if (words[0] == "wait") frames += croc::ScriptRunner::number(words[1]) / frameTime;
        } catch (const croc::ScriptError&) {
            return true;  // the runner stops at this line
        }
        if (frames > frameBudget) return false;
    }
    return true;
}

std::shared_ptr<const croc::SceneLibrary> shippedScenes() {
    static const auto scenes =
        std::make_shared<const croc::SceneLibrary>(croc::SceneLibrary::open(CROC_SOURCE_DIR "/scenes"));
    return scenes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    if (!quickEnough(script)) return -1;  // not kept in the corpus
    croc::WorldOptions options;
    options.scenes = shippedScenes();
    auto world = croc::app::makeGameWorld(std::move(options));
    if (!world->loadSceneNow("0")) return 0;
    croc::ScriptRunner runner(*world, nullptr);
    croc::app::addWindowOnlyCommands(runner);
    runner.runText(script);
    return 0;
}
