#include "game/ads/adiconcall.hpp"

#include "engine/app/app.hpp"
#include "engine/scene/world.hpp"

namespace game {

void adiconcall::describe(croc::TypeBuilder<adiconcall>& t) {
    t.op("adcall", &adiconcall::adcall);
}

void adiconcall::adcall(const std::string& url1) {
    world().system<croc::App>()->openUrl(url1);
}

}  // namespace game
