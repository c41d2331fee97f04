#pragma once
// Headless scripts: plain text, one command a line, `#` comments. They drive a
// World as a player would and check what a player (and the settings store)
// would see. Failed expectations are reported with their line and the run goes
// on; a script error (unknown command, unresolved name) ends the run. The last
// line printed is "N passed, N failed".

#include <cstdio>
#include <functional>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace croc {

class World;
class SceneObject;
class Behaviour;
class Component;

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScriptRunner {
public:
    using Args = std::vector<std::string>;
    // A command gets its arguments (the command word removed). It throws ScriptError on misuse.
    using Command = std::function<void(ScriptRunner&, const Args&)>;
    // An expectation returns what it found when it does not hold, or nothing when it does.
    using Expectation = std::function<std::optional<std::string>(ScriptRunner&, const Args&)>;

    ScriptRunner(World& world, std::FILE* out);

    void addCommand(std::string name, Command command);
    void addExpectation(std::string name, Expectation expectation);

    struct Result {
        int passed = 0;
        int failed = 0;
        bool error = false;
        bool ok() const { return failed == 0 && !error; }
    };
    Result run(std::istream& script);
    Result runText(const std::string& text);

    World& world() { return world_; }
    // Name resolution shared by every command.
    SceneObject& object(std::string_view ref);
    Behaviour& target(std::string_view ref);
    static double number(std::string_view text);
    // Throws "usage: USAGE" unless there are at least `count` arguments.
    static void require(const Args& args, std::size_t count, const char* usage);
    static bool boolean(std::string_view text);
    static Args split(std::string_view line);  // words, "quoted words" kept whole
    void print(const std::string& line);

private:
    void addBuiltins();
    void expect(const Args& args);

    World& world_;
    std::FILE* out_;
    std::unordered_map<std::string, Command> commands_;
    std::unordered_map<std::string, Expectation> expectations_;
    int line_ = 0;
    Result result_;
};

}  // namespace croc
