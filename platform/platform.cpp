/*
 * Plugs the platform's component types, script commands and systems into the engine through two
 * functions, which module() hands over as pointers under the name "platform". The first fills a
 * type registry; the second gives a World its own service instances, among them the
 * ControlsService that the joysticks and the sprint commands look up.
 */
#include "platform/platform.hpp"

#include "engine/scene/world.hpp"
#include "platform/ads/ads_commands.hpp"
#include "platform/ads/ads_service.hpp"
#include "platform/controller/controller_hooks.hpp"
#include "platform/controller/third_person_controller.hpp"
#include "platform/controls/controls_commands.hpp"
#include "platform/controls/controls_service.hpp"
#include "platform/controls/touch_button.hpp"
#include "platform/controls/touch_joystick.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/waypoint_driver.hpp"

namespace croc::platform {

void registerTypes(TypeRegistry& registry) {
    registry.add<TouchJoystick>("TouchJoystick");
    registry.add<TouchButton>("TouchButton");
    registry.add<ThirdPersonController>("ThirdPersonController");
    registry.add<VehicleController>("VehicleController");
    registry.add<WaypointDriver>("WaypointDriver");
    registry.addScriptCommands(&addAdsScriptCommands);
    registry.addScriptCommands(&addControlsScriptCommands);
}

void installSystems(World& world) {
    // The World takes ownership through unique_ptr, while ControlsService keeps a reference back
    // to it and so must not outlive it.
    world.addSystem(std::make_unique<AdsService>(world));
    world.addSystem(std::make_unique<ControlsService>(world));
    world.addSystem(std::make_unique<ControllerHooksService>());
}

Module module() {
    return {"platform", &registerTypes, &installSystems};
}

}  // namespace croc::platform
