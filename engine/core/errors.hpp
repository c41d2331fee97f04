#pragma once
// Faults a behaviour can meet while it runs. They are thrown where the fault
// happens and caught by the engine where it dispatched the one event,
// operation or delayed call, which is abandoned; the frame goes on.
// `site` is the address of the handle or list that was at fault, so the
// dispatcher can name the registered field it belongs to.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace croc {

class ScriptFault : public std::runtime_error {
  public:
    ScriptFault(const std::string& what, const void* site) : std::runtime_error(what), site_(site) {}
    const void* site() const { return site_; }

  private:
    const void* site_;
};

// A handle that was never set or whose target is gone.
class MissingReference : public ScriptFault {
  public:
    using ScriptFault::ScriptFault;
};

// An index past the end of a list.
class IndexOutOfRange : public ScriptFault {
  public:
    IndexOutOfRange(const std::string& what, const void* site, long long index, std::size_t size)
        : ScriptFault(what, site), index_(index), size_(size) {}
    long long index() const { return index_; }
    std::size_t size() const { return size_; }

  private:
    long long index_;
    std::size_t size_;
};

// A text that should have held a number, or another value that could not be read.
class ParseFault : public ScriptFault {
  public:
    using ScriptFault::ScriptFault;
};

}  // namespace croc

namespace croc {

// A fault in data read from a file: the JSON path where it is, and what is wrong. A read that
// goes on past a problem (every bad entry of a section, every bad element of a list) throws
// the first with the others added, each with its own path.
class DataError : public std::runtime_error {
  public:
    explicit DataError(const std::string& what, std::string path = "")
        : std::runtime_error(what), path_(std::move(path)) {}
    const std::string& path() const { return path_; }
    void prependPath(const std::string& prefix) {
        path_.insert(0, prefix);
        for (auto& o : others_)
            o.prependPath(prefix);
    }
    // Adds `other` and the problems it carries, as one flat list.
    void add(DataError other) {
        std::vector<DataError> carried = std::move(other.others_);
        other.others_.clear();
        others_.push_back(std::move(other));
        for (auto& c : carried)
            others_.push_back(std::move(c));
    }
    const std::vector<DataError>& others() const { return others_; }

  private:
    std::string path_;
    std::vector<DataError> others_;
};

// Collects the problems of a read that goes on: the first is kept, later ones added to it.
inline void collect(std::optional<DataError>& all, DataError e) {
    if (all) {
        all->add(std::move(e));
    } else {
        all.emplace(std::move(e));
    }
}

// "/key" as a JSON pointer writes it: '~' as "~0" and '/' as "~1".
inline std::string pointerTo(std::string_view key) {
    std::string out = "/";
    out.reserve(key.size() + 1);
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace croc
