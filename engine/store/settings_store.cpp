// Settings store.
//
// Memory is the truth and the disk follows it. The map belongs to the thread that
// calls the store; no lock stands between it and the writer. `set` updates the map,
// counts the change and notes it in a journal (one entry per key changed since the
// writer last looked, its key's bytes in a buffer that keeps its capacity, so a set
// allocates nothing once the journals have grown); it never wakes the writer, so no
// set costs a syscall. There are two journals: the caller fills the one of the current
// round, flagging it for the few instructions it takes, and the writer, every
// `pollInterval`, moves the round on and takes the other one once the caller is out of
// it (the caller never waits; the writer may, for those instructions). The writer
// applies the journal to its own copy of the values and saves that copy holding an
// advisory lock on `<file>.lock` (waiting a few seconds at most for another process
// to let go of it),
//   1. reads `<file>` again and merges: the keys this process changed since its
//      last save (or everything, after a clear) over what the file holds now, so
//      another process's save in between is not undone;
//   2. writes `<file>.tmp-<pid>-<n>` in the same folder, fsyncs it and renames
//      it over `<file>`;
//   3. writes the same bytes again and renames them over `<file>.bak`, an
//      independent copy (not a hard link, so an editor that rewrites the main
//      file in place cannot damage both names at once);
//   4. fsyncs the folder;
// then hands the caller the other process's keys that differ from its copy; the
// caller takes them in at its next call, but for keys it changed after the save's
// snapshot. Files are only ever replaced by rename, so each name always
// holds a whole file, old or new. A failed save is reported once (until a save
// succeeds or fails differently), the values stay in memory, and saving is
// retried on the next change or flush. `flush` waits for a save that covers
// every change made before it.
//
// Loading: a missing file is a first run. A name that is not a regular file (a
// folder, a device, a FIFO) is never read past its type nor written: the store
// runs in memory. A file that cannot be read, is larger than `maxFileBytes`, or
// is not a flat JSON object of 32-bit integers is kept aside as
// `<file>.damaged` (a hard link, or a copy), older damaged copies moving to
// `.damaged.1` ... with the oldest dropped, and left in place until the writer
// replaces it, so a crash in between still finds something to recover from. The
// store starts from `<file>.bak` (empty if there is none or it is damaged too)
// and saves that state straight away. When the damaged file cannot be kept
// aside, nothing is ever saved over it. A good file whose backup is missing or
// different also gets saved, which refreshes the backup.

#include "engine/store/settings_store.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/store/flat_string_map.hpp"

namespace croc {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, std::int32_t, std::less<>>;

// How often the writer looks for changes (it gathers them meanwhile), and how long
// it waits after a failed save before trying again (a flush never waits).
constexpr auto pollInterval = std::chrono::milliseconds(50);
constexpr auto retryDelay = std::chrono::seconds(1);
// How long a save waits for another process's save to finish.
constexpr auto lockPatience = std::chrono::seconds(5);
// Damaged files kept: `.damaged` and `.damaged.1` ... `.damaged.<n-1>`.
constexpr int keptDamagedFiles = 5;
// How much of a value or a parser's message a report quotes.
constexpr std::size_t quoteBytes = 40;

std::string errorText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

fs::path withSuffix(fs::path path, std::string_view suffix) {
    path += std::string(suffix);
    return path;
}

// ---- text -----------------------------------------------------------------

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0.
std::size_t utf8SequenceLength(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;  // no surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (s.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
    }
    return length;
}

bool validUtf8(std::string_view s) {
    // Keys are mostly ASCII: eight bytes at a time while no byte has its top bit set.
    constexpr std::uint64_t topBits = 0x8080808080808080u;
    for (std::uint64_t word = 0; s.size() >= sizeof word; s.remove_prefix(sizeof word)) {
        std::memcpy(&word, s.data(), sizeof word);
        if ((word & topBits) != 0) break;
    }
    while (!s.empty()) {
        const std::size_t n = utf8SequenceLength(s);
        if (n == 0) return false;
        s.remove_prefix(n);
    }
    return true;
}

// At most `limit` bytes of `s` as a JSON string: control characters escaped,
// bytes that are not UTF-8 shown as U+FFFD, "..." where it was cut.
std::string jsonQuoted(std::string_view s, std::size_t limit = quoteBytes) {
    std::string text;
    std::size_t i = 0;
    while (i < s.size() && i < limit) {
        const std::size_t n = utf8SequenceLength(s.substr(i));
        text.append(n == 0 ? std::string_view("\xef\xbf\xbd") : s.substr(i, n));
        i += n == 0 ? 1 : n;
    }
    std::string shown = nlohmann::json(text).dump();
    if (i < s.size()) shown += "...";
    return shown;
}

// ---- reading and checking -------------------------------------------------

struct FileRead {
    // Foreign: the name is not a regular file; it is never read past its type.
    enum class Status { Ok, Missing, Failed, Foreign };
    Status status = Status::Missing;
    std::string bytes;
    std::string error;  // when Failed or Foreign
    dev_t device = 0;   // when Ok or Failed after the open
    ino_t inode = 0;
};

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

FileRead foreign(mode_t mode) {
    return {FileRead::Status::Foreign, {}, fmt::format("it is {}, not a regular file", kindOf(mode))};
}

std::string tooLarge(std::uint64_t size) {
    return fmt::format("it is larger than the {} MB a settings file may hold ({} bytes)",
                       SettingsStore::maxFileBytes >> 20, size);
}

// Reads a regular file of at most `maxFileBytes`. Anything else is looked at
// first and again once open (non-blocking, so a FIFO cannot stall the game).
FileRead readFile(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) return {};
        return {FileRead::Status::Failed, {}, "it cannot be examined: " + errorText(err)};
    }
    if (!S_ISREG(info.st_mode)) return foreign(info.st_mode);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) return {};
        return {FileRead::Status::Failed, {}, "it cannot be opened: " + errorText(err)};
    }
    FileRead result{FileRead::Status::Ok, {}, {}};
    if (::fstat(fd, &info) != 0) {
        result = {FileRead::Status::Failed, {}, "it cannot be examined: " + errorText(errno)};
    } else if (!S_ISREG(info.st_mode)) {
        result = foreign(info.st_mode);
    } else if (static_cast<std::uint64_t>(info.st_size) > SettingsStore::maxFileBytes) {
        result = {FileRead::Status::Failed, {}, tooLarge(static_cast<std::uint64_t>(info.st_size))};
    }
    result.device = info.st_dev;
    result.inode = info.st_ino;
    char buffer[4096];
    while (result.status == FileRead::Status::Ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.status = FileRead::Status::Failed;
            result.error = "it cannot be read: " + errorText(errno);
        } else if (n == 0) {
            break;
        } else if (result.bytes.size() + static_cast<std::size_t>(n) > SettingsStore::maxFileBytes) {
            result.status = FileRead::Status::Failed;  // it grew while being read
            result.error = tooLarge(result.bytes.size() + static_cast<std::size_t>(n));
        } else {
            result.bytes.append(buffer, static_cast<std::size_t>(n));
        }
    }
    if (result.status != FileRead::Status::Ok) result.bytes.clear();
    ::close(fd);
    return result;
}

struct Parsed {
    std::optional<Values> values;
    std::string error;  // what is wrong, when there are no values
};

// A parser message without its tag and with the token it quotes cut short:
// "[json.exception.parse_error.101] parse error at line 3, column 7: ...; last read: '...'".
std::string parserMessage(std::string_view what) {
    if (const auto end = what.find("] "); what.starts_with("[json.exception.") && end != what.npos) {
        what.remove_prefix(end + 2);
    }
    constexpr std::string_view lastRead = "; last read: ";
    std::string message;
    if (const auto at = what.find(lastRead); at != what.npos) {
        message = std::string(what.substr(0, std::min<std::size_t>(at, 4 * quoteBytes)));
        std::string_view token = what.substr(at + lastRead.size());
        if (token.size() >= 2 && token.front() == '\'' && token.back() == '\'') {
            token = token.substr(1, token.size() - 2);
        }
        message += fmt::format("{}{}", lastRead, jsonQuoted(token));
    } else {
        message = jsonQuoted(what, 4 * quoteBytes);
        message = message.substr(1, message.size() - (message.ends_with("...") ? 5 : 2));
    }
    return message;
}

// Reads a flat object of integers as it streams by: it stops at the first value
// that is not one, so no structure is built or walked however deep the file nests.
class SettingsReader {
  public:
    using json = nlohmann::json;

    bool null() { return wrong("null", "null"); }
    bool boolean(bool v) { return wrong("boolean", v ? "true" : "false"); }
    bool number_integer(json::number_integer_t v) {
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
            return outOfRange(std::to_string(v));
        }
        return store(static_cast<std::int32_t>(v), std::to_string(v));
    }
    bool number_unsigned(json::number_unsigned_t v) {
        if (v > static_cast<json::number_unsigned_t>(std::numeric_limits<std::int32_t>::max())) {
            return outOfRange(std::to_string(v));
        }
        return store(static_cast<std::int32_t>(v), std::to_string(v));
    }
    bool number_float(json::number_float_t, const std::string& text) {
        // A whole number too long for 64 bits arrives here too.
        if (depth_ == 1 && text.find_first_of(".eE") == text.npos) return outOfRange(text);
        return wrong("number", text);
    }
    bool string(std::string& v) { return wrong("string", jsonQuoted(v)); }
    bool binary(json::binary_t&) { return wrong("binary", "binary"); }
    bool start_object(std::size_t) {
        if (depth_ == 0) {
            depth_ = 1;
            return true;
        }
        return wrong("object", "an object");
    }
    bool key(std::string& k) {
        if (!validUtf8(k)) return fail(fmt::format("the key {} is not valid UTF-8", jsonQuoted(k)));
        key_ = std::move(k);
        return true;
    }
    bool end_object() {
        depth_ = 0;
        return true;
    }
    bool start_array(std::size_t) { return wrong("array", depth_ == 0 ? "" : "an array"); }
    bool end_array() { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        return fail(parserMessage(e.what()));
    }

    Values values;
    std::string error;

  private:
    bool fail(std::string text) {
        error = std::move(text);
        return false;
    }
    bool wrong(const char* type, const std::string& shown) {
        if (depth_ == 0) {
            return fail(fmt::format("expected a JSON object of integers, found {}{}{}", type,
                                    shown.empty() ? "" : " ", shown));
        }
        return fail(fmt::format("the value of {} is not an integer: {}", jsonQuoted(key_), shown));
    }
    bool outOfRange(const std::string& shown) {
        if (depth_ == 0) return wrong("number", shown);
        return fail(fmt::format("the value of {}, {}, is outside the 32-bit integer range", jsonQuoted(key_),
                                shown.substr(0, quoteBytes)));
    }
    bool store(std::int32_t v, const std::string& shown) {
        if (depth_ == 0) return wrong("number", shown);
        values.insert_or_assign(std::move(key_), v);  // a repeated key: the last one counts
        return true;
    }

    int depth_ = 0;
    std::string key_;
};

Parsed parseSettings(const std::string& bytes) {
    if (bytes.empty()) return {std::nullopt, "the file is empty"};
    SettingsReader reader;
    if (!nlohmann::json::sax_parse(bytes, &reader)) {
        return {std::nullopt, reader.error.empty() ? std::string("it is not JSON") : std::move(reader.error)};
    }
    return {std::move(reader.values), {}};
}

// One key per line, sorted, e.g. {"LevelNumber": 2, "SoundOnOff": 0} spread over four lines.
std::string formatSettings(const Values& values) {
    std::string text = "{";
    const char* separator = "\n  ";
    for (const auto& [key, value] : values) {
        text += separator;
        text += nlohmann::json(key).dump();  // keys are valid UTF-8: set() and the reader refuse others
        text += ": ";
        text += std::to_string(value);
        separator = ",\n  ";
    }
    text += values.empty() ? "}\n" : "\n}\n";
    return text;
}

// ---- writing --------------------------------------------------------------
// Each returns an empty string on success, else what failed.

std::string writeWholeFile(const fs::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fmt::format("cannot create {}: {}", path.string(), errorText(errno));
    std::string error;
    std::size_t done = 0;
    while (done < bytes.size() && error.empty()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = fmt::format("cannot write {}: {}", path.string(), errorText(n < 0 ? errno : ENOSPC));
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    if (error.empty() && ::fsync(fd) != 0) {
        error = fmt::format("cannot flush {} to disk: {}", path.string(), errorText(errno));
    }
    if (::close(fd) != 0 && error.empty()) {
        error = fmt::format("cannot close {}: {}", path.string(), errorText(errno));
    }
    return error;
}

// Writes `bytes` to `temp`, flushes it and renames it over `target`.
std::string replaceFile(const fs::path& target, const fs::path& temp, std::string_view bytes) {
    std::string error = writeWholeFile(temp, bytes);
    if (error.empty() && ::rename(temp.c_str(), target.c_str()) != 0) {
        error = fmt::format("cannot rename {} over {}: {}", temp.string(), target.string(), errorText(errno));
    }
    if (!error.empty()) ::unlink(temp.c_str());
    return error;
}

std::string syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return fmt::format("cannot open the folder {}: {}", folder.string(), errorText(errno));
    const int rc = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    // Some file systems cannot flush a folder (EINVAL); their renames are as durable as they get.
    if (rc != 0 && err != EINVAL) {
        return fmt::format("cannot flush the folder {} to disk: {}", folder.string(), errorText(err));
    }
    return {};
}

fs::path damagedName(const fs::path& path, int age) {
    return withSuffix(path, age == 0 ? std::string(".damaged") : fmt::format(".damaged.{}", age));
}

// Keeps what `read` found at `path` as `<path>.damaged`, the older copies moving
// up one number and the oldest going: a hard link where the file system allows
// it, else a copy of the bytes. Nothing moves if a name of the chain is taken by
// something other than a regular file, and a file kept already is not kept twice.
std::string keepDamaged(const fs::path& path, const FileRead& read) {
    const fs::path newest = damagedName(path, 0);
    std::vector<bool> present(keptDamagedFiles, false);
    for (int age = 0; age < keptDamagedFiles; ++age) {
        struct stat info {};
        if (::lstat(damagedName(path, age).c_str(), &info) != 0) continue;
        if (!S_ISREG(info.st_mode)) {
            return fmt::format("{} is in the way: it is {}", damagedName(path, age).string(),
                               kindOf(info.st_mode));
        }
        present[static_cast<std::size_t>(age)] = true;
        if (age == 0 && info.st_dev == read.device && info.st_ino == read.inode) return {};
    }
    if (present[0] && read.status == FileRead::Status::Ok) {
        const FileRead kept = readFile(newest);
        if (kept.status == FileRead::Status::Ok && kept.bytes == read.bytes) return {};
    }
    for (int age = keptDamagedFiles - 1; age > 0; --age) {
        if (!present[static_cast<std::size_t>(age - 1)]) continue;
        if (::rename(damagedName(path, age - 1).c_str(), damagedName(path, age).c_str()) != 0) {
            return fmt::format("cannot rename {}: {}", damagedName(path, age - 1).string(), errorText(errno));
        }
    }
    if (::link(path.c_str(), newest.c_str()) == 0) return {};
    const int err = errno;
    if (read.status != FileRead::Status::Ok) {
        return fmt::format("cannot link it to {}: {}", newest.string(), errorText(err));
    }
    return replaceFile(newest, withSuffix(newest, ".tmp"), read.bytes);
}

// An exclusive advisory lock on a file of its own (the settings file itself is
// replaced by rename, so a lock on it would not outlive a save). Released when
// it goes out of scope, and by the system when the process dies.
class FileLock {
  public:
    // Waits at most `patience` for another holder; `error` says why it failed.
    FileLock(const fs::path& path, std::chrono::milliseconds patience) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
        if (fd_ < 0) {
            error_ = fmt::format("cannot open the lock file {}: {}", path.string(), errorText(errno));
            return;
        }
        struct stat info {};
        if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
            error_ = fmt::format("the lock file {} is {}", path.string(), kindOf(info.st_mode));
            release();
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            if ((err != EWOULDBLOCK && err != EINTR) || std::chrono::steady_clock::now() >= deadline) {
                error_ = err == EWOULDBLOCK
                             ? fmt::format("another process has held {} for over {} s", path.string(),
                                           std::chrono::duration_cast<std::chrono::seconds>(patience).count())
                             : fmt::format("cannot lock {}: {}", path.string(), errorText(err));
                release();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~FileLock() { release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    const std::string& error() const { return error_; }

  private:
    void release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    int fd_ = -1;
    std::string error_;
};

std::atomic<unsigned> storeCount{0};

}  // namespace

struct SettingsStore::Impl {
    // The caller's hot fields, the fields the writer writes and the journals each have
    // lines of their own, so a set moves no line the writer was just using but the ones
    // they must share.
    static constexpr std::size_t cacheLine = 64;

    // A value and the change that last set it (0: read from the file).
    struct Slot {
        std::int32_t value = 0;
        std::uint32_t journalIndex = 0;
        std::uint64_t changedAt = 0;
        std::uint64_t journalStamp = 0;  // the stamp of the journal that holds its entry
    };
    // A change for the writer: a key's new value, or a clear of every key.
    struct Change {
        std::uint32_t keyStart = 0;  // in its journal's `keys`
        std::uint32_t keyLength = 0;
        std::int32_t value = 0;
        bool clears = false;
    };
    // Changes with their keys' bytes side by side. Both buffers keep their capacity when
    // cleared, and the caller and the writer take turns with two journals, so noting a
    // change allocates nothing once the journals have grown to the busiest round. Only the
    // caller writes a journal (it empties one as it starts a round with it); the writer
    // only reads them, so the lines the caller writes next are still in its cache.
    struct alignas(cacheLine) Journal {
        std::vector<Change> changes;
        std::string keys;
        std::uint64_t upTo = 0;   // the count of changes at the last one noted here
        std::uint64_t round = 0;  // the round it was filled in
        void add(std::string_view key, std::int32_t value) {
            changes.push_back({static_cast<std::uint32_t>(keys.size()),
                               static_cast<std::uint32_t>(key.size()), value, false});
            keys.append(key);
        }
        std::string_view keyOf(const Change& c) const {
            return std::string_view(keys).substr(c.keyStart, c.keyLength);
        }
        void clear() {
            changes.clear();
            keys.clear();
        }
    };
    // Flat: a lookup of a key as long as the game's touches one cache line, which is what
    // a get or set costs on a frame thread whose caches went cold.
    using Slots = FlatStringMap<Slot>;

    // A value another process saved, for the caller to take in unless the key (or every
    // key, by a clear) changed here after the snapshot of the save that found it.
    struct Adopted {
        std::string key;
        std::optional<std::int32_t> value;  // none: the key is gone
        std::uint64_t covers = 0;           // the changes that save's snapshot held
    };
    using Adoptions = std::vector<Adopted>;

    // What a save found and wrote.
    struct Saved {
        std::string error;
        Values merged;
    };

    ~Impl() { delete adoptions.load(); }

    fs::path file;
    fs::path folder;
    fs::path backup;
    fs::path temp;
    fs::path lockFile;

    // The caller's own: only the thread calling the store touches these.
    alignas(cacheLine) Slots values;
    std::uint64_t changes = 0;     // changes made so far (file-backed stores)
    std::uint64_t clearedAt = 0;   // the change that last cleared every key
    std::uint64_t stamp = 1;       // names the journal being filled: anew each round and at a clear
    std::uint64_t stampRound = 0;  // the round `stamp` was given in
    bool fileBacked = false;

    // Between the caller and the writer, without a lock. The caller notes changes in
    // `journals[round % 2]`, saying which one in `filling` while it does (a few
    // instructions); the writer moves `round` on, waits until the caller is out of the
    // journal it leaves behind, and takes that one. The caller never waits for the writer.
    std::array<Journal, 2> journals;
    // Written by the writer, a few times a second at most; read by every call.
    alignas(cacheLine) std::atomic<std::uint64_t> round{0};
    std::atomic<Adoptions*> adoptions{nullptr};  // from the writer, taken by the caller
    // Written by the caller at every change; read by the writer when it polls.
    alignas(cacheLine) std::atomic<int> filling{-1};
    std::atomic<std::uint64_t> published{0};  // `changes`, once their journal entries are in

    // The writer's progress, under `mutex`, which the caller takes only in flush and at close.
    alignas(cacheLine) std::mutex mutex;
    std::uint64_t written = 0;    // changes known to be on disk
    std::uint64_t attempted = 0;  // changes covered by the last finished save attempt
    std::uint64_t attempts = 0;   // finished save attempts
    bool flushWanted = false;
    bool stop = false;
    bool failing = false;
    std::string lastError;             // of the last save, reported once
    std::string refusal;               // why nothing may be written, when set at load
    std::condition_variable wake;      // to the writer
    std::condition_variable finished;  // to flush()
    std::thread writer;
    // The damaged file that load() kept aside: a save may replace it.
    std::optional<std::pair<dev_t, ino_t>> keptDamaged;

    std::mutex reportMutex;
    std::vector<std::string> reports;
    std::atomic<bool> hasReports{false};

    // Writer thread only: the values as of the journals it took, what changed since the
    // last good save, whether every key was cleared since then, and the changes taken.
    Values mirror;
    Values unsaved;
    bool unsavedClear = false;
    std::uint64_t covered = 0;

    void report(std::string text) {
        const std::lock_guard lock(reportMutex);
        reports.push_back(std::move(text));
        hasReports.store(true, std::memory_order_release);
    }

    // The caller's side.
    Journal& enterJournal();
    void leaveJournal(Journal& journal);
    void changed();
    void note(Slots::Entry& slot);
    void noteClear();
    void catchUp() {
        if (adoptions.load(std::memory_order_relaxed) != nullptr) takeAdoptions();
    }
    void takeAdoptions();

    // The writer's side.
    void takeJournal();
    void removeStaleTemporaries() const;
    void load();
    void recover(const FileRead& main, std::string problem);
    void run();
    Saved save(const Values& snapshot, const Values& touched, bool cleared);
    void adopt(Values merged, std::uint64_t covers);
};

// Caller: the journal of the current round, which the writer leaves alone until
// leaveJournal. A round that moves on meanwhile is simply read again. `filling` and
// `round` are sequentially consistent: either the writer sees the flag or the caller
// sees the round move on, never neither.
SettingsStore::Impl::Journal& SettingsStore::Impl::enterJournal() {
    for (;;) {
        const std::uint64_t current = round.load();
        filling.store(static_cast<int>(current & 1));
        if (round.load() != current) continue;  // the writer took that journal meanwhile
        Journal& journal = journals[current & 1];
        if (current != stampRound) {
            stampRound = current;
            ++stamp;  // keys noted in earlier rounds are noted anew
            // The writer took what it held two rounds ago, before moving the round on.
            journal.clear();
            journal.round = current;
        }
        return journal;
    }
}

void SettingsStore::Impl::leaveJournal(Journal& journal) {
    journal.upTo = changes;
    filling.store(-1, std::memory_order_release);
    published.store(changes, std::memory_order_release);
}

// Caller: a change with nothing to note (the state loaded wants saving as it is).
void SettingsStore::Impl::changed() {
    if (!fileBacked) return;
    ++changes;
    leaveJournal(enterJournal());
}

// Caller: a key's new value, counted already. A key noted this round is updated in place.
void SettingsStore::Impl::note(Slots::Entry& slot) {
    Journal& journal = enterJournal();
    Slot& s = slot.record;
    if (s.journalStamp == stamp) {
        journal.changes[s.journalIndex].value = s.value;
    } else {
        s.journalStamp = stamp;
        s.journalIndex = static_cast<std::uint32_t>(journal.changes.size());
        journal.add(slot.key(), s.value);
    }
    leaveJournal(journal);
}

// Caller: every key cleared, counted already. What this round noted before no longer matters.
void SettingsStore::Impl::noteClear() {
    Journal& journal = enterJournal();
    journal.clear();
    journal.changes.push_back({0, 0, 0, true});
    ++stamp;
    leaveJournal(journal);
}

// Caller: what the writer merged in from another process's saves.
void SettingsStore::Impl::takeAdoptions() {
    const std::unique_ptr<Adoptions> taken(adoptions.exchange(nullptr, std::memory_order_acquire));
    if (!taken) return;
    for (Adopted& a : *taken) {
        if (clearedAt > a.covers) continue;
        Slots::Entry* const slot = values.find(a.key);
        if (slot != nullptr && slot->record.changedAt > a.covers) continue;
        if (!a.value) {
            if (slot != nullptr) values.erase(*slot);
        } else if (slot == nullptr) {
            values.insert(a.key, Slot{*a.value});
        } else {
            slot->record.value = *a.value;
        }
    }
}

// Writer thread: takes the journal the caller filled last and applies it to its copy of the values.
void SettingsStore::Impl::takeJournal() {
    const std::uint64_t taken = round.fetch_add(1);
    const int index = static_cast<int>(taken & 1);
    while (filling.load() == index)
        std::this_thread::yield();  // the caller is a few instructions from done
    const Journal& journal = journals[index];
    if (journal.round != taken) return;  // the caller changed nothing that round: taken already
    const auto assign = [](Values& into, std::string_view key, std::int32_t value) {
        if (const auto it = into.find(key); it != into.end()) {
            it->second = value;
        } else {
            into.emplace(std::string(key), value);
        }
    };
    for (const Change& c : journal.changes) {
        if (c.clears) {
            mirror.clear();
            unsaved.clear();
            unsavedClear = true;
            continue;
        }
        assign(mirror, journal.keyOf(c), c.value);
        assign(unsaved, journal.keyOf(c), c.value);
    }
    covered = std::max(covered, journal.upTo);
}

void SettingsStore::Impl::removeStaleTemporaries() const {
    // Left by a process that died mid-save; a live process's files are left alone.
    const std::string prefix = file.filename().string() + ".tmp-";
    std::vector<fs::path> stale;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            stale.push_back(it->path());
        }
    }
    for (const auto& path : stale) {
        fs::remove(path, ec);
    }
}

void SettingsStore::Impl::load() {
    removeStaleTemporaries();
    const FileRead main = readFile(file);
    if (main.status == FileRead::Status::Missing) return;  // first run
    if (main.status == FileRead::Status::Foreign) {
        refusal = fmt::format("{} is not a regular file", file.string());
        report(
            fmt::format("settings file {} cannot be used: {}; it is left alone and the settings live in "
                        "memory only, starting empty",
                        file.string(), main.error));
        return;
    }
    std::string problem = main.error;
    if (main.status == FileRead::Status::Ok) {
        Parsed parsed = parseSettings(main.bytes);
        if (parsed.values) {
            for (auto& [key, value] : *parsed.values)
                values.insert(key, Slot{value});
            const FileRead copy = readFile(backup);
            if (copy.status == FileRead::Status::Foreign) {
                refusal = fmt::format("{} is not a regular file", backup.string());
                report(
                    fmt::format("settings file {}: its last good copy {} cannot be used: {}; it is left "
                                "alone and nothing is saved",
                                file.string(), backup.string(), copy.error));
            } else if (copy.status != FileRead::Status::Ok || copy.bytes != main.bytes) {
                changed();
            }
            return;
        }
        problem = std::move(parsed.error);
    }
    recover(main, std::move(problem));
}

// The main file is damaged: keep it aside and start from the last good copy.
void SettingsStore::Impl::recover(const FileRead& main, std::string problem) {
    const FileLock lock(lockFile, lockPatience);  // a failed lock only risks a race with another recovery
    std::string message = fmt::format("settings file {} is damaged: {}", file.string(), problem);
    const std::string asideError = keepDamaged(file, main);
    if (asideError.empty()) {
        message += fmt::format("; kept it as {}", damagedName(file, 0).string());
        keptDamaged = {main.device, main.inode};
    } else {
        message += fmt::format("; could not keep it aside ({})", asideError);
        refusal = fmt::format("{} is damaged and could not be kept aside", file.string());
    }

    const FileRead copy = readFile(backup);
    Parsed good =
        copy.status == FileRead::Status::Ok ? parseSettings(copy.bytes) : Parsed{std::nullopt, copy.error};
    if (good.values) {
        for (auto& [key, value] : *good.values)
            values.insert(key, Slot{value});
        message += fmt::format("; started from the last good copy {}", backup.string());
    } else if (copy.status == FileRead::Status::Missing) {
        message +=
            fmt::format("; there is no last good copy ({}), so the store starts empty", backup.string());
    } else if (copy.status == FileRead::Status::Foreign) {
        message += fmt::format("; the last good copy {} cannot be used: {}; the store starts empty",
                               backup.string(), copy.error);
        refusal = fmt::format("{} is not a regular file", backup.string());
    } else {
        const std::string backupAsideError = keepDamaged(backup, copy);
        message += fmt::format("; the last good copy {} is damaged too: {}", backup.string(), good.error);
        message += backupAsideError.empty() ? fmt::format("; kept it as {}", damagedName(backup, 0).string())
                                            : fmt::format("; could not keep it aside ({})", backupAsideError);
        message += "; the store starts empty";
    }
    if (!refusal.empty()) message += "; nothing is saved: the settings live in memory only";
    report(std::move(message));
    // Replace the damaged file with the recovered state, unless that would lose its only copy.
    if (refusal.empty()) changed();
}

SettingsStore::Impl::Saved SettingsStore::Impl::save(const Values& snapshot, const Values& touched,
                                                     bool cleared) {
    if (!refusal.empty()) return {refusal + ", so nothing is saved over it", {}};
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return {fmt::format("cannot create the folder {}: {}", folder.string(), ec.message()), {}};
    const FileLock lock(lockFile, lockPatience);
    if (!lock.error().empty()) return {lock.error(), {}};

    // What another process saved since this one last looked is kept, but for the keys changed here.
    Saved saved;
    const FileRead disk = cleared ? FileRead{} : readFile(file);
    std::optional<Values> there;
    if (disk.status == FileRead::Status::Ok) there = parseSettings(disk.bytes).values;
    if (there) {
        saved.merged = std::move(*there);
        for (const auto& [key, value] : touched)
            saved.merged.insert_or_assign(key, value);
    } else {
        saved.merged = snapshot;
    }
    if (disk.status == FileRead::Status::Foreign) {
        return {
            fmt::format("{} has become something else than a regular file ({})", file.string(), disk.error),
            {}};
    }
    const bool damaged =
        disk.status == FileRead::Status::Failed || (disk.status == FileRead::Status::Ok && !there);
    if (damaged && keptDamaged != std::pair{disk.device, disk.inode}) {
        if (std::string error = keepDamaged(file, disk); !error.empty()) {
            return {fmt::format("{} was damaged since it was read and could not be kept aside ({})",
                                file.string(), error),
                    {}};
        }
        report(fmt::format("settings file {} was damaged since it was read; kept it as {}", file.string(),
                           damagedName(file, 0).string()));
    }

    const std::string text = formatSettings(saved.merged);
    saved.error = replaceFile(file, temp, text);
    if (saved.error.empty()) saved.error = replaceFile(backup, temp, text);
    if (saved.error.empty()) saved.error = syncFolder(folder);
    return saved;
}

// Writer thread: hands the caller what a save merged in from the file, for keys that
// differ from the writer's copy; the caller skips keys changed after `covers`.
void SettingsStore::Impl::adopt(Values merged, std::uint64_t covers) {
    auto differences = std::make_unique<Adoptions>();
    for (const auto& [key, value] : mirror)
        if (!merged.contains(key)) differences->push_back({key, std::nullopt, covers});
    for (const auto& [key, value] : merged)
        if (const auto it = mirror.find(key); it == mirror.end() || it->second != value)
            differences->push_back({key, value, covers});
    mirror = std::move(merged);
    if (differences->empty()) return;
    // What the caller has not taken yet goes first: later saves win.
    if (std::unique_ptr<Adoptions> pending(adoptions.exchange(nullptr, std::memory_order_acq_rel)); pending) {
        pending->insert(pending->end(), std::make_move_iterator(differences->begin()),
                        std::make_move_iterator(differences->end()));
        differences = std::move(pending);
    }
    adoptions.store(differences.release(), std::memory_order_release);
}

void SettingsStore::Impl::run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait_for(lock, failing ? retryDelay : pollInterval, [this] { return stop || flushWanted; });
        const bool stopping = stop;
        const bool flushing = flushWanted;
        flushWanted = false;
        if (published.load(std::memory_order_acquire) != written) {
            lock.unlock();
            takeJournal();
            const std::uint64_t covers = covered;
            Saved saved = save(mirror, unsaved, unsavedClear);
            if (saved.error.empty()) {
                unsaved.clear();
                unsavedClear = false;
                adopt(std::move(saved.merged), covers);
            }
            lock.lock();
            attempted = covers;
            failing = !saved.error.empty();
            if (failing) {
                if (saved.error != lastError) {
                    report(
                        fmt::format("settings file {} could not be saved: {}; the values are kept in "
                                    "memory and saving is retried on the next change",
                                    file.string(), saved.error));
                }
            } else {
                written = covers;
            }
            lastError = std::move(saved.error);
        } else if (!flushing && !stopping) {
            continue;  // nothing new: look again later
        } else {
            attempted = written;
        }
        ++attempts;
        finished.notify_all();
        if (stopping) return;
    }
}

SettingsStore::SettingsStore() : impl_(std::make_unique<Impl>()) {}

SettingsStore::SettingsStore(std::filesystem::path file) : impl_(std::make_unique<Impl>()) {
    if (file.empty()) return;
    Impl& impl = *impl_;
    impl.file = std::move(file);
    impl.folder = folderOf(impl.file);
    impl.backup = withSuffix(impl.file, ".bak");
    impl.lockFile = withSuffix(impl.file, ".lock");
    impl.fileBacked = true;
    impl.temp = withSuffix(impl.file, fmt::format(".tmp-{}-{}", ::getpid(), storeCount.fetch_add(1)));
    impl.load();
    impl.values.forEach(
        [&](std::string_view key, const Impl::Slot& slot) { impl.mirror.emplace(key, slot.value); });
    impl.writer = std::thread([&impl] { impl.run(); });
}

SettingsStore::~SettingsStore() {
    Impl& impl = *impl_;
    if (impl.writer.joinable()) {
        {
            const std::lock_guard lock(impl.mutex);
            impl.stop = true;
        }
        impl.wake.notify_one();
        impl.writer.join();
    }
    // Nobody is left to take these (a save failing at quit): don't lose them silently.
    for (const auto& text : impl.reports) {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

std::int32_t SettingsStore::get(std::string_view key) const {
    impl_->catchUp();
    const Impl::Slots::Entry* const slot = impl_->values.find(key);
    return slot == nullptr ? 0 : slot->record.value;
}

bool SettingsStore::has(std::string_view key) const {
    impl_->catchUp();
    return impl_->values.find(key) != nullptr;
}

bool SettingsStore::set(std::string_view key, std::int32_t value) {
    if (!validUtf8(key)) {
        impl_->report(fmt::format("settings key {} refused: it is not valid UTF-8", jsonQuoted(key)));
        return false;
    }
    Impl& impl = *impl_;
    impl.catchUp();
    const std::uint32_t hash = Impl::Slots::hashOf(key);
    Impl::Slots::Entry* slot = impl.values.find(key, hash);
    if (slot != nullptr && slot->record.value == value) return true;
    if (slot == nullptr) slot = &impl.values.insert(key, hash, Impl::Slot{});
    slot->record.value = value;
    if (impl.fileBacked) {
        slot->record.changedAt = ++impl.changes;
        impl.note(*slot);
    }
    return true;
}

void SettingsStore::clear() {
    Impl& impl = *impl_;
    impl.catchUp();
    if (impl.values.empty()) return;
    impl.values.clear();
    if (!impl.fileBacked) return;
    impl.clearedAt = ++impl.changes;
    impl.noteClear();
}

std::vector<std::pair<std::string, std::int32_t>> SettingsStore::entries() const {
    impl_->catchUp();
    std::vector<std::pair<std::string, std::int32_t>> out;
    out.reserve(impl_->values.size());
    impl_->values.forEach(
        [&](std::string_view key, const Impl::Slot& slot) { out.emplace_back(key, slot.value); });
    std::sort(out.begin(), out.end());
    return out;
}

bool SettingsStore::flush() {
    Impl& impl = *impl_;
    if (!impl.fileBacked) return true;
    const std::uint64_t target = impl.changes;
    std::unique_lock lock(impl.mutex);
    const std::uint64_t startAttempts = impl.attempts;
    if (impl.written >= target) return true;
    impl.flushWanted = true;
    impl.wake.notify_one();
    impl.finished.wait(lock, [&] {
        return impl.written >= target || (impl.attempts > startAttempts && impl.attempted >= target);
    });
    return impl.written >= target;
}

const std::filesystem::path& SettingsStore::file() const {
    return impl_->file;
}

std::vector<std::string> SettingsStore::takeReports() {
    Impl& impl = *impl_;
    if (!impl.hasReports.load(std::memory_order_acquire)) return {};
    const std::lock_guard lock(impl.reportMutex);
    std::vector<std::string> taken = std::move(impl.reports);
    impl.reports.clear();
    impl.hasReports.store(false, std::memory_order_relaxed);
    return taken;
}

std::filesystem::path defaultSettingsPath() {
    std::filesystem::path base;
    // A relative XDG_DATA_HOME is invalid and ignored, like an empty one.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        base = std::filesystem::path(home) / ".local" / "share";
    } else if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
        base = std::filesystem::path(user->pw_dir) / ".local" / "share";
    }
    return base / "croc" / "settings.json";
}

}  // namespace croc
