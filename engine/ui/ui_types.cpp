/*
 * Registers the interface's component types with their script commands, and sets up pointer
 * routing for a world.
 */
#include "engine/ui/ui_types.hpp"

#include "engine/scene/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layer.hpp"
#include "engine/ui/ui_pointer.hpp"

namespace croc {

void registerUiTypes(TypeRegistry& registry) {
    // UiLayer stands for the whole set: once it is found, everything below is skipped, so the
    // script commands are not added twice.
    if (registry.find<UiLayer>() != nullptr) return;
    registry.add<UiLayer>("UiLayer");
    registry.add<Button>("Button");
    registry.add<Image>("Image");
    registry.add<Slider>("Slider");
    registry.add<Scrollbar>("Scrollbar");
    registry.add<Text>("Text");
    registry.addScriptCommands(&addUiScriptCommands);
}

void installUi(World& world) {
    installPointer(world);
}

}  // namespace croc
