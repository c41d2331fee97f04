/*
 * Turns parsed scene JSON into objects and components in a World, and collects problems on the way
 * instead of stopping. The Builder first reads the assets, then makes the objects depth first,
 * setting their fields aside in `pending_`. Once the whole tree stands, it reads those fields and
 * tells the builder that the components are finished. Three things are shared by these steps: the
 * read context with ids and assets, the current JSON path, and the list of issues.
 */
#include "engine/data/scene_reader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/errors.hpp"
#include "engine/scene/asset_table.hpp"
#include "engine/scene/read_context.hpp"
#include "engine/scene/world.hpp"

namespace croc {

// An empty path means the document's root, so the message follows the file directly: "a.json:
// expected an object ...", against "a.json: /objects/0: an object needs ...".
std::string ReadIssue::text() const {
    return path.empty() ? file + ": " + message : file + ": " + path + ": " + message;
}

namespace {

using fields::kindOf;
using fields::readFloats;

// The JSON pointer of where the reader is: one string that grows by a token as the reader
// goes in and shrinks as it comes out, so deep nesting costs no copy per level.
class JsonPath {
  public:
    // Adds one token for as long as it lives, then cuts the path back to the length it had. With
    // "/objects" (8 characters), index 2 makes "/objects/2", and the destructor resizes to 8. This
    // works only if scopes end in the reverse order of their start, so keep them as named locals:
    // an unnamed one would end at once.
    class Scope {
      public:
        Scope(JsonPath& path, std::string_view key) : path_(path), size_(path.text_.size()) {
            path.text_ += pointerTo(key);
        }
        Scope(JsonPath& path, std::size_t index) : path_(path), size_(path.text_.size()) {
            fmt::format_to(std::back_inserter(path.text_), "/{}", index);
        }
        ~Scope() { path_.text_.resize(size_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        JsonPath& path_;
        std::size_t size_;
    };
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// Serves one scene: the lists and the path start empty, and build() moves the issues out at its
// end.
class Builder {
  public:
    Builder(SceneBuilder& builder, const std::string& file)
        : builder_(builder), world_(builder.world()), file_(file), ctx_(world_, assets_.get(), file) {}

    // Returns a result even for a scene that isn't an object: no roots, an empty asset table and
    // the issue.
    BuiltScene build(const nlohmann::json& scene) {
        BuiltScene out;
        if (!scene.is_object()) {
            issue(fmt::format("expected an object with \"objects\", found {}", kindOf(scene)));
        } else {
            for (const auto& [key, value] : scene.items())
                if (key != "objects" && key != "assets") issueAt(key, "unknown field '" + key + "'");
            // Assets come before any field is read, because the field readers get `ctx_`, which
            // was made over the table filled here.
            if (scene.contains("assets")) {
                JsonPath::Scope at(path_, "assets");
                readAssets(scene["assets"]);
            }
            if (scene.contains("objects")) readRoots(scene["objects"], out);
        }
        // By now the ids of the whole file are known to `ctx_`, so a field of the first object can
        // refer to the last one.
        for (auto& p : pending_)
            readFields(p);
        // Every component is told it is complete, with fields written or not.
        for (Component* c : attached_)
            builder_.finished(*c);
        out.assets = assets_;
        // Moved last, since reading the fields above can still add issues.
        out.issues = std::move(issues_);
        return out;
    }

  private:
    // What the second pass needs to read a component's fields. `fields` points into the scene's
    // JSON, which must therefore stay alive and unchanged until build() returns. The path is a
    // copy because `path_` has moved on by then.
    struct PendingFields {
        Component* component;
        const nlohmann::json* fields;
        std::string path;
    };

    void issue(std::string message) { issues_.push_back({file_, path_.text(), std::move(message)}); }
    void issueAt(std::string_view key, std::string message) {
        JsonPath::Scope at(path_, key);
        issue(std::move(message));
    }
    // A reader's problem and every other it carries, each at its own path below `base`.
    void issues(const std::string& base, const DataError& e) {
        // Paths in a DataError are relative to the value being read, so `base` is put in front to
        // get the path from the document's root.
        issues_.push_back({file_, base + e.path(), e.what()});
        for (const auto& other : e.others())
            issues_.push_back({file_, base + other.path(), other.what()});
    }

    void readRoots(const nlohmann::json& objects, BuiltScene& out) {
        JsonPath::Scope at(path_, "objects");
        if (!objects.is_array()) {
            issue(fmt::format("expected a list of objects, found {}", kindOf(objects)));
            return;
        }
        for (std::size_t i = 0; i < objects.size(); ++i) {
            JsonPath::Scope one(path_, i);
            // An entry that isn't an object gives null. It has been reported by then, and the rest
            // of the list is still read.
            if (SceneObject* o = makeObject(objects[i], nullptr, 1)) out.roots.push_back(o);
        }
    }

    void readAssets(const nlohmann::json& assets) {
        if (!assets.is_object()) {
            issue(fmt::format("expected an object, found {}", kindOf(assets)));
            return;
        }
        // Checks the file's keys against the registered sections. This needs a loop of its own, as
        // the one below goes by the registry and would pass over an unknown key in silence.
        for (const auto& [key, value] : assets.items()) {
            bool known = false;
            for (const auto& s : world_.registry().assetSections())
                known = known || s.name == key;
            if (!known) issueAt(key, "unknown asset kind '" + key + "'");
        }
        // Goes in the order of registration, not of the file, so a section may name assets of one
        // registered earlier, however the file orders them.
        for (const auto& section : world_.registry().assetSections()) {
            if (!assets.contains(section.name)) continue;
            JsonPath::Scope at(path_, section.name);
            // One try for each section, so a bad one doesn't keep the next from being read.
            try {
                section.read(assets[section.name], *assets_, ctx_);
            } catch (const DataError& e) {
                issues(path_.text(), e);
            }
        }
    }

    // True only if the key is there with the right type. Otherwise `out` keeps its value, and the
    // caller's default stands. A missing key is no problem here, but a wrong type is reported, and
    // so is null where a text or boolean is expected.
    template <class T>
    bool optional(const nlohmann::json& o, const char* key, T& out,
                  bool (nlohmann::json::*is)() const noexcept, const char* expected) {
        if (!o.contains(key)) return false;
        const auto& v = o[key];
        if (!(v.*is)()) {
            issueAt(key, fmt::format("expected {}, found {}", expected, kindOf(v)));
            return false;
        }
        out = v.get<T>();
        return true;
    }

    Vec3 readVec3(const nlohmann::json& o, const char* key, Vec3 fallback) {
        if (!o.contains(key)) return fallback;
        try {
            Vec3 v;
            // Writes three floats starting at `x`, which relies on Vec3 keeping x, y and z side by
            // side. The local `v` means a list that fails halfway gives the whole fallback and not
            // a mix.
            readFloats(&v.x, 3, o[key], "a list of 3 numbers");
            return v;
        } catch (const DataError& e) {
            issues(path_.text() + pointerTo(key), e);
            return fallback;
        }
    }

    // `depth` counts the object's level, 1 for a root. Below maxDepth the children are left
    // out with a problem: the hierarchy's own walks recurse, and so does this reader.
    SceneObject* makeObject(const nlohmann::json& o, SceneObject* parent, int depth) {
        // The only case that makes no object. Past this point a bad field is reported and the
        // object is still made, so its children and components get checked too.
        if (!o.is_object()) {
            issue(fmt::format("expected an object, found {}", kindOf(o)));
            return nullptr;
        }
        static const char* const known[] = {"name",     "id",       "tag",   "active",     "survive",
                                            "position", "rotation", "scale", "components", "children"};
        for (const auto& [key, value] : o.items())
            if (std::find(std::begin(known), std::end(known), key) == std::end(known))
                issueAt(key, "unknown field '" + key + "'");
        std::string name;
        // A name of the wrong type is already reported by optional(), so the second test limits
        // this message to a missing one. The object is then made with an empty name.
        if (!optional(o, "name", name, &nlohmann::json::is_string, "a text") && !o.contains("name"))
            issue("an object needs a \"name\"");
        SceneObject& obj = builder_.newObject(name, parent);
        std::string text;
        bool flag = true;
        if (optional(o, "id", text, &nlohmann::json::is_string, "a text")) {
            if (ctx_.byId(text) != nullptr) issueAt("id", "id '" + text + "' is used twice");
            ctx_.addId(text, obj);
        }
        if (optional(o, "tag", text, &nlohmann::json::is_string, "a text")) obj.setTag(text);
        if (optional(o, "active", flag, &nlohmann::json::is_boolean, "a boolean"))
            builder_.setActive(obj, flag);
        // `flag` may still hold the value of "active", but the `&&` reads it only after optional()
        // has written it anew. "survive": false does nothing.
        if (optional(o, "survive", flag, &nlohmann::json::is_boolean, "a boolean") && flag)
            builder_.keepOnLoad(obj);
        obj.transform().setLocalPosition(readVec3(o, "position", Vec3(0, 0, 0)));
        obj.transform().setLocalEulerAngles(readVec3(o, "rotation", Vec3(0, 0, 0)));
        obj.transform().setLocalScale(readVec3(o, "scale", Vec3(1, 1, 1)));
        // Components come before children, so `attached_` lists a parent's components ahead of
        // those of its descendants, and they are finished in that order.
        makeComponents(o, obj);
        if (o.contains("children")) makeChildren(o["children"], obj, depth);
        return &obj;
    }

    // `depth` is the parent's level. A parent at level 63 gets children at 64; one at 64 gets
    // none, with one issue for the list. An empty list returns before that test, so it is fine at
    // the deepest level.
    void makeChildren(const nlohmann::json& children, SceneObject& parent, int depth) {
        JsonPath::Scope at(path_, "children");
        if (!children.is_array()) {
            issue(fmt::format("expected a list of objects, found {}", kindOf(children)));
            return;
        }
        if (children.empty()) return;
        if (depth >= maxSceneDepth) {
            issue(fmt::format("objects nest deeper than {} levels; the deeper ones are left out",
                              maxSceneDepth));
            return;
        }
        for (std::size_t i = 0; i < children.size(); ++i) {
            JsonPath::Scope one(path_, i);
            makeObject(children[i], &parent, depth + 1);
        }
    }

    void makeComponents(const nlohmann::json& o, SceneObject& obj) {
        if (!o.contains("components")) return;
        JsonPath::Scope at(path_, "components");
        const auto& list = o["components"];
        if (!list.is_array()) {
            issue(fmt::format("expected a list of components, found {}", kindOf(list)));
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            JsonPath::Scope one(path_, i);
            makeComponent(list[i], obj);
        }
    }

    // Without a known type there is nothing to attach, so the component is left out and its fields
    // go unchecked.
    void makeComponent(const nlohmann::json& c, SceneObject& obj) {
        if (!c.is_object()) {
            issue(fmt::format("expected an object, found {}", kindOf(c)));
            return;
        }
        for (const auto& [key, value] : c.items())
            if (key != "type" && key != "enabled" && key != "fields")
                issueAt(key, "unknown field '" + key + "'");
        std::string typeName;
        if (!optional(c, "type", typeName, &nlohmann::json::is_string, "a text")) {
            if (!c.contains("type")) issue("a component needs a \"type\"");
            return;
        }
        const TypeInfo* type = world_.registry().find(typeName);
        if (type == nullptr) {
            issueAt("type", "unknown component type '" + typeName + "'");
            return;
        }
        Component& comp = builder_.attach(obj, *type);
        // Noted before "fields" is looked at, so a component whose fields are missing or malformed
        // is still told it is finished.
        attached_.push_back(&comp);
        bool enabled = true;
        if (optional(c, "enabled", enabled, &nlohmann::json::is_boolean, "a boolean"))
            builder_.setEnabled(comp, enabled);
        if (!c.contains("fields")) return;
        JsonPath::Scope at(path_, "fields");
        if (!c["fields"].is_object()) {
            issue(fmt::format("expected an object, found {}", kindOf(c["fields"])));
        } else {
            // Reading is put off because a reference may name an object that hasn't been made yet.
            pending_.push_back({&comp, &c["fields"], path_.text()});
        }
    }

    // Runs after the path scopes have closed and `path_` is empty, so paths here start from
    // `p.path`.
    void readFields(const PendingFields& p) {
        const TypeInfo& type = p.component->type();
        for (const auto& [key, value] : p.fields->items()) {
            const FieldInfo* field = type.field(key);
            if (field == nullptr) {
                issues_.push_back({file_, p.path + pointerTo(key),
                                   fmt::format("unknown field '{}' of {}", key, type.name)});
                continue;
            }
            // Caught for each field, so the component's other fields are still read after a bad
            // one.
            try {
                field->read(field->address(p.component), value, ctx_);
            } catch (const DataError& e) {
                issues(p.path + pointerTo(key), e);
            }
        }
    }

    SceneBuilder& builder_;
    World& world_;
    std::string file_;
    // Must stay above `ctx_`: members are initialized in order of declaration, and the constructor
    // passes this table's pointer to the context.
    std::shared_ptr<AssetTable> assets_ = std::make_shared<AssetTable>();
    ReadContext ctx_;
    JsonPath path_;
    std::vector<PendingFields> pending_;
    std::vector<Component*> attached_;  // in scene order
    std::vector<ReadIssue> issues_;
};

}  // namespace

// The Builder ends with this call, but the asset table lives on through the shared pointer in the
// result.
BuiltScene buildScene(SceneBuilder& builder, const nlohmann::json& scene, const std::string& file) {
    Builder reader(builder, file);
    return reader.build(scene);
}

}  // namespace croc
