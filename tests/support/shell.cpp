/*
 * Runs the command through popen, reads its output to the end, then takes the exit code from the
 * status that pclose returns.
 */
#include "tests/support/shell.hpp"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>

namespace croc::test {

Outcome shell(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    Outcome run;
    std::array<char, 4096> chunk{};
    while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe.get()))
        run.output.append(chunk.data(), n);
    // Released first, so the deleter does not close the stream again.
    int status = pclose(pipe.release());
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace croc::test
