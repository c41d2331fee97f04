#pragma once
// Headless scripts: plain text, one command a line, `#` comments. They drive a
// World as a player would and check what a player (and the settings store)
// would see. Failed expectations are reported with their line and the run goes
// on; a script error (unknown command, unresolved name) ends the run. The last
// line printed is "N passed, N failed".
//
// Every command and expectation is registered with how it is written and one
// line of help, so `croc run --commands` lists exactly what the runner knows.

#include <cstdio>
#include <functional>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/math.hpp"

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

    // One word of the vocabulary, as `croc run --commands` lists it.
    struct Entry {
        std::string usage;    // "click OBJ", "expect text OBJ TEXT"
        std::string help;     // one line
        std::string section;  // who brings it ("built-in", "interface", ...)
    };

    ScriptRunner(World& world, std::FILE* out);

    // Entries added after this call are listed under `name`.
    void section(std::string name) { section_ = std::move(name); }
    // `usage` starts with the command's name ("click OBJ"); a second command of
    // the same name replaces the first (the window's `frames` draws its frames).
    void addCommand(std::string usage, std::string help, Command command);
    // A command named by the first two words of `usage` ("set component OBJ ..."): a line
    // that starts with both words runs it rather than the one-word command ("set KEY VALUE").
    void addSubcommand(std::string usage, std::string help, Command command);
    // `usage` starts with "expect" and the expectation's name ("expect text OBJ TEXT").
    void addExpectation(std::string usage, std::string help, Expectation expectation);
    // Every command and expectation in the order first registered.
    std::vector<Entry> vocabulary() const;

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
    // Calls the operation `op` of the behaviour `ref` names, directly.
    void call(std::string_view ref, std::string_view op,
              const std::variant<std::monostate, int, std::string>& arg);

    // Argument helpers shared by every command. Each refuses what it cannot hold exactly
    // (nan, infinities, numbers beyond its range) with a script error naming the text.
    static constexpr double defaultTolerance = 1e-4;
    static double number(std::string_view text);                           // a finite number
    static double number(std::string_view text, double low, double high);  // ... from low to high
    static float real(std::string_view text);                              // a finite number a float holds
    // A whole number ("1e3" is one) in int's range, or from low to high.
    static int integer(std::string_view text);
    static int integer(std::string_view text, int low, int high);

    // Limits of a script: a line's length, the frame time (dt, --dt) and one run of frames:
    // `wait` a day at most, `frames` a day's frames at 60 a second.
    static constexpr std::size_t maxLineLength = 16384;
    static constexpr double minFrameTime = 1e-4;
    static constexpr double maxFrameTime = 1;
    static constexpr double maxWait = 24 * 3600;
    static constexpr int maxFrames = 24 * 3600 * 60;
    // The frame time `text` names, or a script error saying what it may be.
    static double frameTime(std::string_view text);
    // The frames `wait SECONDS` runs at `frameTime`, within maxFrames.
    static int framesFor(std::string_view seconds, double frameTime);
    static bool boolean(std::string_view text);  // true|on, false|off
    // The system a command needs, or a script error saying this world has none: `what` names it.
    template <class S>
    static S& need(S* system, std::string_view what) {
        if (system == nullptr) throw ScriptError("this world has no " + std::string(what));
        return *system;
    }
    // `yes` or `no` as true or false; anything else is a script error naming both.
    static bool either(std::string_view text, const char* yes, const char* no);
    // args[at] as a number, or `fallback` when there is no such argument.
    static double tolerance(const Args& args, std::size_t at, double fallback = defaultTolerance);
    // args[at] and args[at + 1] as a point.
    static Vec2 point(const Args& args, std::size_t at);
    // Throws "usage: USAGE" unless there are at least `count` arguments.
    static void require(const Args& args, std::size_t count, const char* usage);
    // The same with the usage of the command or expectation being run.
    void require(const Args& args, std::size_t count) const;
    static Args split(std::string_view line);  // words, "quoted words" kept whole
    void print(const std::string& line);

  private:
    struct CommandEntry {
        Entry entry;
        Command run;
    };
    struct ExpectationEntry {
        Entry entry;
        Expectation check;
    };

    void addBuiltins();
    void addNamed(const std::string& name, std::string usage, std::string help, Command command);
    void expect(const Args& args);

    World& world_;
    std::FILE* out_;
    std::string section_ = "built-in";
    std::unordered_map<std::string, CommandEntry> commands_;
    std::unordered_map<std::string, ExpectationEntry> expectations_;
    std::vector<std::pair<bool, std::string>> order_;  // (is an expectation, name) as first registered
    const Entry* running_ = nullptr;
    int line_ = 0;
    Result result_;
};

}  // namespace croc
