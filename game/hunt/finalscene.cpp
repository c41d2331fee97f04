/*
 * Shows the win or lose panel once at start, then serves the buttons that leave the end scene.
 * Each button that loads a scene first puts the time scale back to 1 or does so in the same call.
 * Loads are requests, so the statements after them still run, and settings and static flags
 * written there are in place for the next scene.
 */
#include "game/hunt/finalscene.hpp"

#include "engine/audio/audio.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/ads/pelko_ads_test.hpp"
#include "game/frontend/canvas_handler.hpp"
#include "game/hunt/pause_quorvin.hpp"
#include "game/state/keys.hpp"
#include "game/state/saturating.hpp"

namespace croc::game {

// The operations are registered by name, and the three scenes that the buttons can load are
// declared here; a new load target belongs in this list too.
void finalscene::describe(croc::TypeBuilder<finalscene>& t) {
    CROC_FIELDS(t, button, winpanel, losepanel);
    CROC_OPS(t, Restart, Restart1, time12, NextButton, MainMenu);
    t.loadsScene("Game4").loadsScene("PlayScreen1").loadsScene("Loading");
}

void finalscene::onStarted() {
    if (Pause_quorvin::winsc) {
        winpanel->setActive(true);
    } else {
        losepanel->setActive(true);
    }
}

// Two load requests in one operation: the last request of the frame wins, so "Game4" loads.
void finalscene::Restart() {
    if (Pause_quorvin::soundOn(world())) button->play();
    world().system<croc::Audio>()->setMasterVolume(1);
    clock().setTimeScale(1);
    world().reloadScene();
    Pause_quorvin::applySoundSetting(world());
    world().loadScene("Game4");
}

void finalscene::Restart1() {
    Pause_quorvin::applySoundSetting(world());
    if (Pause_quorvin::soundOn(world())) button->play();
    world().system<croc::Audio>()->setMasterVolume(1);
    clock().setTimeScale(1);
    // Steps the stored level back by one before loading, so a stored 5 becomes 4 and "Game4"
    // starts with that number.
    settings().set(keys::LevelNumber, addSaturated(settings().get(keys::LevelNumber), -1));
    world().loadScene("Game4");
}

void finalscene::time12() {
    clock().setTimeScale(1);
}

void finalscene::NextButton() {
    clock().setTimeScale(1);
    world().loadScene("PlayScreen1");
    Pause_quorvin::levelbool = true;
    // With sound off, both the click and the volume change are skipped, so this button leaves the
    // master volume as it was.
    if (Pause_quorvin::soundOn(world())) {
        button->play();
        world().system<croc::Audio>()->setMasterVolume(1);
    }
    settings().set(keys::DestroyBackground, 1);
    Canvas_handler::win = true;
    Pause_quorvin::levelbool = true;
}

void finalscene::MainMenu() {
    if (Pause_quorvin::soundOn(world())) {
        button->play();
        world().system<croc::Audio>()->setMasterVolume(1);
    }
    clock().setTimeScale(1);
    settings().set(keys::DestroyBackground, 1);
    world().loadScene("Loading");
    // Both ad calls go through the static instance, which must be set before this button is
    // pressed.
    PelkoAdsTest::instance->Banner_Show();
    PelkoAdsTest::instance->instertial_show();
}

}  // namespace croc::game
