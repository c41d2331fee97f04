#pragma once
// Runs a command line as a player's shell would, for tests of the croc program itself.

#include <string>

namespace croc::test {

struct Outcome {
    int code = -1;       // the exit code; -1 when the command did not exit by itself
    std::string output;  // standard output and error, interleaved
};

Outcome shell(const std::string& command);

}  // namespace croc::test
