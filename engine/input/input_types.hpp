#pragma once
// The input module's registration: the script commands that feed input.

namespace croc {

class TypeRegistry;
class ScriptRunner;

// Adds the script commands `touch begin|move|end X Y` (finger 0), `axes X Y` and `key NAME`.
void registerInputTypes(TypeRegistry& registry);
void addInputScriptCommands(ScriptRunner& runner);

}  // namespace croc
