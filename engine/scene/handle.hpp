#pragma once
// Handles: references between objects that never dangle. Every scene object
// and component owns a slot in its World's HandleTable; a handle holds the
// slot's index and generation, and reads as missing once the slot's target is
// destroyed (the generation moves on) or when it was never set.

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/errors.hpp"

namespace croc {

class HandleTarget;

class HandleTable {
  public:
    struct Slot {
        HandleTarget* target = nullptr;
        std::uint32_t generation = 1;
    };

    std::uint32_t acquire(HandleTarget* target);
    void release(std::uint32_t index);
    HandleTarget* resolve(std::uint32_t index, std::uint32_t generation) const {
        const Slot& s = slots_[index];
        return s.generation == generation ? s.target : nullptr;
    }
    std::uint32_t generation(std::uint32_t index) const { return slots_[index].generation; }

  private:
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

// Base of everything a handle can point at.
class HandleTarget {
  public:
    HandleTarget() = default;
    HandleTarget(const HandleTarget&) = delete;
    HandleTarget& operator=(const HandleTarget&) = delete;

    HandleTable* handleTable() const { return table_; }
    std::uint32_t handleIndex() const { return index_; }

    virtual ~HandleTarget();

  protected:
    void attachHandle(HandleTable& table);

  private:
    HandleTable* table_ = nullptr;
    std::uint32_t index_ = 0;
};

[[noreturn]] void throwMissing(const void* site, const std::string& typeName);

// A type's own name without its namespace, for messages ("mange_quorvin", "Slider").
std::string handleTypeNameOf(const std::type_info& type);
template <class T>
std::string handleTypeName() {
    return handleTypeNameOf(typeid(T));
}

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}             // NOLINT: a null handle reads naturally as `= nullptr`
    Handle(T* target) { reset(target); }  // NOLINT: handles are made from live targets implicitly
    template <class U>
    requires std::is_base_of_v<T, U> Handle(const Handle<U>& other) {  // NOLINT: upcast
        reset(other.get());
    }

    void reset(T* target = nullptr) {
        if (target == nullptr || target->handleTable() == nullptr) {
            table_ = nullptr;
            return;
        }
        table_ = target->handleTable();
        index_ = target->handleIndex();
        generation_ = table_->generation(index_);
    }

    // The target, or nullptr when missing.
    T* get() const {
        if (table_ == nullptr) return nullptr;
        return static_cast<T*>(table_->resolve(index_, generation_));
    }
    bool valid() const { return get() != nullptr; }
    // The World's table this handle was made in, or nullptr for a handle never set.
    const HandleTable* table() const { return table_; }
    explicit operator bool() const { return valid(); }

    // Using a missing handle throws MissingReference, caught at the dispatch.
    T& operator*() const { return deref(); }
    T* operator->() const { return &deref(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

  private:
    T& deref() const {
        T* t = get();
        if (t == nullptr) throwMissing(this, handleTypeName<T>());
        return *t;
    }

    HandleTable* table_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace croc
