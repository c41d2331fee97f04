/*
 * Moves every live agent once a frame by the scaled time step, and adds the agent type and its
 * system only where they are not yet present.
 */
#include "engine/nav/nav.hpp"

#include "engine/scene/world.hpp"

namespace croc {

void Navigation::frame(double scaledDt) {
    const auto dt = static_cast<float>(scaledDt);
    agents_.forEach([dt](NavAgent& a) { a.advance(dt); });
}

void registerNavTypes(TypeRegistry& registry) {
    if (registry.find<NavAgent>() != nullptr) return;
    registry.add<NavAgent>("NavAgent");
}

void installNav(World& world) {
    if (world.system<Navigation>() == nullptr) world.addSystem(std::make_unique<Navigation>());
}

}  // namespace croc
