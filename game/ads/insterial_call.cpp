/*
 * Passes a panel's ad requests to the shared PelkoAdsTest instance and logs them, through the same
 * methods for enabling and for buttons.
 */
#include "game/ads/insterial_call.hpp"

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/ads/pelko_ads_test.hpp"

namespace croc::game {

void insterial_call::describe(croc::TypeBuilder<insterial_call>& t) {
    CROC_FIELDS(t, instertial, banner, remove_banner);
    CROC_OPS(t, instertail_call, banner_call, banner_remove);
}

// The flags are independent: one panel may do two or three of these.
void insterial_call::onEnabled() {
    if (instertial) instertail_call();
    if (banner) banner_call();
    // Runs last, so with banner also set the hide follows the show.
    if (remove_banner) banner_remove();
}

void insterial_call::instertail_call() {
    // The instance is used directly and must be set before this runs.
    PelkoAdsTest::instance->instertial_show();
    log().game("instertial show");
}

void insterial_call::banner_call() {
    PelkoAdsTest::instance->Banner_Show();
    log().game("banner show");
}

void insterial_call::banner_remove() {
    PelkoAdsTest::instance->Banner_Hide();
    log().game("banner remove");
}

}  // namespace croc::game
