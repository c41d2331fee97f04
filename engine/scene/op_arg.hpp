#pragma once
// The argument a button, a delayed call or a script passes to an operation.

#include <string>
#include <variant>

namespace croc {

using OpArg = std::variant<std::monostate, int, std::string>;
enum class ArgKind { None, Int, Text };

}  // namespace croc
