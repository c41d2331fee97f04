#pragma once
// The input module's registration: the script commands that feed input
// (`axes X Y`, `key NAME`) and `expect axes`. Fingers go through the
// interface's pointer routing (`touch`, in the interface module).

namespace croc {

class TypeRegistry;
class ScriptRunner;

void registerInputTypes(TypeRegistry& registry);
void addInputScriptCommands(ScriptRunner& runner);

}  // namespace croc
