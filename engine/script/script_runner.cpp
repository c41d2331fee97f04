/*
 * Runs a script line by line: each line is split into words, looked up by name among the
 * registered commands and expectations, and handed to the function stored there. A command reports
 * trouble by throwing ScriptError, which ends the run, while an expectation returns what it found,
 * so a mismatch is only counted and the next line still runs. The handlers use the static parsers
 * to turn words into checked values, and `object` and `target`, which call each other, to turn
 * names into scene objects and behaviours. Registration has to come before the run that uses a
 * name, and the entry being run is remembered so that a usage error can quote it.
 */
#include "engine/script/script_runner.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/indexed_name.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/scene/scene_walk.hpp"
#include "engine/scene/world.hpp"

namespace croc {

namespace {

// The word a usage starts with, after `skip` words ("expect text OBJ" -> "text" with skip 1).
std::string nameOf(std::string_view usage, int skip) {
    // Usages are split by the same function as script lines, so a name is stored in the form a
    // script's words will have. A usage that is too short raises a logic_error, which `run` does
    // not catch as a script error.
    ScriptRunner::Args words = ScriptRunner::split(usage);
    if (words.size() <= static_cast<std::size_t>(skip))
        throw std::logic_error(fmt::format("script usage '{}' names no command", usage));
    return words[static_cast<std::size_t>(skip)];
}

std::vector<Component*> liveComponentsNamed(World& world, std::string_view typeName) {
    std::vector<Component*> out;
    walkScene(world.roots(), [&](SceneObject& o) {
        // An object about to be destroyed is left out together with everything below it. Inactive
        // objects stay in, since activity is not tested here.
        if (o.pendingDestroy()) return Walk::SkipChildren;
        for (const auto& c : o.components())
            if (c->type().name == typeName) out.push_back(c.get());
        return Walk::Continue;
    });
    return out;
}

}  // namespace

// The built-ins go in first, so a command from the registry with the same name replaces the
// built-in one.
ScriptRunner::ScriptRunner(World& world, std::FILE* out) : world_(world), out_(out) {
    addBuiltins();
    for (const auto& add : world.registry().scriptCommands())
        add(*this);
}

void ScriptRunner::addCommand(std::string usage, std::string help, Command command) {
    const std::string name = nameOf(usage, 0);
    addNamed(name, std::move(usage), std::move(help), std::move(command));
}

// The key is both words: `set component OBJ ...` is stored as "set component", which `run` looks
// for before plain "set".
void ScriptRunner::addSubcommand(std::string usage, std::string help, Command command) {
    const std::string name = nameOf(usage, 0) + " " + nameOf(usage, 1);
    addNamed(name, std::move(usage), std::move(help), std::move(command));
}

// Registering a name again replaces its function, usage, help and section, but adds nothing to
// `order_`, so the entry keeps its first place in the vocabulary and is not listed twice.
void ScriptRunner::addNamed(const std::string& name, std::string usage, std::string help, Command command) {
    auto [it, added] = commands_.try_emplace(name);
    if (added) order_.emplace_back(false, name);
    it->second = {{std::move(usage), std::move(help), section_}, std::move(command)};
}

// Expectations have a map of their own, keyed by the word after expect, so a command and an
// expectation can share a name.
void ScriptRunner::addExpectation(std::string usage, std::string help, Expectation expectation) {
    if (nameOf(usage, 0) != "expect")
        throw std::logic_error(fmt::format("expectation usage '{}' does not start with expect", usage));
    std::string name = nameOf(usage, 1);
    auto [it, added] = expectations_.try_emplace(name);
    if (added) order_.emplace_back(true, name);
    it->second = {{std::move(usage), std::move(help), section_}, std::move(expectation)};
}

std::vector<ScriptRunner::Entry> ScriptRunner::vocabulary() const {
    std::vector<Entry> out;
    out.reserve(order_.size());
    for (const auto& [expectation, name] : order_)
        out.push_back(expectation ? expectations_.at(name).entry : commands_.at(name).entry);
    return out;
}

void ScriptRunner::print(const std::string& line) {
    if (out_ == nullptr) return;
    std::fputs(line.c_str(), out_);
    std::fputc('\n', out_);
    // Flushing after every line keeps the output up to date even if a later command hangs or
    // brings the process down.
    std::fflush(out_);
}

ScriptRunner::Args ScriptRunner::split(std::string_view line) {
    Args words;
    std::size_t i = 0;
    while (i < line.size()) {
        // The cast matters for bytes above 127, as in UTF-8 text: a negative char passed to
        // isspace is undefined behaviour.
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        // A # opens a comment only where a word would start, so a#b is one word and a # inside
        // quotes is kept.
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        // Quotes hold spaces together, so `say "big door"` gives two words, and "" gives an empty
        // one. There is no escape for a quote inside, and text right after the closing quote
        // starts a new word.
        if (line[i] == '"') {
            auto close = line.find('"', i + 1);
            if (close == std::string_view::npos) throw ScriptError("a quoted text is not closed");
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

void ScriptRunner::require(const Args& args, std::size_t count, const char* usage) {
    if (args.size() < count) throw ScriptError(std::string("usage: ") + usage);
}

// Depends on `running_`, which is set while a command or expectation is being run, so handlers can
// call this without repeating their usage.
void ScriptRunner::require(const Args& args, std::size_t count) const {
    require(args, count, running_ != nullptr ? running_->usage.c_str() : "?");
}

double ScriptRunner::number(std::string_view text) {
    double v = 0;
    // from_chars ignores the locale and takes neither leading spaces nor a plus sign. It stops at
    // the first character it can't use, so the end is compared as well: 12px is refused. It does
    // accept inf and nan, which is why finiteness is tested separately.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec == std::errc::result_out_of_range) throw ScriptError(fmt::format("'{}' is out of range", text));
    if (ec != std::errc() || p != text.data() + text.size())
        throw ScriptError(fmt::format("'{}' is not a number", text));
    if (!std::isfinite(v)) throw ScriptError(fmt::format("'{}' is not a finite number", text));
    return v;
}

double ScriptRunner::number(std::string_view text, double low, double high) {
    const double v = number(text);
    if (v < low || v > high)
        throw ScriptError(fmt::format("'{}' is out of range ({} to {})", text, low, high));
    return v;
}

float ScriptRunner::real(std::string_view text) {
    // A double beyond float's range has no defined conversion to float, so it has to be refused
    // before the cast.
    constexpr double limit = std::numeric_limits<float>::max();
    return static_cast<float>(number(text, -limit, limit));
}

int ScriptRunner::integer(std::string_view text) {
    return integer(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int ScriptRunner::integer(std::string_view text, int low, int high) {
    // Parsing as a double means 3.0 and 1e2 are accepted as 3 and 100, while 2.5 is refused. The
    // range is checked before the cast, because converting a double that does not fit an int is
    // undefined.
    double v = 0;
    try {
        v = number(text);
    } catch (const ScriptError&) {
        throw ScriptError(fmt::format("'{}' is not a whole number", text));
    }
    if (v != std::trunc(v)) throw ScriptError(fmt::format("'{}' is not a whole number", text));
    if (v < low || v > high)
        throw ScriptError(fmt::format("'{}' is out of range ({} to {})", text, low, high));
    return static_cast<int>(v);
}

double ScriptRunner::frameTime(std::string_view text) {
    double seconds = 0;
    try {
        seconds = number(text, minFrameTime, maxFrameTime);
    } catch (const ScriptError&) {
        throw ScriptError(fmt::format("the frame time must be a number of seconds from {} to {}, not {}",
                                      minFrameTime, maxFrameTime, text));
    }
    return seconds;
}

int ScriptRunner::framesFor(std::string_view seconds, double frameTime) {
    const double wanted = number(seconds, 0, maxWait);
    // Rounds up so the frames cover at least the time asked for: 0.25 s at 0.1 s a frame is 2.5,
    // so 3 frames. The small subtraction absorbs division error, so a quotient of 3.0000000001
    // stays 3 and does not become 4. The limit below is tested while the count is still a double,
    // before the cast could overflow.
    const double count = std::ceil(wanted / frameTime - 1e-9);
    if (count > maxFrames)
        throw ScriptError(fmt::format("{} s is {} frames of {} s; at most {} run at a time", seconds, count,
                                      frameTime, maxFrames));
    return std::max(0, static_cast<int>(count));
}

bool ScriptRunner::boolean(std::string_view text) {
    if (text == "true" || text == "on") return true;
    if (text == "false" || text == "off") return false;
    throw ScriptError(fmt::format("'{}' is not true or false", text));
}

bool ScriptRunner::either(std::string_view text, const char* yes, const char* no) {
    if (text == yes) return true;
    if (text == no) return false;
    throw ScriptError(fmt::format("'{}' is not {} or {}", text, yes, no));
}

double ScriptRunner::tolerance(const Args& args, std::size_t at, double fallback) {
    return args.size() > at ? number(args[at]) : fallback;
}

Vec2 ScriptRunner::point(const Args& args, std::size_t at) {
    if (args.size() < at + 2) throw ScriptError("a point needs X and Y");
    return {real(args[at]), real(args[at + 1])};
}

ScriptRunner::Result ScriptRunner::runText(const std::string& text) {
    std::istringstream in(text);
    return run(in);
}

ScriptRunner::Result ScriptRunner::run(std::istream& script) {
    result_ = {};
    std::string text;
    line_ = 0;
    while (std::getline(script, text)) {
        ++line_;
        try {
            if (text.size() > maxLineLength) {
                // The text is shortened before the throw because the handler below prints it with
                // the message.
                text = text.substr(0, 40) + "...";
                throw ScriptError(fmt::format("the line is longer than {} characters", maxLineLength));
            }
            Args words = split(text);
            if (words.empty()) continue;
            std::string name = words.front();
            words.erase(words.begin());
            if (name == "expect") {
                // A mismatch is counted inside `expect` and does not throw, so the script goes on;
                // an unknown expectation or a bad argument throws and ends it.
                expect(words);
                continue;
            }
            // A two-word command ("set component") before the one-word one ("set").
            auto it = words.empty() ? commands_.end() : commands_.find(name + " " + words.front());
            // The second word is removed only when it was part of the name, so the function for
            // `set component Door ...` gets Door as its first argument.
            if (it != commands_.end()) {
                words.erase(words.begin());
            } else {
                it = commands_.find(name);
            }
            if (it == commands_.end()) throw ScriptError(fmt::format("unknown command '{}'", name));
            running_ = &it->second.entry;
            // A copy: a command may replace itself (or another) while it runs.
            Command command = it->second.run;
            command(*this, words);
            running_ = nullptr;
        } catch (const ScriptError& e) {
            // A throw skips the reset after the call, so it is repeated here; otherwise a later
            // usage error could quote the wrong entry.
            running_ = nullptr;
            print(fmt::format("line {}: script error: {}: {}", line_, text, e.what()));
            result_.error = true;
            break;
        }
    }
    // A script error adds one to the printed failures but not to `result_.failed`: three passes,
    // one mismatch and then an error print "3 passed, 2 failed".
    print(fmt::format("{} passed, {} failed", result_.passed, result_.failed + (result_.error ? 1 : 0)));
    return result_;
}

void ScriptRunner::expect(const Args& args) {
    // The usage is passed in because no entry is running yet at this point.
    require(args, 1, "expect WHAT ...");
    auto it = expectations_.find(args.front());
    if (it == expectations_.end()) throw ScriptError(fmt::format("unknown expectation '{}'", args.front()));
    Args rest(args.begin() + 1, args.end());
    running_ = &it->second.entry;
    std::optional<std::string> found = it->second.check(*this, rest);
    running_ = nullptr;
    // Having a value at all is the failure, even if the text is empty.
    if (found) {
        ++result_.failed;
        std::string what;
        for (const auto& a : args)
            what += (what.empty() ? "" : " ") + a;
        print(fmt::format("line {}: expect {} failed: found {}", line_, what, *found));
    } else {
        ++result_.passed;
    }
}

// ---- names ----------------------------------------------------------------

Behaviour& ScriptRunner::target(std::string_view ref) {
    std::string_view path, typeName = ref;
    // The last colon splits the reference, so `tag:enemy:Door` means the behaviour Door on the
    // object `tag:enemy`. Without a colon the whole text is the type name and the entire scene is
    // searched.
    if (auto colon = ref.rfind(':'); colon != std::string_view::npos) {
        path = ref.substr(0, colon);
        typeName = ref.substr(colon + 1);
    }
    std::vector<Component*> found;
    if (!path.empty()) {
        SceneObject& o = object(path);
        for (const auto& c : o.components())
            if (c->type().name == typeName) found.push_back(c.get());
    } else {
        found = liveComponentsNamed(world_, typeName);
    }
    if (found.empty())
        throw ScriptError(
            fmt::format("no live {} {}", typeName, path.empty() ? "" : "on " + std::string(path)));
    // Several matches are ambiguous only in a search of the whole scene. On a named object the
    // first component of that type is taken.
    if (found.size() > 1 && path.empty())
        throw ScriptError(
            fmt::format("{} live {} instances; name one as PATH:{}", found.size(), typeName, typeName));
    // Must stay ahead of the cast, which is valid only for a component that really is a Behaviour.
    if (!found.front()->type().isBehaviour) throw ScriptError(fmt::format("{} is not a behaviour", typeName));
    return static_cast<Behaviour&>(*found.front());
}

void ScriptRunner::call(std::string_view ref, std::string_view op, const OpArg& arg) {
    Behaviour& b = target(ref);
    if (b.type().operationIndex(op) < 0)
        throw ScriptError(fmt::format("{} has no operation '{}'", b.type().name, op));
    world_.callOperation(b, op, arg);
}

SceneObject& ScriptRunner::object(std::string_view ref) {
    if (ref.starts_with("tag:")) {
        if (SceneObject* o = world_.findWithTagFirst(ref.substr(4))) return *o;
        throw ScriptError(fmt::format("no active object tagged '{}'", ref.substr(4)));
    }
    // A path is tried before the dotted form, so an object with a dot in its name is found under
    // that name.
    if (SceneObject* o = world_.findPath(ref)) return *o;
    // TARGET.FIELD: the object a behaviour's reference field holds.
    if (auto dot = ref.rfind('.'); dot != std::string_view::npos) {
        // Splitting at the last dot turns `Hall/Door:Lever.targets[1]` into the behaviour
        // `Hall/Door:Lever` and the field `targets[1]`.
        Behaviour& b = target(ref.substr(0, dot));
        auto field = parseIndexedName(ref.substr(dot + 1));
        if (!field) throw ScriptError(fmt::format("'{}' is not FIELD or FIELD[INDEX]", ref.substr(dot + 1)));
        const FieldInfo* f = b.type().field(field->name);
        if (f == nullptr) throw ScriptError(fmt::format("{} has no field '{}'", b.type().name, field->name));
        nlohmann::json j;
        // The reference is read in its written form, a path, and then looked up in the scene
        // again. An empty reference, or a list without an index, is not a string and ends as
        // "holds no object".
        f->write(f->address(&b), j);
        if (field->index >= 0) {
            if (!j.is_array() || static_cast<std::size_t>(field->index) >= j.size())
                throw ScriptError(
                    fmt::format("{}.{} has no element {}", b.type().name, field->name, field->index));
            j = j[static_cast<std::size_t>(field->index)];
        }
        if (!j.is_string()) throw ScriptError(fmt::format("{} holds no object", ref));
        if (SceneObject* o = world_.findPath(j.get<std::string>())) return *o;
        throw ScriptError(fmt::format("{} holds '{}', which is gone", ref, j.get<std::string>()));
    }
    try {
        // A type name alone stands for the object carrying its one live behaviour. Failures in
        // `target`, such as no match or several, are replaced by a plain "no object", since the
        // text may just as well have been a mistyped path.
        return target(ref).object();
    } catch (const ScriptError&) {
        throw ScriptError(fmt::format("no object '{}'", ref));
    }
}

}  // namespace croc
