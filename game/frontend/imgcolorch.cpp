/*
 * Recolours its image on a repeating timer that calls the color operation by name.
 */
#include "game/frontend/imgcolorch.hpp"

#include "engine/app/app.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/image.hpp"

namespace croc::game {

void imgcolorch::describe(croc::TypeBuilder<imgcolorch>& t) {
    CROC_FIELDS(t, imga);
    CROC_OPS(t, color);
}

void imgcolorch::onStarted() {
    invokeRepeating("color", interval, interval);
}

void imgcolorch::color() {
    // The numbers are minimum and maximum pairs for hue, saturation and value.
    imga->setColor(croc::randomColor(random(), 0, 1, 1, 1, 0.5f, 1));
}

}  // namespace croc::game
