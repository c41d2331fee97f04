/*
 * Hands a promotion icon's link to the app to open.
 */
#include "game/ads/adiconcall.hpp"

#include "engine/app/app.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void adiconcall::describe(croc::TypeBuilder<adiconcall>& t) {
    CROC_OPS(t, adcall);
}

void adiconcall::adcall(const std::string& url1) {
    // The App system must already be in the world.
    world().system<croc::App>()->openUrl(url1);
}

}  // namespace croc::game
