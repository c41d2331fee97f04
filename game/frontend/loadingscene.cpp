#include "game/frontend/loadingscene.hpp"

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void loadingscene::describe(croc::TypeBuilder<loadingscene>& t) {
    CROC_OPS(t, success);
}

void loadingscene::onStarted() {
    invoke("success", delay);
}

// Like every operation that loads a scene, it leaves at normal speed.
void loadingscene::success() {
    clock().setTimeScale(1);
    world().loadScene(menuScene);
}

}  // namespace croc::game
