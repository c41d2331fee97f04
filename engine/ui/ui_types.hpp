#pragma once
// The interface module: layers, buttons, images, sliders, scrollbars, texts,
// and the script commands that press buttons and check what they show.

namespace croc {

class TypeRegistry;
class ScriptRunner;

// Registers UiLayer, Button, Image, Slider, Scrollbar and Text and the
// interface's script commands. Calling it again on the same registry does nothing.
void registerUiTypes(TypeRegistry& registry);

// `click`, `hold`, `release`, `down`, `up` and the expectations `text`, `value`,
// `layer` and `clickable`.
void addUiScriptCommands(ScriptRunner& runner);

}  // namespace croc
