#pragma once
// The interface module: layers, buttons, images, sliders, scrollbars, texts,
// the pointer routing that turns fingers into presses, and the script
// commands that put fingers on the interface and check what it shows.

namespace croc {

class TypeRegistry;
class ScriptRunner;
class World;

// Registers UiLayer, Button, Image, Slider, Scrollbar and Text and the
// interface's script commands. Calling it again on the same registry does nothing.
void registerUiTypes(TypeRegistry& registry);

// Adds the PointerRouter (after Input, whose touches it feeds).
void installUi(World& world);

// `touch`, `click`, `hold`, `release`, `invoke`, `slide` and the expectations
// `text`, `value`, `sprite`, `layer`, `clickable` and `held`.
void addUiScriptCommands(ScriptRunner& runner);

}  // namespace croc
