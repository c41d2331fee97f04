/*
 * Stores the registered types and finds them by name or by C++ type. The registry owns the
 * TypeInfo records, while both maps hold plain pointers to them. Lookups that find nothing give
 * nullptr or -1 rather than throw, and the two reset functions walk the class-wide fields of all
 * types.
 */
#include "engine/scene/type_registry.hpp"

#include <stdexcept>

namespace croc {

namespace {
const FieldInfo* findField(const std::vector<FieldInfo>& fields, std::string_view wanted) {
    for (const auto& f : fields)
        if (f.name == wanted) return &f;
    return nullptr;
}
}  // namespace

const FieldInfo* TypeInfo::field(std::string_view wanted) const {
    return findField(fields, wanted);
}

const FieldInfo* TypeInfo::classField(std::string_view wanted) const {
    return findField(classFields, wanted);
}

int TypeInfo::operationIndex(std::string_view wanted) const {
    for (std::size_t i = 0; i < operations.size(); ++i)
        if (operations[i].name == wanted) return static_cast<int>(i);
    return -1;
}

// Registering the same type under the same name again changes nothing, so modules
// may be added to a World more than once; a name taken by another type is a fault.
TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
    if (auto it = byName_.find(info->name); it != byName_.end()) {
        if (it->second->type == info->type) return *it->second;
        throw std::logic_error("two types registered as " + info->name);
    }
    // The record stays at its heap address when the unique_ptr moves into types_ and when that
    // vector grows, so the pointers in both maps remain valid.
    TypeInfo& ref = *info;
    byName_[ref.name] = &ref;
    byType_[ref.type] = &ref;
    types_.push_back(std::move(info));
    return ref;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

void TypeRegistry::resetClassReferencesIn(const HandleTable* table) const {
    for (const auto& t : types_)
        for (const auto& f : t->classFields)
            if (f.reset && f.madeIn && f.madeIn(f.address(nullptr), table)) f.reset();
}

void TypeRegistry::resetClassFields() const {
    for (const auto& t : types_)
        for (const auto& f : t->classFields)
            if (f.reset) f.reset();
}

}  // namespace croc
