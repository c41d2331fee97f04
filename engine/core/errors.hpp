#pragma once
// Faults a behaviour can meet while it runs. They are thrown where the fault
// happens and caught by the engine where it dispatched the one event,
// operation or delayed call, which is abandoned; the frame goes on.
// `site` is the address of the handle or list that was at fault, so the
// dispatcher can name the registered field it belongs to.

#include <cstddef>
#include <stdexcept>
#include <string>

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

// A fault in data read from a file: the JSON path where it is, and what is wrong.
class DataError : public std::runtime_error {
  public:
    explicit DataError(const std::string& what, std::string path = "")
        : std::runtime_error(what), path_(std::move(path)) {}
    const std::string& path() const { return path_; }
    void prependPath(const std::string& prefix) { path_ = prefix + path_; }

  private:
    std::string path_;
};

}  // namespace croc
