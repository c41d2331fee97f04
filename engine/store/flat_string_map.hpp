#pragma once
// A flat, open-addressed table from string keys to a small record, for lookups on a
// thread whose caches went cold: each entry is one cache line holding its hash, its
// record and its key's bytes (keys up to `inlineKeyBytes`; longer ones live on the heap
// and cost a second line), so finding a short key reads the line it probes and,
// at half load, rarely its neighbour. Entries move on insert and erase: hold none
// across a change to the table.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

namespace croc {

// `Record` is copied as bytes when entries move.
template <typename Record>
class FlatStringMap {
    static_assert(std::is_trivially_copyable_v<Record>);

  public:
    static constexpr std::size_t lineBytes = 64;
    // The hash, the key's length and the record, up to where the key's pointer may start.
    static constexpr std::size_t headerBytes =
        (2 * sizeof(std::uint32_t) + sizeof(Record) + alignof(char*) - 1) / alignof(char*) * alignof(char*);
    static_assert(headerBytes + sizeof(char*) <= lineBytes, "the record leaves no room for a key");
    static constexpr std::size_t inlineKeyBytes = lineBytes - headerBytes;

    struct alignas(lineBytes) Entry {
        std::uint32_t hash = 0;  // 0: an empty slot
        std::uint32_t keyLength = 0;
        Record record{};
        union {
            char inlineKey[inlineKeyBytes];
            char* longKey;  // owned, when keyLength > inlineKeyBytes
        };

        std::string_view key() const {
            return {keyLength <= inlineKeyBytes ? inlineKey : longKey, keyLength};
        }
    };
    static_assert(sizeof(Entry) == lineBytes);

    FlatStringMap() = default;
    ~FlatStringMap() { releaseKeys(); }
    FlatStringMap(const FlatStringMap&) = delete;
    FlatStringMap& operator=(const FlatStringMap&) = delete;

    // A key's hash as the table files it (never 0): compute it once for a find and an insert.
    static std::uint32_t hashOf(std::string_view key) {
        const std::size_t full = std::hash<std::string_view>{}(key);
        const auto folded = static_cast<std::uint32_t>(full ^ (full >> 32));
        return folded == 0 ? 1 : folded;
    }

    Entry* find(std::string_view key, std::uint32_t hash) { return locate(key, hash); }
    Entry* find(std::string_view key) { return locate(key, hashOf(key)); }
    const Entry* find(std::string_view key) const { return locate(key, hashOf(key)); }
    // Adds a key that is not in the table yet.
    Entry& insert(std::string_view key, std::uint32_t hash, const Record& record) {
        if (2 * (count_ + 1) > slots()) grow();
        Entry added;
        added.hash = hash;
        added.keyLength = static_cast<std::uint32_t>(key.size());
        added.record = record;
        char* bytes = added.inlineKey;
        if (key.size() > inlineKeyBytes) bytes = added.longKey = new char[key.size()];
        std::memcpy(bytes, key.data(), key.size());
        ++count_;
        return place(added);
    }
    Entry& insert(std::string_view key, const Record& record) { return insert(key, hashOf(key), record); }
    // Linear probing keeps no tombstones: the entries after the gap that would no
    // longer be found from their home slot move back into it.
    void erase(Entry& entry) {
        release(entry);
        --count_;
        auto gap = static_cast<std::size_t>(&entry - entries_.get());
        for (std::size_t i = (gap + 1) & mask_; entries_[i].hash != 0; i = (i + 1) & mask_) {
            const std::size_t home = entries_[i].hash & mask_;
            if (((i - home) & mask_) >= ((i - gap) & mask_)) {
                entries_[gap] = entries_[i];
                gap = i;
            }
        }
        entries_[gap].hash = 0;
    }

    // Keeps the room it has.
    void clear() {
        for (std::size_t i = 0; count_ != 0 && i <= mask_; ++i) {
            if (entries_[i].hash == 0) continue;
            release(entries_[i]);
            entries_[i].hash = 0;
            --count_;
        }
    }

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    template <typename Visit>
    void forEach(Visit&& visit) const {
        for (std::size_t i = 0; count_ != 0 && i <= mask_; ++i)
            if (entries_[i].hash != 0) visit(entries_[i].key(), entries_[i].record);
    }

  private:
    // The entry holding `key`, or null; the public finds hand it out const as the table is.
    Entry* locate(std::string_view key, std::uint32_t hash) const {
        for (std::size_t i = hash & mask_; count_ != 0; i = (i + 1) & mask_) {
            Entry& entry = entries_[i];
            if (entry.hash == 0) break;
            if (entry.hash == hash && entry.key() == key) return &entry;
        }
        return nullptr;
    }

    std::size_t slots() const { return entries_ ? mask_ + 1 : 0; }

    void grow() {
        const std::size_t oldSlots = slots();
        const std::size_t count = oldSlots == 0 ? 16 : 2 * oldSlots;
        std::unique_ptr<Entry[]> old = std::exchange(entries_, std::make_unique<Entry[]>(count));
        mask_ = count - 1;
        for (std::size_t i = 0; i < oldSlots; ++i)
            if (old[i].hash != 0) place(old[i]);
    }

    // Into the first empty slot from its home, in a table with room; the key moves with it.
    Entry& place(const Entry& entry) {
        std::size_t i = entry.hash & mask_;
        while (entries_[i].hash != 0)
            i = (i + 1) & mask_;
        entries_[i] = entry;
        return entries_[i];
    }

    static void release(Entry& entry) {
        if (entry.keyLength > inlineKeyBytes) delete[] entry.longKey;
    }

    void releaseKeys() {
        for (std::size_t i = 0; count_ != 0 && i <= mask_; ++i)
            if (entries_[i].hash != 0) release(entries_[i]);
    }

    std::unique_ptr<Entry[]> entries_;
    std::size_t mask_ = 0;  // slots - 1, once there are slots
    std::size_t count_ = 0;
};

}  // namespace croc
