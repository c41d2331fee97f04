#include "engine/data/scene_reader.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/scene/asset_table.hpp"
#include "engine/scene/read_context.hpp"
#include "engine/scene/world.hpp"

namespace croc {

std::string ReadIssue::text() const {
    return path.empty() ? file + ": " + message : file + ": " + path + ": " + message;
}

namespace {

using fields::kindOf;
using fields::readFloats;

class Builder {
  public:
    Builder(SceneBuilder& builder, const std::string& file)
        : builder_(builder), world_(builder.world()), file_(file), ctx_(world_, assets_.get()) {}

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
        for (auto& p : pending_)
            readFields(p);
        // Every component is told it is complete, with fields written or not.
        for (Component* c : attached_)
            builder_.finished(*c);
        out.assets = assets_;
        out.issues = std::move(issues_);
        return out;
    }

  private:
    struct PendingFields {
        Component* component;
        const nlohmann::json* fields;
        std::string path;
    };

    void issue(std::string path, std::string message) {
        issues_.push_back({file_, std::move(path), std::move(message)});
    }

    void readAssets(const nlohmann::json& assets) {
        if (!assets.is_object()) {
            issue("/assets", fmt::format("expected an object, found {}", kindOf(assets)));
            return;
        }
        for (const auto& [key, value] : assets.items()) {
            bool known = false;
            for (const auto& s : world_.registry().assetSections())
                known = known || s.name == key;
            if (!known) issue("/assets/" + key, "unknown asset kind '" + key + "'");
        }
        for (const auto& section : world_.registry().assetSections()) {
            if (!assets.contains(section.name)) continue;
            try {
                section.read(assets[section.name], *assets_, ctx_);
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
        static const char* const known[] = {"name",     "id",       "tag",   "active",     "survive",
                                            "position", "rotation", "scale", "components", "children"};
        for (const auto& [key, value] : o.items())
            if (std::find(std::begin(known), std::end(known), key) == std::end(known))
                issue(path + "/" + key, "unknown field '" + key + "'");
        std::string name;
        if (!optional(o, "name", path, name, &nlohmann::json::is_string, "a text") && !o.contains("name"))
            issue(path, "an object needs a \"name\"");
        SceneObject& obj = builder_.newObject(name, parent);
        std::string text;
        bool flag = true;
        if (optional(o, "id", path, text, &nlohmann::json::is_string, "a text")) {
            if (ctx_.byId(text) != nullptr) issue(path + "/id", "id '" + text + "' is used twice");
            ctx_.addId(text, obj);
        }
        if (optional(o, "tag", path, text, &nlohmann::json::is_string, "a text")) obj.setTag(text);
        if (optional(o, "active", path, flag, &nlohmann::json::is_boolean, "a boolean"))
            builder_.setActive(obj, flag);
        if (optional(o, "survive", path, flag, &nlohmann::json::is_boolean, "a boolean") && flag)
            builder_.keepOnLoad(obj);
        obj.transform().setLocalPosition(readVec3(o, "position", path, Vec3(0, 0, 0)));
        obj.transform().setLocalEulerAngles(readVec3(o, "rotation", path, Vec3(0, 0, 0)));
        obj.transform().setLocalScale(readVec3(o, "scale", path, Vec3(1, 1, 1)));
        makeComponents(o, path, obj);
        if (o.contains("children")) {
            const auto& children = o["children"];
            if (!children.is_array()) {
                issue(path + "/children",
                      fmt::format("expected a list of objects, found {}", kindOf(children)));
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
                if (key != "type" && key != "enabled" && key != "fields")
                    issue(at + "/" + key, "unknown field '" + key + "'");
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
            Component& comp = builder_.attach(obj, *type);
            attached_.push_back(&comp);
            bool enabled = true;
            if (optional(c, "enabled", at, enabled, &nlohmann::json::is_boolean, "a boolean"))
                builder_.setEnabled(comp, enabled);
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

    SceneBuilder& builder_;
    World& world_;
    std::string file_;
    std::shared_ptr<AssetTable> assets_ = std::make_shared<AssetTable>();
    ReadContext ctx_;
    std::vector<PendingFields> pending_;
    std::vector<Component*> attached_;  // in scene order
    std::vector<ReadIssue> issues_;
};

}  // namespace

BuiltScene buildScene(SceneBuilder& builder, const nlohmann::json& scene, const std::string& file) {
    Builder reader(builder, file);
    return reader.build(scene);
}

}  // namespace croc
