#pragma once
// What the built-in script commands share across their files: how a
// registered field's value is shown and compared (in its written JSON form,
// as `expect field` and `expect component` read it), and the built-in
// commands over objects and components.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace croc {

class ScriptRunner;

// A written value as a script shows it: a text as itself, anything else as JSON.
std::string showValue(const nlohmann::json& value);
// Nothing when `actual` reads as the script's `expected` text (numbers within `tol`; lists as
// a JSON text or numbers separated by commas), else what was found.
std::optional<std::string> compareValue(const nlohmann::json& actual, const std::string& expected,
                                        double tol);
// Element `index` of the list `value` that `ref` names (all of it for -1); "past the end" when
// the list is shorter. A value that is not a list is a script error.
nlohmann::json listElement(const nlohmann::json& value, int index, std::string_view ref);

// Transforms (`expect position` ...), components (`expect component`, `set component`,
// `expect enabled`), `expect count` and `dt`.
void addObjectCommands(ScriptRunner& runner);

}  // namespace croc
