#pragma once
// The type registry: every component and behaviour type the scene files,
// delayed calls, button bindings and scripts can reach by name. A type
// registers its fields in declared order, its named operations and its
// class-wide fields; see TypeBuilder.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/scene/op_arg.hpp"

namespace croc {

class Component;
class Behaviour;
class ReadContext;
class Remap;
class AssetTable;
class ScriptRunner;
class HandleTarget;
class HandleTable;

// The lifecycle hooks a behaviour type overrides; the engine keeps a list per
// hook so a behaviour pays only for the hooks it has.
enum Hook : std::uint32_t {
    HookFrame = 1u << 0,
    HookAfterFrame = 1u << 1,
    HookPhysicsStep = 1u << 2,
    HookStarted = 1u << 3,
    HookContacts = 1u << 4,     // any contact event
    HookTriggerStay = 1u << 5,  // trigger stay among them: stays are built only for objects with one
};

// Components of types with a trigger stay hook made so far, in every World: while it stands, no
// object anywhere gained one (physics builds a stay only for an object that has one).
inline std::atomic<std::uint64_t> stayListenersMade{0};

struct FieldInfo {
    std::string name;
    std::string kind;  // "float", "object", "list<object>", "Slider", ...
    // Where the field lives in an instance (class-wide fields ignore the instance).
    std::function<void*(Component*)> address;
    void (*read)(void* field, const nlohmann::json& value, ReadContext& ctx) = nullptr;
    void (*write)(const void* field, nlohmann::json& out) = nullptr;
    void (*copy)(void* dst, const void* src) = nullptr;
    void (*remap)(void* field, const Remap& remap) = nullptr;  // null: holds no references
    // A single reference field: what it points at now, or nullptr (missing). Null for other kinds.
    HandleTarget* (*target)(const void* field) = nullptr;
    // A single reference field: whether it was made in `table` (even if its target is gone since).
    bool (*madeIn)(const void* field, const HandleTable* table) = nullptr;
    // For a fault at `site` inside this field, the element's suffix ("" or "[5]").
    std::optional<std::string> (*locate)(const void* field, const void* site) = nullptr;
    std::function<void()> reset;  // class-wide fields: back to the registered default
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Behaviour&, const OpArg&)> call;
};

// What `croc check` verifies of a type's instances in shipped scenes.
struct Expectation {
    std::string description;
    // Returns the problem found, or nothing when the instance meets the expectation.
    std::function<std::optional<std::string>(const Component&)> check;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isBehaviour = false;
    std::uint32_t hooks = 0;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;  // in declared order
    std::vector<OperationInfo> operations;
    std::vector<FieldInfo> classFields;
    std::vector<Expectation> expectations;
    std::vector<std::string> scenesLoaded;  // scene names the type's code loads, for `croc check`

    const FieldInfo* field(std::string_view name) const;
    const FieldInfo* classField(std::string_view name) const;
    // Index into `operations`, or -1.
    int operationIndex(std::string_view name) const;
};

class TypeRegistry {
  public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    template <class T>
    TypeInfo& add(std::string name);

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    template <class T>
    const TypeInfo* find() const {
        return find(std::type_index(typeid(T)));
    }
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

    // Sets every class-wide field back to its registered default.
    void resetClassFields() const;
    // Resets the class-wide references made in `table` only (a World that ends leaves the others).
    void resetClassReferencesIn(const HandleTable* table) const;

    // A section of a scene's "assets" ("materials", "clips", ...) and its reader, which throws DataError.
    using AssetReader =
        std::function<void(const nlohmann::json& section, AssetTable& table, ReadContext& ctx)>;
    struct AssetSection {
        std::string name;
        AssetReader read;
    };
    // Sections are read in the order they were added, so later kinds may name earlier ones.
    void addAssetSection(std::string name, AssetReader read) {
        assetSections_.push_back({std::move(name), std::move(read)});
    }
    const std::vector<AssetSection>& assetSections() const { return assetSections_; }

    // Script commands and expectations a module brings (`click`, `expect layer`, ...).
    using ScriptCommands = std::function<void(ScriptRunner&)>;
    void addScriptCommands(ScriptCommands add) { scriptCommands_.push_back(std::move(add)); }
    const std::vector<ScriptCommands>& scriptCommands() const { return scriptCommands_; }

  private:
    TypeInfo& insert(std::unique_ptr<TypeInfo> info);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::vector<AssetSection> assetSections_;
    std::vector<ScriptCommands> scriptCommands_;
};

}  // namespace croc

// TypeBuilder, and TypeRegistry::add that uses it.
#include "engine/scene/type_builder.hpp"
