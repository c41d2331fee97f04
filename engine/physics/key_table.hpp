#pragma once
// A hash table from 64-bit keys to 32-bit values: the pair table's index.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace croc::physics_detail {

// Open addressing, linear probing; key 0 is never used (a pair key's higher slot is at least 1).
// Rebuilt whole rather than deleted from; it allocates only to grow.
class KeyTable {
  public:
    static constexpr std::uint32_t none = ~0u;

    void clear() {
        std::fill(entries_.begin(), entries_.end(), Entry{});
        count_ = 0;
    }
    std::uint32_t find(std::uint64_t key) const {
        if (entries_.empty()) return none;
        for (std::size_t i = hash(key) & mask();; i = (i + 1) & mask()) {
            const Entry& e = entries_[i];
            if (e.key == key) return e.value;
            if (e.key == 0) return none;
        }
    }
    void insert(std::uint64_t key, std::uint32_t value) {
        if ((count_ + 1) * 2 > entries_.size()) grow();
        for (std::size_t i = hash(key) & mask();; i = (i + 1) & mask()) {
            Entry& e = entries_[i];
            if (e.key == key || e.key == 0) {
                if (e.key == 0) ++count_;
                e = {key, value};
                return;
            }
        }
    }

  private:
    struct Entry {
        std::uint64_t key = 0;
        std::uint32_t value = 0;
    };
    static std::size_t hash(std::uint64_t k) {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdull;
        k ^= k >> 33;
        return static_cast<std::size_t>(k);
    }
    std::size_t mask() const { return entries_.size() - 1; }
    void grow() {
        std::vector<Entry> old = std::move(entries_);
        entries_.assign(std::max<std::size_t>(64, old.size() * 2), Entry{});
        count_ = 0;
        for (const Entry& e : old)
            if (e.key != 0) insert(e.key, e.value);
    }

    std::vector<Entry> entries_;
    std::size_t count_ = 0;
};

}  // namespace croc::physics_detail
