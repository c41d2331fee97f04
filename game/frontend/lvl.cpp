/*
 * Runs the level choice of two environments from integer settings keys. On start the open-level
 * keys lockNumb and lockNumb1 are raised to the level keys, and only then decide which buttons
 * become pressable. A press stores the chosen level, shows the loading layer and queues next_load,
 * which changes the scene. Two checks registered in describe test the button lists against the
 * layout that openLevels relies on. The ads flag is shared by both press methods, so the ad step
 * runs at most once per instance.
 */
#include "game/frontend/lvl.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_layer.hpp"
#include "game/ads/pelko_ads_test.hpp"
#include "game/state/keys.hpp"
#include "platform/ads/ads_service.hpp"

namespace croc::game {

namespace {

// Level 1 has no entry in the lists, so index 0 stands for level 2.
constexpr int levelButtons = 9;  // levels 2 to 10 of one environment
constexpr double loadDelay = 2;

// The component of type T on a referenced object; none is a scene-data fault of that reference.
template <class T>
T& componentOn(const croc::Handle<croc::SceneObject>& ref, const char* what) {
    // Callers get a reference and need no null test: a missing component throws with the reference
    // that led to it.
    T* c = ref->getComponent<T>();
    if (c == nullptr) throw croc::MissingReference(what, &ref);
    return *c;
}

// Problems of one environment's buttons and lock marks, for `croc check`.
std::optional<std::string> checkPanel(const char* buttonsName,
                                      const croc::List<croc::Handle<croc::SceneObject>>& buttons,
                                      const char* locksName,
                                      const croc::List<croc::Handle<croc::SceneObject>>& locks) {
    // Lengths are tested first, so the first problem found is the one reported and the loop below
    // runs over exactly nine buttons.
    if (buttons.length() != levelButtons)
        return fmt::format("{} has {} entries; it holds the buttons of levels 2 to 10", buttonsName,
                           buttons.length());
    // Both lists are walked with one index in openLevels, so they must be equally long.
    if (locks.length() != buttons.length())
        return fmt::format("{} has {} entries, {} has {}; entry j of both is level j + 2", locksName,
                           locks.length(), buttonsName, buttons.length());
    for (int j = 0; j < buttons.length(); ++j)
        if (!buttons[j] || buttons[j]->getComponent<croc::Button>() == nullptr)
            return fmt::format("{}[{}] is no object with a Button", buttonsName, j);
    return std::nullopt;
}

// An unset reference and an object lacking an Image give the same message.
std::optional<std::string> checkImage(const char* name, const croc::Handle<croc::SceneObject>& ref) {
    if (ref && ref->getComponent<croc::Image>() != nullptr) return std::nullopt;
    return fmt::format("{} is no object with an Image", name);
}

}  // namespace

void Lvl::describe(croc::TypeBuilder<Lvl>& t) {
    CROC_FIELDS(t, loading, btn, loc, btn1, loc1, button, ENV1, ENV2, lvl1, lvl11, adspanel, ads);
    CROC_CLASS_FIELDS(t, l);
    CROC_OPS(t, envcall, ENV1_Level, ENV2_Level, next_load);
    t.expect("btn and loc hold the 9 buttons and lock marks of environment 1",
             [](const Lvl& v) { return checkPanel("btn", v.btn, "loc", v.loc); });
    t.expect("btn1 and loc1 hold the 9 buttons and lock marks of environment 2",
             [](const Lvl& v) { return checkPanel("btn1", v.btn1, "loc1", v.loc1); });
    t.expect("lvl1 and lvl11 carry an Image", [](const Lvl& v) -> std::optional<std::string> {
        if (auto problem = checkImage("lvl1", v.lvl1)) return problem;
        return checkImage("lvl11", v.lvl11);
    });
    // The same scene name is spelled out in next_load; change both together.
    t.loadsScene("gamplay");
}

// The handle is class-wide, so the instance created last is the one it holds.
void Lvl::onCreated() {
    l = this;
}

void Lvl::onStarted() {
    croc::SettingsStore& store = settings();
    const int env = store.get(keys::env);
    if (env == 1) ENV1->setActive(true);
    if (env == 2) ENV2->setActive(true);

    // The open-level key only moves up here: with lockNumb 3 and LevelNumber 5 it becomes 5, while
    // with 7 and 5 it stays 7. This must come before openLevels, which reads the raised key.
    if (store.get(keys::lockNumb) < store.get(keys::LevelNumber))
        store.set(keys::lockNumb, store.get(keys::LevelNumber));
    if (store.get(keys::lockNumb1) < store.get(keys::LevelNumber1))
        store.set(keys::lockNumb1, store.get(keys::LevelNumber1));

    if (store.get(keys::lockNumb) >= 2)
        componentOn<croc::Image>(lvl1, "an object without an Image").clearMaterial();
    if (store.get(keys::lockNumb1) >= 2)
        componentOn<croc::Image>(lvl11, "an object without an Image").clearMaterial();

    openLevels(keys::lockNumb, btn, loc);
    openLevels(keys::lockNumb1, btn1, loc1);

    // A key of 0 is stored as 1 from here on. Doing this after openLevels changes nothing there,
    // since neither 0 nor 1 opens a button.
    if (store.get(keys::lockNumb) == 0) store.set(keys::lockNumb, 1);
    if (store.get(keys::lockNumb1) == 0) store.set(keys::lockNumb1, 1);
}

void Lvl::openLevels(std::string_view lockKey, croc::List<croc::Handle<croc::SceneObject>>& buttons,
                     croc::List<croc::Handle<croc::SceneObject>>& locks) {
    // The key is read again before each pass. The race levels share lockNumb and
    // can raise it past 10, so the loop also stops at the end of the arrays.
    const int last = std::min(buttons.length(), locks.length());
    // With the key at 4, j runs over 0, 1 and 2 and opens levels 2, 3 and 4; at j = 3 the test 4 <
    // 4 ends the loop.
    for (int j = 0; j < last && j + 1 < settings().get(lockKey); ++j) {
        componentOn<croc::Button>(buttons[j], "an object without a Button").setInteractable(true);
        locks[j]->setActive(false);
    }
}

// Shows the stored environment's panel and hides the other. Environment 1 resets LevelNumber1 and
// environment 2 resets LevelNumber; other values change nothing.
void Lvl::envcall() {
    const int env = settings().get(keys::env);
    if (env == 1) {
        ENV1->setActive(true);
        ENV2->setActive(false);
        settings().set(keys::LevelNumber1, 1);
    } else if (env == 2) {
        ENV2->setActive(true);
        ENV1->setActive(false);
        settings().set(keys::LevelNumber, 1);
    }
}

void Lvl::click() {
    if (settings().get(keys::SoundOnOff) == 0) button->play();
}

// Mind the numbering: this writes LevelNumber1, which feeds lockNumb1 and so btn1 and loc1, while
// ENV2_Level writes LevelNumber, which feeds btn and loc.
void Lvl::ENV1_Level(int i) {
    click();
    settings().set(keys::LevelNumber1, i);
    loading->setEnabled(true);
    clock().setTimeScale(1);
    // Marks the ad step as done without showing one, so a later ENV2_Level press on this instance
    // skips its ad too.
    if (!ads) ads = true;
    invoke("next_load", loadDelay);
}

void Lvl::ENV2_Level(int i) {
    click();
    settings().set(keys::LevelNumber, i);
    loading->setEnabled(true);
    clock().setTimeScale(1);
    if (!ads) {
        croc::platform::AdsSdk& sdk = world().system<croc::platform::AdsService>()->sdk();
        if (sdk.isInterstitialLoaded()) {
            PelkoAdsTest::instance->Banner_Show();
            sdk.showInterstitial();
        } else {
            adspanel->setActive(true);
        }
        ads = true;
    }
    // Queued whichever ad branch ran; the load does not wait for the ad to be closed.
    invoke("next_load", loadDelay);
}

void Lvl::next_load() {
    world().loadScene("gamplay");
}

}  // namespace croc::game
