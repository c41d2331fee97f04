#include "engine/script/script_runner.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/data/scene_library.hpp"
#include "engine/scene/world.hpp"

namespace croc {

namespace {

constexpr double defaultTolerance = 1e-4;

std::vector<Component*> liveComponentsNamed(World& world, std::string_view typeName) {
    std::vector<Component*> out;
    std::vector<SceneObject*> stack;
    for (auto it = world.roots().rbegin(); it != world.roots().rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (o->pendingDestroy()) continue;
        for (const auto& c : o->components())
            if (c->type().name == typeName) out.push_back(c.get());
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

// "civls[5]" -> ("civls", 5); "civls" -> ("civls", -1).
std::pair<std::string, int> fieldAndIndex(std::string_view ref) {
    if (!ref.empty() && ref.back() == ']') {
        auto open = ref.rfind('[');
        int n = 0;
        auto [p, ec] = std::from_chars(ref.data() + open + 1, ref.data() + ref.size() - 1, n);
        if (open != std::string_view::npos && ec == std::errc() && n >= 0)
            return {std::string(ref.substr(0, open)), n};
    }
    return {std::string(ref), -1};
}

}  // namespace

ScriptRunner::ScriptRunner(World& world, std::FILE* out) : world_(world), out_(out) {
    addBuiltins();
    for (const auto& add : world.registry().scriptCommands()) add(*this);
}

void ScriptRunner::addCommand(std::string name, Command command) { commands_[std::move(name)] = std::move(command); }

void ScriptRunner::addExpectation(std::string name, Expectation expectation) {
    expectations_[std::move(name)] = std::move(expectation);
}

void ScriptRunner::print(const std::string& line) {
    if (out_ == nullptr) return;
    std::fputs(line.c_str(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
}

ScriptRunner::Args ScriptRunner::split(std::string_view line) {
    Args words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            auto close = line.find('"', i + 1);
            if (close == std::string_view::npos) throw ScriptError("a quoted text is not closed");
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

void ScriptRunner::require(const Args& args, std::size_t count, const char* usage) {
    if (args.size() < count) throw ScriptError(std::string("usage: ") + usage);
}

double ScriptRunner::number(std::string_view text) {
    double v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size()) throw ScriptError(fmt::format("'{}' is not a number", text));
    return v;
}

bool ScriptRunner::boolean(std::string_view text) {
    if (text == "true" || text == "on") return true;
    if (text == "false" || text == "off") return false;
    throw ScriptError(fmt::format("'{}' is not true or false", text));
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
            Args words = split(text);
            if (words.empty()) continue;
            std::string name = words.front();
            words.erase(words.begin());
            if (name == "expect") {
                expect(words);
                continue;
            }
            auto it = commands_.find(name);
            if (it == commands_.end()) throw ScriptError(fmt::format("unknown command '{}'", name));
            it->second(*this, words);
        } catch (const ScriptError& e) {
            print(fmt::format("line {}: script error: {}: {}", line_, text, e.what()));
            result_.error = true;
            break;
        }
    }
    print(fmt::format("{} passed, {} failed", result_.passed, result_.failed + (result_.error ? 1 : 0)));
    return result_;
}

void ScriptRunner::expect(const Args& args) {
    require(args, 1, "expect WHAT ...");
    auto it = expectations_.find(args.front());
    if (it == expectations_.end()) throw ScriptError(fmt::format("unknown expectation '{}'", args.front()));
    Args rest(args.begin() + 1, args.end());
    if (auto found = it->second(*this, rest)) {
        ++result_.failed;
        std::string what;
        for (const auto& a : args) what += (what.empty() ? "" : " ") + a;
        print(fmt::format("line {}: expect {} failed: found {}", line_, what, *found));
    } else {
        ++result_.passed;
    }
}

// ---- names ----------------------------------------------------------------

Behaviour& ScriptRunner::target(std::string_view ref) {
    std::string_view path, typeName = ref;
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
    if (found.empty()) throw ScriptError(fmt::format("no live {} {}", typeName, path.empty() ? "" : "on " + std::string(path)));
    if (found.size() > 1 && path.empty())
        throw ScriptError(fmt::format("{} live {} instances; name one as PATH:{}", found.size(), typeName, typeName));
    if (!found.front()->type().isBehaviour) throw ScriptError(fmt::format("{} is not a behaviour", typeName));
    return static_cast<Behaviour&>(*found.front());
}

SceneObject& ScriptRunner::object(std::string_view ref) {
    if (ref.starts_with("tag:")) {
        if (SceneObject* o = world_.findWithTagFirst(ref.substr(4))) return *o;
        throw ScriptError(fmt::format("no active object tagged '{}'", ref.substr(4)));
    }
    if (SceneObject* o = world_.findPath(ref)) return *o;
    // TARGET.FIELD: the object a behaviour's reference field holds.
    if (auto dot = ref.rfind('.'); dot != std::string_view::npos) {
        Behaviour& b = target(ref.substr(0, dot));
        auto [fieldName, index] = fieldAndIndex(ref.substr(dot + 1));
        const FieldInfo* f = b.type().field(fieldName);
        if (f == nullptr) throw ScriptError(fmt::format("{} has no field '{}'", b.type().name, fieldName));
        nlohmann::json j;
        f->write(f->address(&b), j);
        if (index >= 0) {
            if (!j.is_array() || static_cast<std::size_t>(index) >= j.size())
                throw ScriptError(fmt::format("{}.{} has no element {}", b.type().name, fieldName, index));
            j = j[static_cast<std::size_t>(index)];
        }
        if (!j.is_string()) throw ScriptError(fmt::format("{} holds no object", ref));
        if (SceneObject* o = world_.findPath(j.get<std::string>())) return *o;
        throw ScriptError(fmt::format("{} holds '{}', which is gone", ref, j.get<std::string>()));
    }
    try {
        return target(ref).object();
    } catch (const ScriptError&) {
        throw ScriptError(fmt::format("no object '{}'", ref));
    }
}

}  // namespace croc
