#include "game/frontend/imgcolorch.hpp"

#include "engine/app/app.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/image.hpp"

namespace game {

void imgcolorch::describe(croc::TypeBuilder<imgcolorch>& t) {
    t.field("imga", &imgcolorch::imga);
    t.op("color", &imgcolorch::color);
}

void imgcolorch::onStarted() {
    invokeRepeating("color", interval, interval);
}

void imgcolorch::color() {
    imga->setColor(croc::randomColor(random(), 0, 1, 1, 1, 0.5f, 1));
}

}  // namespace game
