#pragma once
// A list field of a behaviour. Reading past its end throws IndexOutOfRange,
// which aborts only the operation that did it: scene data decides the
// lengths, so a short list is a data fault, not a crash.

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/core/errors.hpp"

namespace croc {

[[noreturn]] void throwIndex(const void* site, long long index, std::size_t size);

template <class T>
class List {
  public:
    List() = default;
    List(std::initializer_list<T> items) : items_(items) {}
    explicit List(std::vector<T> items) : items_(std::move(items)) {}

    T& operator[](std::size_t i) {
        if (i >= items_.size()) throwIndex(this, static_cast<long long>(i), items_.size());
        return items_[i];
    }
    const T& operator[](std::size_t i) const {
        if (i >= items_.size()) throwIndex(this, static_cast<long long>(i), items_.size());
        return items_[i];
    }
    // Signed indices come from game arithmetic (level - 1); negative ones are faults too.
    T& operator[](int i) { return (*this)[checked(i)]; }
    const T& operator[](int i) const { return (*this)[checked(i)]; }

    std::size_t size() const { return items_.size(); }
    int length() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    void push_back(T item) { items_.push_back(std::move(item)); }
    void clear() { items_.clear(); }
    void resize(std::size_t n) { items_.resize(n); }
    std::vector<T>& items() { return items_; }
    const std::vector<T>& items() const { return items_; }

  private:
    std::size_t checked(int i) const {
        if (i < 0) throwIndex(this, i, items_.size());
        return static_cast<std::size_t>(i);
    }
    std::vector<T> items_;
};

}  // namespace croc
