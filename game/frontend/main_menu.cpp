/*
 * Switches the menu between its layers by enabling one and disabling others, with no record of a
 * current layer. On start it picks the opening layer from Pause_quorvin::levelbool; after that the
 * button operations change layers one press at a time. The stored SoundOnOff key is the single
 * source for the click sound, the two icons and the master pause, where 0 means on and 1 means
 * off. Ads are requested through PelkoAdsTest::instance, which has to be set before the menu is
 * created.
 */
#include "game/frontend/main_menu.hpp"

#include "engine/app/app.hpp"
#include "engine/audio/audio.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui_layer.hpp"
#include "game/ads/pelko_ads_test.hpp"
#include "game/hunt/pause_quorvin.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

void Main_Menu::describe(croc::TypeBuilder<Main_Menu>& t) {
    CROC_FIELDS(t, StartCanvas, LevelCanvas, QuitCanvas, LoadingCanvas, crocodilecancvas, button, soundon,
                soundoff, SettingPanel, startcanvas, lvlcanvas, env, storeUrl, makerUrl, privacyUrl);
    CROC_CLASS_FIELDS(t, winq, intime);
    CROC_OPS(t, play, TruckbackBtn, levelbackBtn, quite, YesBtn, NoBtn, Rate, MoreGames, privacy, seting,
             setingback, soud, func1);
}

void Main_Menu::onCreated() {
    PelkoAdsTest::instance->Banner_Show();
}

void Main_Menu::onStarted() {
    // The flag is class-wide and would otherwise carry over from an earlier visit; intime is not
    // reset here and keeps adding up.
    winq = false;
    auto* audio = world().system<croc::Audio>();
    if (audio->masterVolume() != 1.0f) audio->setMasterVolume(1);
    // Written back with its own value so the key is stored from the first run on.
    settings().set(keys::SoundOnOff, settings().get(keys::SoundOnOff));
    showSound();
    // The request is used once: clearing it makes the next start open on the start layer, unless
    // it is set again.
    if (Pause_quorvin::levelbool) {
        LevelCanvas->setEnabled(true);
        lvlcanvas->setActive(true);
        Pause_quorvin::levelbool = false;
        StartCanvas->setEnabled(false);
    } else {
        LoadingCanvas->setEnabled(false);
        StartCanvas->setEnabled(true);
        LevelCanvas->setEnabled(false);
        QuitCanvas->setEnabled(false);
    }
}

void Main_Menu::onFrame() {
    // Checked every frame; nothing in this class deactivates env again.
    if (crocodilecancvas->enabled()) env->setActive(true);
    if (winq) lvlcanvas->setActive(true);
    intime += deltaTime();
}

void Main_Menu::click() {
    if (settings().get(keys::SoundOnOff) == 0) button->play();
}

// A stored value other than 0 or 1 leaves both icons and the pause flag as they were.
void Main_Menu::showSound() {
    int sound = settings().get(keys::SoundOnOff);
    if (sound == 0) {
        soundon->setActive(true);
        soundoff->setActive(false);
        world().system<croc::Audio>()->setPaused(false);
    } else if (sound == 1) {
        soundon->setActive(false);
        soundoff->setActive(true);
        world().system<croc::Audio>()->setPaused(true);
    }
}

void Main_Menu::openPage(const std::string& url) {
    world().system<croc::App>()->openUrl(url);
}

void Main_Menu::play() {
    click();
    StartCanvas->setEnabled(false);
    startcanvas->setActive(false);
}

void Main_Menu::TruckbackBtn() {
    click();
    StartCanvas->setEnabled(true);
}

void Main_Menu::levelbackBtn() {
    click();
    LevelCanvas->setEnabled(false);
}

// The quit layer is enabled before the ad calls, so the question is already set up when they run.
void Main_Menu::quite() {
    LoadingCanvas->setEnabled(false);
    StartCanvas->setEnabled(false);
    LevelCanvas->setEnabled(false);
    QuitCanvas->setEnabled(true);
    PelkoAdsTest::instance->Banner_Show();
    PelkoAdsTest::instance->instertial_show();
}

void Main_Menu::YesBtn() {
    click();
    world().system<croc::App>()->quit();
}

void Main_Menu::NoBtn() {
    click();
    QuitCanvas->setEnabled(false);
    StartCanvas->setEnabled(true);
    LevelCanvas->setEnabled(false);
}

void Main_Menu::Rate() {
    click();
    openPage(storeUrl);
}

void Main_Menu::MoreGames() {
    openPage(makerUrl);
    click();
}

void Main_Menu::privacy() {
    openPage(privacyUrl);
}

void Main_Menu::seting() {
    SettingPanel->setActive(true);
}

void Main_Menu::setingback() {
    SettingPanel->setActive(false);
}

// The value is read once, before either write. Reading it again for the second test would turn 0
// into 1 and straight back to 0.
void Main_Menu::soud() {
    int sound = settings().get(keys::SoundOnOff);
    if (sound == 0) settings().set(keys::SoundOnOff, 1);
    if (sound == 1) settings().set(keys::SoundOnOff, 0);
    showSound();
}

// Both known values hide the loading layer, but only 0 also brings up the start layer; any other
// value changes nothing.
void Main_Menu::func1() {
    int winning = settings().get(keys::winning);
    if (winning == 0) {
        LoadingCanvas->setEnabled(false);
        StartCanvas->setEnabled(true);
    } else if (winning == 1) {
        LoadingCanvas->setEnabled(false);
    }
}

}  // namespace croc::game
