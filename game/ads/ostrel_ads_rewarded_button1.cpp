#include "game/ads/ostrel_ads_rewarded_button1.hpp"

#include <string>

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/pelko_ads_test.hpp"
#include "game/hunt/script_handler.hpp"
#include "game/state/keys.hpp"
#include "game/state/saturating.hpp"

namespace croc::game {

namespace {

constexpr int mainMenuBonus = 50;

// What the rewarded video adds to the stored score on a win screen, by the stars of the level just won.
int winBonus(int stars) {
    switch (stars) {
        case 1:
            return 50;
        case 2:
            return 100;
        case 3:
            return 200;
        default:
            return 0;
    }
}

}  // namespace

void OstrelAdsRewardedButton1::describe(croc::TypeBuilder<OstrelAdsRewardedButton1>& t) {
    CROC_FIELDS(t, win, main, bonus, score);
    CROC_CLASS_FIELDS(t, instance);
    CROC_OPS(t, AdVidShow, bus12);
}

void OstrelAdsRewardedButton1::onStarted() {
    instance = this;
}

void OstrelAdsRewardedButton1::AdVidShow() {
    PelkoAdsTest::instance->RewardedVideo_show();
}

// A bonus text that is not a whole number throws at the read: nothing is paid and nothing is shown.
void OstrelAdsRewardedButton1::bus12() {
    croc::SettingsStore& store = settings();
    if (win) {
        score = bonus->asInt();
        store.set(keys::score,
                  addSaturated(store.get(keys::score), winBonus(script_handler::game->StarNumber)));
        score = mulSaturated(score, 2);
        bonus->setText(std::to_string(score));
    }
    if (main) {
        score = addSaturated(score, mainMenuBonus);
        bonus->setText(std::to_string(score));
        store.set(keys::score, addSaturated(store.get(keys::score), mainMenuBonus));
    }
}

}  // namespace croc::game
