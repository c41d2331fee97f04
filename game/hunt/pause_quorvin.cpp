/*
 * Freezes a running level behind a pause canvas and lets the player resume, reload or leave it.
 * The near-zero time scale belongs to the clock, not the canvas, so each way out has to put it
 * back to 1. The stored `SoundOnOff` setting is read afresh at each use and decides both the click
 * sound and the master pause flag.
 */
#include "game/hunt/pause_quorvin.hpp"

#include "engine/audio/audio.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui_layer.hpp"
#include "game/ads/pelko_ads_test.hpp"
#include "game/frontend/canvas_handler.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

namespace {
// Above zero, so game time still creeps: one real second advances it by a millionth of a second.
constexpr float pausedTimeScale = 0.000001f;
}

void Pause_quorvin::describe(croc::TypeBuilder<Pause_quorvin>& t) {
    CROC_FIELDS(t, pauseCanvas, button);
    CROC_CLASS_FIELDS(t, levelbool, winsc);
    CROC_OPS(t, pause, Resume, Restart, NextButton, MainMenu, time12, pausead, tim, Restart1);
    t.loadsScene("mainmenu").loadsScene("load");
}

bool Pause_quorvin::soundOn(croc::World& world) {
    return world.settings().get(keys::SoundOnOff) == 0;
}

void Pause_quorvin::applySoundSetting(croc::World& world) {
    int sound = world.settings().get(keys::SoundOnOff);
    if (sound == 0) world.system<croc::Audio>()->setPaused(false);
    if (sound == 1) world.system<croc::Audio>()->setPaused(true);
}

void Pause_quorvin::onStarted() {
    PelkoAdsTest::instance->Banner_Hide();
    // The end screens of script_handler turn the master volume down to 0, so a level started after
    // one has to raise it again.
    world().system<croc::Audio>()->setMasterVolume(1);
    applySoundSetting(world());
}

void Pause_quorvin::pause() {
    if (soundOn(world())) button->play();
    pauseCanvas->setEnabled(true);
    clock().setTimeScale(pausedTimeScale);
    PelkoAdsTest::instance->Banner_Show();
    PelkoAdsTest::instance->instertial_show();
}

void Pause_quorvin::Resume() {
    applySoundSetting(world());
    if (soundOn(world())) button->play();
    world().system<croc::Audio>()->setMasterVolume(1);
    clock().setTimeScale(1);
    pauseCanvas->setEnabled(false);
    PelkoAdsTest::instance->Banner_Hide();
}

void Pause_quorvin::Restart() {
    if (soundOn(world())) button->play();
    world().system<croc::Audio>()->setMasterVolume(1);
    clock().setTimeScale(1);
    world().reloadScene();
    applySoundSetting(world());
}

void Pause_quorvin::NextButton() {
    clock().setTimeScale(1);
    world().loadScene("mainmenu");
    // A static, so it outlives this scene; an instance field would go with the object when
    // mainmenu replaces the level.
    levelbool = true;
    if (soundOn(world())) {
        button->play();
        world().system<croc::Audio>()->setMasterVolume(1);
    }
    Canvas_handler::win = true;
}

void Pause_quorvin::MainMenu() {
    if (soundOn(world())) {
        button->play();
        world().system<croc::Audio>()->setMasterVolume(1);
    }
    clock().setTimeScale(1);
    settings().set(keys::DestroyBackground, 1);
    world().loadScene("load");
}

void Pause_quorvin::time12() {
    clock().setTimeScale(1);
}

}  // namespace croc::game
