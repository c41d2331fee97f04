#pragma once
// Persistent signed 32-bit integers under string keys. A key never written
// reads 0 and a write is visible to every later read at once. The frame never
// waits for the disk: writes are coalesced and a background writer replaces
// the file atomically (temporary file, flush, rename, flush the folder) within
// a fraction of a second of a change, and always at close. A damaged file never
// costs the last good state: it is kept aside, reported, and the store starts
// from the last good copy.
//
// One thread uses a store (the frame thread; another may take over between
// calls, never during them). Its calls never wait for the writer, but flush.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace croc {

class SettingsStore {
  public:
    // A larger file is damaged; it is never read whole.
    static constexpr std::size_t maxFileBytes = std::size_t{16} << 20;

    // A store that lives in memory only (headless `--fresh`, tests).
    SettingsStore();
    // A store kept in `file`; loads it now. Problems are reported, never thrown.
    explicit SettingsStore(std::filesystem::path file);
    ~SettingsStore();  // writes what is pending and stops the writer
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    std::int32_t get(std::string_view key) const;
    bool has(std::string_view key) const;
    // False (and reported) for a key that is not valid UTF-8: it could not be saved as it is.
    bool set(std::string_view key, std::int32_t value);
    void clear();  // forgets every key (`croc settings reset`)
    std::vector<std::pair<std::string, std::int32_t>> entries() const;  // sorted by key

    // Blocks until every change made so far is on disk; false if writing failed.
    bool flush();
    const std::filesystem::path& file() const;  // empty for an in-memory store

    // Problems found since the last call (damaged file, read-only folder, full
    // disk), each naming the file and what is wrong. Safe to call every frame.
    std::vector<std::string> takeReports();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Where the player's settings live: $XDG_DATA_HOME/croc/settings.json, else
// ~/.local/share/croc/settings.json.
std::filesystem::path defaultSettingsPath();

}  // namespace croc
