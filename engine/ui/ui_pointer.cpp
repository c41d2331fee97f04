#include "engine/ui/ui_pointer.hpp"

#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_layer.hpp"

namespace croc {

Button* buttonAt(const World& world, const Vec2& screenPoint, const Vec2& screenSize) {
    Button* best = nullptr;
    int bestOrder = 0;
    for (Button* b : world.findAll<Button>()) {
        if (!b->canPress()) continue;
        const UiLayer* layer = b->layer();
        Vec2 p = layer != nullptr ? layer->toLayer(screenPoint, screenSize) : screenPoint;
        if (!b->rect().contains(p)) continue;
        int order = layer != nullptr ? layer->sortOrder() : 0;
        if (best == nullptr || order >= bestOrder) {
            best = b;
            bestOrder = order;
        }
    }
    return best;
}

}  // namespace croc
