/*
 * Hands out and recycles the table slots behind handles, and raises the errors for missing
 * references and bad list indices. A HandleTarget takes its slot in attachHandle and its
 * destructor gives it back, so the table must outlive every attached target.
 */
#include "engine/scene/handle.hpp"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>

#include "engine/core/list.hpp"

namespace croc {

std::uint32_t HandleTable::acquire(HandleTarget* target) {
    if (!free_.empty()) {
        std::uint32_t index = free_.back();
        free_.pop_back();
        // The generation is left as release set it: a slot first used at 1 returns at 2, so old
        // handles holding 1 stay missing.
        slots_[index].target = target;
        return index;
    }
    slots_.push_back({target, 1});
    return static_cast<std::uint32_t>(slots_.size() - 1);
}

void HandleTable::release(std::uint32_t index) {
    Slot& s = slots_[index];
    s.target = nullptr;
    ++s.generation;  // every handle to the old target now reads as missing
    free_.push_back(index);
}

HandleTarget::~HandleTarget() {
    if (table_ != nullptr) table_->release(index_);
}

void HandleTarget::attachHandle(HandleTable& table) {
    table_ = &table;
    index_ = table.acquire(this);
}

void throwMissing(const void* site, const std::string& typeName) {
    throw MissingReference(fmt::format("a missing {} reference", typeName), site);
}

std::string handleTypeNameOf(const std::type_info& type) {
    int status = 0;
    char* out = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string s = status == 0 && out != nullptr ? out : type.name();
    std::free(out);  // NOLINT: allocated by the demangler
    // Keeps what follows the last "::", so croc::Slider gives Slider.
    auto colon = s.rfind("::");
    return colon == std::string::npos ? s : s.substr(colon + 2);
}

void throwIndex(const void* site, long long index, std::size_t size) {
    throw IndexOutOfRange(fmt::format("index {} is past the end of a list of {}", index, size), site, index,
                          size);
}

}  // namespace croc
