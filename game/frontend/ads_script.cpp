/*
 * Runs the splash as a single delayed step from start to menu.
 */
#include "game/frontend/ads_script.hpp"

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/ads/pelko_ads_test.hpp"

namespace croc::game {

void AdsScript::describe(croc::TypeBuilder<AdsScript>& t) {
    CROC_OPS(t, leave);
}

void AdsScript::onStarted() {
    // The delay below counts game time, so a scale of 0 would hold the splash.
    clock().setTimeScale(1);
    invoke("leave", splashSeconds);
}

void AdsScript::leave() {
    PelkoAdsTest::instance->Banner_Show();
    world().loadScene(menuBuildIndex);
}

}  // namespace croc::game
