#pragma once
// Runs a script over a World in process and keeps what it printed (module_world.hpp has a
// runScript that keeps only the counts; one name for both would be two bodies of one function).

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/script/script_runner.hpp"

namespace croc::test {

struct ScriptRun {
    ScriptRunner::Result result;
    std::string output;
};

inline ScriptRun runCapturing(World& world, const std::string& text) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    ScriptRunner runner(world, out);
    ScriptRun run{runner.runText(text), {}};
    std::fclose(out);
    run.output.assign(buffer, size);
    std::free(buffer);  // NOLINT: allocated by open_memstream
    return run;
}

}  // namespace croc::test
