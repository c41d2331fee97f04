// Settings store.
//
// Memory is the truth and the disk follows it. `set` locks a mutex (held by the
// writer only long enough to copy the map), updates the map, counts the change,
// and wakes the writer only on the clean->dirty transition, so a set while a
// save is pending costs no syscall.
//
// Saving (writer thread): after a short coalescing wait the writer copies the
// map and, without the lock,
//   1. writes `<file>.tmp-<pid>-<n>` in the same folder, fsyncs it and renames
//      it over `<file>`;
//   2. writes the same bytes again and renames them over `<file>.bak`, an
//      independent copy (not a hard link, so an editor that rewrites the main
//      file in place cannot damage both names at once);
//   3. fsyncs the folder.
// Files are only ever replaced by rename, so each name always holds a whole
// file, old or new. A failed save is reported once (until a save succeeds or
// fails differently), the values stay in memory, and saving is retried on the
// next change or flush. `flush` waits for a save that covers every change made
// before it.
//
// Loading: a missing file is a first run. A file that cannot be read, or that is
// not a JSON object of 32-bit integers, is hard-linked (or copied) to
// `<file>.damaged` and left in place until the writer replaces it, so a crash
// in between still finds something to recover from; the store starts from
// `<file>.bak` (empty if there is none or it is damaged too) and saves that state
// straight away. A good file whose backup is missing or different also gets
// saved, which refreshes the backup.

#include "engine/store/settings_store.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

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

namespace croc {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, std::int32_t, std::less<>>;

// How long the writer gathers further changes before it saves, and how long it
// waits after a failed save before trying again on a change (a flush never waits).
constexpr auto coalesceDelay = std::chrono::milliseconds(50);
constexpr auto retryDelay = std::chrono::seconds(1);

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

// ---- reading and checking -------------------------------------------------

struct FileRead {
    enum class Status { Ok, Missing, Failed };
    Status status = Status::Missing;
    std::string bytes;
    std::string error;  // when Failed
};

FileRead readFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) return {};
        return {FileRead::Status::Failed, {}, "it cannot be opened: " + errorText(err)};
    }
    FileRead result{FileRead::Status::Ok, {}, {}};
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result = {FileRead::Status::Failed, {}, "it cannot be read: " + errorText(errno)};
            break;
        }
        if (n == 0) break;
        result.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return result;
}

struct Parsed {
    std::optional<Values> values;
    std::string error;  // what is wrong, when there are no values
};

std::string shortDump(const nlohmann::json& value) {
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

Parsed parseSettings(const std::string& bytes) {
    if (bytes.empty()) return {std::nullopt, "the file is empty"};
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(bytes);
    } catch (const nlohmann::json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 7: ..." without the tag.
        std::string_view what = e.what();
        if (const auto end = what.find("] "); what.starts_with("[json.exception.") && end != what.npos) {
            what.remove_prefix(end + 2);
        }
        return {std::nullopt, std::string(what)};
    }
    if (!doc.is_object()) {
        return {std::nullopt, fmt::format("expected a JSON object of integers, found {} {}", doc.type_name(),
                                          shortDump(doc))};
    }
    Values values;
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_number_integer()) {
            return {std::nullopt, fmt::format("the value of {} is not an integer: {}",
                                              shortDump(nlohmann::json(key)), shortDump(value))};
        }
        const bool inRange = value.is_number_unsigned()
                                 ? value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                                 : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                       value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
        if (!inRange) {
            return {std::nullopt, fmt::format("the value of {}, {}, is outside the 32-bit integer range",
                                              shortDump(nlohmann::json(key)), shortDump(value))};
        }
        values.emplace(key, static_cast<std::int32_t>(value.get<std::int64_t>()));
    }
    return {std::move(values), {}};
}

// One key per line, sorted, e.g. {"LevelNumber": 2, "SoundOnOff": 0} spread over four lines.
std::string formatSettings(const Values& values) {
    std::string text = "{";
    const char* separator = "\n  ";
    for (const auto& [key, value] : values) {
        text += separator;
        // Keys that are not valid UTF-8 cannot be written as JSON; their bad bytes become U+FFFD.
        text += nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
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

// Keeps what `read` found at `path` as `aside`: a hard link where the file
// system allows it, else a copy of the bytes.
std::string keepAside(const fs::path& path, const FileRead& read, const fs::path& aside) {
    ::unlink(aside.c_str());
    if (::link(path.c_str(), aside.c_str()) == 0) return {};
    const int err = errno;
    if (read.status != FileRead::Status::Ok) {
        return fmt::format("cannot link it to {}: {}", aside.string(), errorText(err));
    }
    return replaceFile(aside, withSuffix(aside, ".tmp"), read.bytes);
}

std::atomic<unsigned> storeCount{0};

}  // namespace

struct SettingsStore::Impl {
    fs::path file;
    fs::path folder;
    fs::path backup;
    fs::path temp;

    mutable std::mutex mutex;
    Values values;
    // Below: file-backed stores only, guarded by `mutex`.
    std::uint64_t changes = 0;    // changes made so far
    std::uint64_t written = 0;    // changes known to be on disk
    std::uint64_t attempted = 0;  // changes covered by the last finished save attempt
    std::uint64_t attempts = 0;   // finished save attempts
    bool dirty = false;           // changes the writer has not been woken for
    bool flushWanted = false;
    bool stop = false;
    bool failing = false;
    std::string lastError;             // of the last save, reported once
    std::condition_variable wake;      // to the writer
    std::condition_variable finished;  // to flush()
    std::thread writer;

    std::mutex reportMutex;
    std::vector<std::string> reports;
    std::atomic<bool> hasReports{false};

    bool fileBacked() const { return !file.empty(); }

    void report(std::string text) {
        const std::lock_guard lock(reportMutex);
        reports.push_back(std::move(text));
        hasReports.store(true, std::memory_order_release);
    }

    // Under `mutex`. True when the writer must be woken.
    bool changed() {
        if (!fileBacked()) return false;
        ++changes;
        if (dirty) return false;
        dirty = true;
        return true;
    }

    void removeStaleTemporaries() const;
    void load();
    void run();
    std::string save(const std::string& text) const;
};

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
    std::string problem = main.error;
    if (main.status == FileRead::Status::Ok) {
        Parsed parsed = parseSettings(main.bytes);
        if (parsed.values) {
            values = std::move(*parsed.values);
            const FileRead copy = readFile(backup);
            if (copy.status != FileRead::Status::Ok || copy.bytes != main.bytes) changed();
            return;
        }
        problem = std::move(parsed.error);
    }

    std::string message = fmt::format("settings file {} is damaged: {}", file.string(), problem);
    const fs::path aside = withSuffix(file, ".damaged");
    const std::string asideError = keepAside(file, main, aside);
    message += asideError.empty() ? fmt::format("; kept it as {}", aside.string())
                                  : fmt::format("; could not keep it aside ({})", asideError);

    const FileRead copy = readFile(backup);
    Parsed good =
        copy.status == FileRead::Status::Ok ? parseSettings(copy.bytes) : Parsed{std::nullopt, copy.error};
    if (good.values) {
        values = std::move(*good.values);
        message += fmt::format("; started from the last good copy {}", backup.string());
    } else if (copy.status == FileRead::Status::Missing) {
        message +=
            fmt::format("; there is no last good copy ({}), so the store starts empty", backup.string());
    } else {
        const fs::path backupAside = withSuffix(backup, ".damaged");
        const std::string backupAsideError = keepAside(backup, copy, backupAside);
        message += fmt::format("; the last good copy {} is damaged too: {}", backup.string(), good.error);
        message += backupAsideError.empty() ? fmt::format("; kept it as {}", backupAside.string())
                                            : fmt::format("; could not keep it aside ({})", backupAsideError);
        message += "; the store starts empty";
    }
    report(std::move(message));
    // Replace the damaged file with the recovered state, unless that would lose its only copy.
    if (asideError.empty()) changed();
}

std::string SettingsStore::Impl::save(const std::string& text) const {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return fmt::format("cannot create the folder {}: {}", folder.string(), ec.message());
    if (std::string error = replaceFile(file, temp, text); !error.empty()) return error;
    if (std::string error = replaceFile(backup, temp, text); !error.empty()) return error;
    return syncFolder(folder);
}

void SettingsStore::Impl::run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stop || dirty || flushWanted; });
        if (!stop && !flushWanted) {
            wake.wait_for(lock, failing ? retryDelay : coalesceDelay, [this] { return stop || flushWanted; });
        }
        const bool stopping = stop;
        dirty = false;
        flushWanted = false;
        if (written != changes) {
            const Values snapshot = values;
            const std::uint64_t covers = changes;
            lock.unlock();
            std::string error = save(formatSettings(snapshot));
            lock.lock();
            attempted = covers;
            failing = !error.empty();
            if (failing) {
                if (error != lastError) {
                    report(
                        fmt::format("settings file {} could not be saved: {}; the values are kept in memory "
                                    "and saving is "
                                    "retried on the next change",
                                    file.string(), error));
                }
            } else {
                written = covers;
            }
            lastError = std::move(error);
        } else {
            attempted = changes;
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
    impl.temp = withSuffix(impl.file, fmt::format(".tmp-{}-{}", ::getpid(), storeCount.fetch_add(1)));
    impl.load();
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
    const std::lock_guard lock(impl_->mutex);
    const auto it = impl_->values.find(key);
    return it == impl_->values.end() ? 0 : it->second;
}

bool SettingsStore::has(std::string_view key) const {
    const std::lock_guard lock(impl_->mutex);
    return impl_->values.find(key) != impl_->values.end();
}

void SettingsStore::set(std::string_view key, std::int32_t value) {
    bool wakeWriter = false;
    {
        const std::lock_guard lock(impl_->mutex);
        const auto it = impl_->values.find(key);
        if (it == impl_->values.end()) {
            impl_->values.emplace(std::string(key), value);
        } else if (it->second == value) {
            return;
        } else {
            it->second = value;
        }
        wakeWriter = impl_->changed();
    }
    if (wakeWriter) impl_->wake.notify_one();
}

void SettingsStore::clear() {
    bool wakeWriter = false;
    {
        const std::lock_guard lock(impl_->mutex);
        if (impl_->values.empty()) return;
        impl_->values.clear();
        wakeWriter = impl_->changed();
    }
    if (wakeWriter) impl_->wake.notify_one();
}

std::vector<std::pair<std::string, std::int32_t>> SettingsStore::entries() const {
    const std::lock_guard lock(impl_->mutex);
    return {impl_->values.begin(), impl_->values.end()};
}

bool SettingsStore::flush() {
    Impl& impl = *impl_;
    if (!impl.fileBacked()) return true;
    std::unique_lock lock(impl.mutex);
    const std::uint64_t target = impl.changes;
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
