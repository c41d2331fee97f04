#include "engine/data/scene_reader.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/data/assets.hpp"
#include "engine/data/read_context.hpp"
#include "engine/scene/world_internal.hpp"

namespace croc {

std::string ReadIssue::text() const { return path.empty() ? file + ": " + message : file + ": " + path + ": " + message; }

SceneObject* ReadContext::byId(std::string_view id) const {
    auto it = ids_.find(std::string(id));
    return it == ids_.end() ? nullptr : it->second;
}

SceneObject* ReadContext::resolve(std::string_view reference) const {
    if (!reference.empty() && reference.front() == '#') return byId(reference.substr(1));
    return world_.findPath(reference);
}

namespace {

const char* kindOf(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::string: return "a text";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::object: return "an object";
        default: return "a number";
    }
}

[[noreturn]] void wrongKind(const char* expected, const nlohmann::json& j) {
    throw DataError(fmt::format("expected {}, found {}", expected, kindOf(j)));
}

void readFloats(float* out, std::size_t n, const nlohmann::json& j, const char* expected) {
    if (!j.is_array() || j.size() != n) wrongKind(expected, j);
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) throw DataError(fmt::format("expected a number, found {}", kindOf(j[i])), "/" + std::to_string(i));
        out[i] = j[i].get<float>();
    }
}

class Builder {
public:
    Builder(World& world, const std::string& file) : world_(world), file_(file), ctx_(world, &assets_) {}

    BuiltScene build(const nlohmann::json& scene) {
        BuiltScene out;
        if (!scene.is_object()) {
            issue("", fmt::format("expected an object with \"objects\", found {}", kindOf(scene)));
        } else {
            for (const auto& [key, value] : scene.items())
                if (key != "objects" && key != "assets") issue("/" + key, "unknown field '" + key + "'");
            if (scene.contains("assets")) readAssets(scene["assets"]);
            if (scene.contains("objects")) {
                const auto& objects = scene["objects"];
                if (!objects.is_array()) {
                    issue("/objects", fmt::format("expected a list of objects, found {}", kindOf(objects)));
                } else {
                    for (std::size_t i = 0; i < objects.size(); ++i)
                        if (SceneObject* o = makeObject(objects[i], fmt::format("/objects/{}", i), nullptr))
                            out.roots.push_back(o);
                }
            }
        }
        for (auto& p : pending_) readFields(p);
        for (auto& p : pending_) World::Internal::attached(*p.component);
        out.issues = std::move(issues_);
        return out;
    }

private:
    struct PendingFields {
        Component* component;
        const nlohmann::json* fields;
        std::string path;
    };

    void issue(std::string path, std::string message) { issues_.push_back({file_, std::move(path), std::move(message)}); }

    void readAssets(const nlohmann::json& assets) {
        if (!assets.is_object()) {
            issue("/assets", fmt::format("expected an object, found {}", kindOf(assets)));
            return;
        }
        for (const auto& [key, value] : assets.items()) {
            bool known = false;
            for (const auto& s : world_.registry().assetSections()) known = known || s.name == key;
            if (!known) issue("/assets/" + key, "unknown asset kind '" + key + "'");
        }
        for (const auto& section : world_.registry().assetSections()) {
            if (!assets.contains(section.name)) continue;
            try {
                section.read(assets[section.name], assets_, ctx_);
            } catch (const DataError& e) {
                issue("/assets/" + section.name + e.path(), e.what());
            }
        }
    }

    template <class T>
    bool optional(const nlohmann::json& o, const char* key, const std::string& path, T& out,
                  bool (nlohmann::json::*is)() const noexcept, const char* expected) {
        if (!o.contains(key)) return false;
        const auto& v = o[key];
        if (!(v.*is)()) {
            issue(path + "/" + key, fmt::format("expected {}, found {}", expected, kindOf(v)));
            return false;
        }
        out = v.get<T>();
        return true;
    }

    Vec3 readVec3(const nlohmann::json& o, const char* key, const std::string& path, Vec3 fallback) {
        if (!o.contains(key)) return fallback;
        try {
            Vec3 v;
            readFloats(&v.x, 3, o[key], "a list of 3 numbers");
            return v;
        } catch (const DataError& e) {
            issue(path + "/" + key + e.path(), e.what());
            return fallback;
        }
    }

    SceneObject* makeObject(const nlohmann::json& o, const std::string& path, SceneObject* parent) {
        if (!o.is_object()) {
            issue(path, fmt::format("expected an object, found {}", kindOf(o)));
            return nullptr;
        }
        static const char* const known[] = {"name",     "id",       "tag",        "active",  "survive",
                                            "position", "rotation", "scale",      "components", "children"};
        for (const auto& [key, value] : o.items())
            if (std::find(std::begin(known), std::end(known), key) == std::end(known))
                issue(path + "/" + key, "unknown field '" + key + "'");
        std::string name;
        if (!optional(o, "name", path, name, &nlohmann::json::is_string, "a text") && !o.contains("name"))
            issue(path, "an object needs a \"name\"");
        SceneObject& obj = World::Internal::newObject(world_, name, parent);
        std::string text;
        bool flag = true;
        if (optional(o, "id", path, text, &nlohmann::json::is_string, "a text")) {
            if (ctx_.byId(text) != nullptr) issue(path + "/id", "id '" + text + "' is used twice");
            ctx_.addId(text, obj);
        }
        if (optional(o, "tag", path, text, &nlohmann::json::is_string, "a text")) obj.setTag(text);
        if (optional(o, "active", path, flag, &nlohmann::json::is_boolean, "a boolean"))
            World::Internal::setActiveFlag(obj, flag);
        if (optional(o, "survive", path, flag, &nlohmann::json::is_boolean, "a boolean") && flag)
            World::Internal::markSurvive(obj);
        obj.transform().setLocalPosition(readVec3(o, "position", path, Vec3(0, 0, 0)));
        obj.transform().setLocalEulerAngles(readVec3(o, "rotation", path, Vec3(0, 0, 0)));
        obj.transform().setLocalScale(readVec3(o, "scale", path, Vec3(1, 1, 1)));
        makeComponents(o, path, obj);
        if (o.contains("children")) {
            const auto& children = o["children"];
            if (!children.is_array()) {
                issue(path + "/children", fmt::format("expected a list of objects, found {}", kindOf(children)));
            } else {
                for (std::size_t i = 0; i < children.size(); ++i)
                    makeObject(children[i], fmt::format("{}/children/{}", path, i), &obj);
            }
        }
        return &obj;
    }

    void makeComponents(const nlohmann::json& o, const std::string& path, SceneObject& obj) {
        if (!o.contains("components")) return;
        const auto& list = o["components"];
        if (!list.is_array()) {
            issue(path + "/components", fmt::format("expected a list of components, found {}", kindOf(list)));
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& c = list[i];
            std::string at = fmt::format("{}/components/{}", path, i);
            if (!c.is_object()) {
                issue(at, fmt::format("expected an object, found {}", kindOf(c)));
                continue;
            }
            for (const auto& [key, value] : c.items())
                if (key != "type" && key != "enabled" && key != "fields") issue(at + "/" + key, "unknown field '" + key + "'");
            std::string typeName;
            if (!optional(c, "type", at, typeName, &nlohmann::json::is_string, "a text")) {
                if (!c.contains("type")) issue(at, "a component needs a \"type\"");
                continue;
            }
            const TypeInfo* type = world_.registry().find(typeName);
            if (type == nullptr) {
                issue(at + "/type", "unknown component type '" + typeName + "'");
                continue;
            }
            Component& comp = World::Internal::attach(world_, obj, *type);
            bool enabled = true;
            if (optional(c, "enabled", at, enabled, &nlohmann::json::is_boolean, "a boolean"))
                World::Internal::setEnabledFlag(comp, enabled);
            if (c.contains("fields")) {
                if (!c["fields"].is_object()) {
                    issue(at + "/fields", fmt::format("expected an object, found {}", kindOf(c["fields"])));
                } else {
                    pending_.push_back({&comp, &c["fields"], at + "/fields"});
                }
            }
        }
    }

    void readFields(const PendingFields& p) {
        const TypeInfo& type = p.component->type();
        for (const auto& [key, value] : p.fields->items()) {
            const FieldInfo* field = type.field(key);
            if (field == nullptr) {
                issue(p.path + "/" + key, fmt::format("unknown field '{}' of {}", key, type.name));
                continue;
            }
            try {
                field->read(field->address(p.component), value, ctx_);
            } catch (const DataError& e) {
                issue(p.path + "/" + key + e.path(), e.what());
            }
        }
    }

    World& world_;
    std::string file_;
    AssetTable assets_;
    ReadContext ctx_;
    std::vector<PendingFields> pending_;
    std::vector<ReadIssue> issues_;
};

}  // namespace

BuiltScene buildScene(World& world, const nlohmann::json& scene, const std::string& file) {
    Builder builder(world, file);
    return builder.build(scene);
}

// ---- the basic kinds of field --------------------------------------------

namespace fields {

void read(bool& v, const nlohmann::json& j, ReadContext&) {
    if (!j.is_boolean()) wrongKind("a boolean", j);
    v = j.get<bool>();
}

void read(int& v, const nlohmann::json& j, ReadContext&) {
    if (!j.is_number_integer()) wrongKind("a whole number", j);
    auto n = j.get<long long>();
    if (n < INT32_MIN || n > INT32_MAX) throw DataError("the number is out of range");
    v = static_cast<int>(n);
}

void read(float& v, const nlohmann::json& j, ReadContext&) {
    if (!j.is_number()) wrongKind("a number", j);
    v = j.get<float>();
}

void read(double& v, const nlohmann::json& j, ReadContext&) {
    if (!j.is_number()) wrongKind("a number", j);
    v = j.get<double>();
}

void read(std::string& v, const nlohmann::json& j, ReadContext&) {
    if (!j.is_string()) wrongKind("a text", j);
    v = j.get<std::string>();
}

void read(Vec2& v, const nlohmann::json& j, ReadContext&) { readFloats(&v.x, 2, j, "a list of 2 numbers"); }
void read(Vec3& v, const nlohmann::json& j, ReadContext&) { readFloats(&v.x, 3, j, "a list of 3 numbers"); }

void read(Color& v, const nlohmann::json& j, ReadContext&) {
    if (j.is_array() && j.size() == 3) {
        readFloats(&v.r, 3, j, "a colour [r, g, b] or [r, g, b, a]");
        v.a = 1;
        return;
    }
    readFloats(&v.r, 4, j, "a colour [r, g, b] or [r, g, b, a]");
}

void write(bool v, nlohmann::json& out) { out = v; }
void write(int v, nlohmann::json& out) { out = v; }
void write(float v, nlohmann::json& out) { out = v; }
void write(double v, nlohmann::json& out) { out = v; }
void write(const std::string& v, nlohmann::json& out) { out = v; }
void write(const Vec2& v, nlohmann::json& out) { out = {v.x, v.y}; }
void write(const Vec3& v, nlohmann::json& out) { out = {v.x, v.y, v.z}; }
void write(const Color& v, nlohmann::json& out) { out = {v.r, v.g, v.b, v.a}; }

HandleTarget* readObject(const nlohmann::json& j, ReadContext& ctx) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) wrongKind("an object reference (a path or \"#id\")", j);
    SceneObject* o = ctx.resolve(j.get<std::string>());
    if (o == nullptr) throw DataError(fmt::format("no object '{}' in the scene", j.get<std::string>()));
    return o;
}

Component* readComponent(const nlohmann::json& j, ReadContext& ctx, bool (*matches)(const Component&),
                         const std::string& typeName) {
    auto* o = static_cast<SceneObject*>(readObject(j, ctx));
    if (o == nullptr) return nullptr;
    for (const auto& c : o->components())
        if (matches(*c)) return c.get();
    throw DataError(fmt::format("object '{}' has no {}", j.get<std::string>(), typeName));
}

void writeTarget(const HandleTarget* target, nlohmann::json& out) {
    if (target == nullptr) {
        out = nullptr;
    } else if (const auto* o = dynamic_cast<const SceneObject*>(target)) {
        out = o->path();
    } else if (const auto* c = dynamic_cast<const Component*>(target)) {
        out = c->object().path();
    } else {
        out = nullptr;
    }
}

std::shared_ptr<void> readAsset(const nlohmann::json& j, ReadContext& ctx, std::type_index type, const char* kind) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) wrongKind("the name of an asset", j);
    std::shared_ptr<void> asset = ctx.assets() != nullptr ? ctx.assets()->find(type, j.get<std::string>()) : nullptr;
    if (!asset) throw DataError(fmt::format("no {} '{}' among the scene's assets", kind, j.get<std::string>()));
    return asset;
}

std::size_t arraySize(const nlohmann::json& j, const char* kind) {
    if (!j.is_array()) wrongKind(kind, j);
    return j.size();
}

const nlohmann::json& element(const nlohmann::json& j, std::size_t i) { return j[i]; }
void beginArray(nlohmann::json& out) { out = nlohmann::json::array(); }
nlohmann::json& pushBack(nlohmann::json& out) {
    out.push_back(nullptr);
    return out.back();
}

}  // namespace fields
}  // namespace croc
