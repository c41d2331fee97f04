/*
 * Turns pointers to a type's members into the type-erased records of a TypeInfo, so that code
 * holding a plain Component* can read, write, copy and remap its fields and call its operations by
 * name. TypeRegistry::add makes the TypeInfo, the builder's constructor detects the overridden
 * hooks, T::describe then chains calls that append records, and insert takes the result. The
 * stored lambdas cast a Component or Behaviour back to T without a check, so a record may only be
 * used with instances of its own type or of one derived from it.
 */
#pragma once
// TypeBuilder<T>: what a type's static `describe` uses to register itself.
//
//     static void describe(TypeBuilder<thirdpe>& t) {
//         t.field("speed", &thirdpe::speed);          // in declared order
//         t.classField("th", &thirdpe::th);           // reset to this default by a new World
//         t.op("bitef", &thirdpe::bitef);             // void(), void(int) or void(const std::string&)
//     }

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/core/errors.hpp"
#include "engine/scene/field_traits.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/time/sequence.hpp"

namespace croc {

class Behaviour;
struct Contact;

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            info_.isBehaviour = true;
            info_.hooks = hooksOf();
        }
    }

    template <class F>
    TypeBuilder& field(std::string name, F T::*member) {
        FieldInfo f = describeField<F>(std::move(name));
        // The member pointer is captured, not an address, so one record serves all instances; the
        // caller passes the instance whose field it wants.
        f.address = [member](Component* c) -> void* { return &(static_cast<T*>(c)->*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field whose values must pass `Check` (F -> std::optional<std::string>, the problem):
    // a value it refuses is a DataError at the field's path and leaves the field as it was.
    template <auto Check, class F>
    TypeBuilder& checkedField(std::string name, F T::*member) {
        field(std::move(name), member);
        // Replaces the reader that field() just stored. Check is a template argument, so the
        // lambda captures nothing and still converts to the plain function pointer in FieldInfo.
        // Reading goes into a copy, so a throw from the reader or the check comes before the field
        // is assigned.
        info_.fields.back().read = [](void* p, const nlohmann::json& j, ReadContext& ctx) {
            F value = *static_cast<F*>(p);
            FieldTraits<F>::read(value, j, ctx);
            if (std::optional<std::string> problem = Check(value)) throw DataError(*problem);
            *static_cast<F*>(p) = std::move(value);
        };
        return *this;
    }

    template <class F>
    TypeBuilder& classField(std::string name, F* storage) {
        FieldInfo f = describeField<F>(std::move(name));
        // The instance is ignored, so callers with none at hand may pass nullptr, as
        // TypeRegistry's reset functions do.
        f.address = [storage](Component*) -> void* { return storage; };
        f.reset = [storage, initial = firstValue(storage)] { *storage = initial; };
        info_.classFields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& op(std::string name, void (T::*fn)()) {
        return addOp(std::move(name), ArgKind::None,
                     [fn](Behaviour& b, const OpArg&) { (static_cast<T&>(b).*fn)(); });
    }
    TypeBuilder& op(std::string name, void (T::*fn)(int)) {
        // std::get throws if the argument holds another kind; World::callOperation first converts
        // it to the ArgKind recorded here.
        return addOp(std::move(name), ArgKind::Int,
                     [fn](Behaviour& b, const OpArg& a) { (static_cast<T&>(b).*fn)(std::get<int>(a)); });
    }
    TypeBuilder& op(std::string name, void (T::*fn)(const std::string&)) {
        return addOp(std::move(name), ArgKind::Text, [fn](Behaviour& b, const OpArg& a) {
            (static_cast<T&>(b).*fn)(std::get<std::string>(a));
        });
    }
    // An operation that is a timed sequence: calling it starts the sequence.
    TypeBuilder& op(std::string name, Sequence (T::*fn)()) {
        // The name is copied into addOp rather than moved, because the lambda captures it too and
        // the order in which arguments are evaluated is unspecified.
        return addOp(name, ArgKind::None, [fn, name](Behaviour& b, const OpArg&) {
            T& self = static_cast<T&>(b);
            self.startSequence((self.*fn)(), name);
        });
    }

    // Brings in the fields and operations a base type registered.
    template <class Base>
    TypeBuilder& inherit() {
        // The base describes itself into a temporary TypeInfo, from which fields and operations
        // alone are moved; its class fields, expectations and scene names are dropped with it. The
        // records land at the point of the call, and lookups by name take the first match, so what
        // is inherited first wins over a later entry of the same name.
        TypeInfo base;
        TypeBuilder<Base> builder(base);
        Base::describe(builder);
        for (auto& f : base.fields)
            info_.fields.push_back(std::move(f));
        for (auto& o : base.operations)
            info_.operations.push_back(std::move(o));
        return *this;
    }

    TypeBuilder& expect(std::string description, std::function<std::optional<std::string>(const T&)> check) {
        info_.expectations.push_back({std::move(description), [check = std::move(check)](const Component& c) {
                                          return check(static_cast<const T&>(c));
                                      }});
        return *this;
    }
    // References every run of the type uses: `croc check` reports an instance whose
    // scene leaves one of them unset. Each must name a single-reference field registered
    // before.
    TypeBuilder& required(std::initializer_list<std::string_view> names) {
        for (std::string_view name : names) {
            const FieldInfo* f = info_.field(name);
            if (f == nullptr || f->target == nullptr)
                throw std::logic_error(std::string(name) + " is not a reference field of " + info_.name);
            info_.expectations.push_back(
                {std::string(name) + " is set",
                 [address = f->address, target = f->target,
                  field = std::string(name)](const Component& c) -> std::optional<std::string> {
                     if (target(address(const_cast<Component*>(&c))) != nullptr) return std::nullopt;
                     return field + " is not set, and every run uses it";
                 }});
        }
        return *this;
    }
    TypeBuilder& loadsScene(std::string name) {
        info_.scenesLoaded.push_back(std::move(name));
        return *this;
    }

  private:
    // The value a class-wide field held when it was first registered in this run: its
    // initialiser, since no World existed before. Later Worlds reset to it even when an
    // older World still lives and has changed the field.
    template <class F>
    static const F& firstValue(F* storage) {
        // The map outlives every World and try_emplace leaves an existing entry alone. If a field
        // starts at 5 and play changes it to 9, the next registration still finds 5 here, and
        // reset gives 5.
        static std::unordered_map<const F*, F> firsts;
        return firsts.try_emplace(storage, *storage).first->second;
    }

    // A pointer to an inherited member has the type of the class that declares it, so &T::onFrame
    // is a Behaviour pointer until T or a class between them declares its own. The comparison is
    // made on types alone, with no instance needed.
    static std::uint32_t hooksOf() {
        std::uint32_t h = 0;
        if (!std::is_same_v<decltype(&T::onFrame), void (Behaviour::*)()>) h |= HookFrame;
        if (!std::is_same_v<decltype(&T::onAfterFrame), void (Behaviour::*)()>) h |= HookAfterFrame;
        if (!std::is_same_v<decltype(&T::onPhysicsStep), void (Behaviour::*)()>) h |= HookPhysicsStep;
        if (!std::is_same_v<decltype(&T::onStarted), void (Behaviour::*)()>) h |= HookStarted;
        using ContactHook = void (Behaviour::*)(const Contact&);
        if (!std::is_same_v<decltype(&T::onTriggerEnter), ContactHook> ||
            !std::is_same_v<decltype(&T::onTriggerStay), ContactHook> ||
            !std::is_same_v<decltype(&T::onTriggerLeave), ContactHook> ||
            !std::is_same_v<decltype(&T::onCollisionEnter), ContactHook>)
            h |= HookContacts;
        // A stay hook sets this bit besides HookContacts: a type with only onTriggerStay gets 16 +
        // 32 = 48.
        if (!std::is_same_v<decltype(&T::onTriggerStay), ContactHook>) h |= HookTriggerStay;
        return h;
    }

    template <class F>
    static FieldInfo describeField(std::string name) {
        using Traits = FieldTraits<F>;
        FieldInfo f;
        f.name = std::move(name);
        f.kind = Traits::kind();
        f.read = [](void* p, const nlohmann::json& j, ReadContext& ctx) {
            Traits::read(*static_cast<F*>(p), j, ctx);
        };
        f.write = [](const void* p, nlohmann::json& out) { Traits::write(*static_cast<const F*>(p), out); };
        f.copy = [](void* dst, const void* src) { *static_cast<F*>(dst) = *static_cast<const F*>(src); };
        if constexpr (Traits::holdsReferences) {
            f.remap = [](void* p, const Remap& r) { Traits::remap(*static_cast<F*>(p), r); };
        }
        // Only traits that offer target() fill these two, so a null target pointer tells
        // required() that the field is not a single reference.
        if constexpr (requires(const F& v) { Traits::target(v); }) {
            f.target = [](const void* p) -> HandleTarget* {
                return Traits::target(*static_cast<const F*>(p));
            };
            f.madeIn = [](const void* p, const HandleTable* t) {
                return Traits::madeIn(*static_cast<const F*>(p), t);
            };
        }
        // Matches by address: the field itself gives an empty suffix, the third element of a list
        // gives "[2]", and a site elsewhere gives nothing, so the caller goes on to the next
        // field.
        f.locate = [](const void* field, const void* site) -> std::optional<std::string> {
            if (field == site) return std::string();
            if constexpr (requires(const F& v) { v.items(); }) {
                const auto& items = static_cast<const F*>(field)->items();
                for (std::size_t i = 0; i < items.size(); ++i)
                    if (static_cast<const void*>(&items[i]) == site) return "[" + std::to_string(i) + "]";
            }
            return std::nullopt;
        };
        return f;
    }

    TypeBuilder& addOp(std::string name, ArgKind arg, std::function<void(Behaviour&, const OpArg&)> call) {
        info_.operations.push_back({std::move(name), arg, std::move(call)});
        return *this;
    }

    TypeInfo& info_;
};

template <class T>
TypeInfo& TypeRegistry::add(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = std::type_index(typeid(T));
    info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    TypeBuilder<T> builder(*info);
    T::describe(builder);
    // The builder's constructor has set the hooks by now. Types with a stay hook get a factory
    // that raises the shared counter before it makes an instance, so instances should come from
    // create, as in World::attach.
    if ((info->hooks & HookTriggerStay) != 0) {
        info->create = [] {
            stayListenersMade.fetch_add(1, std::memory_order_relaxed);
            return std::unique_ptr<Component>(std::make_unique<T>());
        };
    }
    // On a repeated registration insert drops this new record and returns the one already held.
    return insert(std::move(info));
}

}  // namespace croc
