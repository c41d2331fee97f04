#include "game/frontend/ads_script.hpp"

#include "engine/scene/world.hpp"
#include "game/ads/pelko_ads_test.hpp"

namespace game {

void AdsScript::describe(croc::TypeBuilder<AdsScript>& t) {
    t.op("leave", &AdsScript::leave);
}

void AdsScript::onStarted() {
    clock().setTimeScale(1);
    invoke("leave", splashSeconds);
}

void AdsScript::leave() {
    PelkoAdsTest::instance->Banner_Show();
    world().loadScene(menuBuildIndex);
}

}  // namespace game
