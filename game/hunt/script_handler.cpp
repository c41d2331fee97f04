#include "game/hunt/script_handler.hpp"

#include <fmt/format.h>

#include <string>

#include "engine/audio/audio.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/ads/pelko_ads_test.hpp"
#include "game/frontend/main_menu.hpp"
#include "game/hunt/crocanicontrol.hpp"
#include "game/hunt/mange_quorvin.hpp"
#include "game/hunt/thirdpe.hpp"
#include "game/state/keys.hpp"
#include "game/state/saturating.hpp"

namespace croc::game {

namespace {

// Hunger meter thresholds of the star display, the rating and the fail.
constexpr float threeStars = 0.6f;
constexpr float twoStars = 0.15f;
constexpr float oneStar = 0.01f;
constexpr float winDeduction = 0.1f;  // takes back the refill of the last kill
constexpr int lastLevelNumber = 10;
constexpr int lastMachineLevel = 20;

// What a win of each star count adds to the score and the bonus figure the end screen shows.
struct StarBand {
    int added;
    const char* figure;
};
constexpr StarBand bands[] = {{25, "50"}, {50, "75"}, {100, "100"}};

croc::Slider& meter() {
    return *mange_quorvin::manageobject->mainSlider;
}

// Whether `object` or any object below it carries a T.
template <class T>
bool holds(const croc::SceneObject& object) {
    if (object.getComponent<T>() != nullptr) return true;
    for (const auto& child : object.children())
        if (holds<T>(*child)) return true;
    return false;
}

template <class T>
bool sceneHolds(const croc::World& world) {
    for (const auto& root : world.roots())
        if (holds<T>(*root)) return true;
    return false;
}

}  // namespace

void script_handler::describe(croc::TypeBuilder<script_handler>& t) {
    CROC_FIELDS(t, EndCanvas, MOBILE, StarNumber, imageFailed, imageComplete, star1, star2, star3, Ads,
                succespanel, s1, s2, s3, scor, scor2, cam1, cam2, extra, thircam, thir);
    CROC_CLASS_FIELDS(t, game, fail);
    CROC_OPS(t, EndCan, endcanadd, EndCanWin, suce, WinCan, winad, loadingoff, lastLevel, reward12);
    t.expect("its scene holds a level manager", [](const script_handler& s) -> std::optional<std::string> {
        if (sceneHolds<mange_quorvin>(s.object().world())) return std::nullopt;
        return std::string("no mange_quorvin in the scene; the outcome reads its hunger meter");
    });
    t.loadsScene("PlayScreen1");
}

// A fail left over from an earlier level would make this one impossible to lose.
void script_handler::onCreated() {
    game = this;
    fail = false;
}

void script_handler::onStarted() {
    Ads = false;
    crocodileFree_ = !sceneHolds<crocanicontrol>(world());
}

void script_handler::onFrame() {
    Main_Menu::intime += deltaTime();  // the running total of game time the menu keeps too
    const float v = meter().value();
    if (v < threeStars) star3->setEnabled(false);
    if (v < twoStars) star2->setEnabled(false);
    if (v < oneStar) {
        star1->setEnabled(false);
        if (!fail) {
            // A fault in the fail path aborts only EndCan; the guard still goes up, so it starts once.
            world().guarded(*this, "EndCan", [this] { EndCan(); });
            fail = true;
        }
    }
}

void script_handler::EndCan() {
    invoke("endcanadd", 5);
    if (!crocodileFree_) {
        crocanicontrol::cro->death();
        cam1->setActive(true);
        cam2->setActive(false);
    }
    fail = true;
    log().game("fail");
}

void script_handler::endcanadd() {
    world().system<croc::Audio>()->setMasterVolume(0);
    scor->setText(std::to_string(settings().get(keys::score)));
    EndCanvas->setEnabled(true);
    imageFailed->setActive(true);
    imageComplete->setActive(false);
    MOBILE->setEnabled(false);
    extra->setActive(false);
    thircam->setActive(false);
    thir->setActive(false);
    mange_quorvin::manageobject->loading->setActive(true);
    invoke("winad", 1);
}

void script_handler::EndCanWin() {
    extra->setActive(false);
    MOBILE->setEnabled(false);
    thirdpe::win1 = false;
    invoke("suce", 1);
    croc::Slider& slider = meter();
    slider.setValue(slider.value() - winDeduction);

    // Bands from three stars down, each reading the meter afresh; exact edges match none.
    croc::SettingsStore& store = settings();
    auto award = [&](int stars) {
        StarNumber = stars;
        store.set(keys::score, addSaturated(store.get(keys::score), bands[stars - 1].added));
        s1->setActive(true);
        if (stars >= 2) s2->setActive(true);
        if (stars >= 3) s3->setActive(true);
    };
    if (slider.value() > threeStars) award(3);
    if (slider.value() > twoStars && slider.value() < threeStars) award(2);
    if (slider.value() > oneStar && slider.value() < twoStars) award(1);

    if (StarNumber >= 1 && StarNumber <= 3) {
        const StarBand& band = bands[StarNumber - 1];
        scor->setText(std::to_string(store.get(keys::score) - band.added));
        scor2->setText(band.figure);
    }

    if (crocodileFree_) {
        // A machine level: its levels run 1 to 20 on LevelNumber and keep no stars.
        if (const int level = store.get(keys::LevelNumber); level < lastMachineLevel)
            store.set(keys::LevelNumber, level + 1);
    } else {
        recordHuntWin();
    }

    invoke("WinCan", 4);
    mange_quorvin::manageobject->tim = false;
}

// The hunt's star keys and level advance of a win rated StarNumber.
void script_handler::recordHuntWin() {
    croc::SettingsStore& store = settings();
    const int level = store.get(keys::LevelNumber);
    if (const auto key = keys::starKey(1, level); !key.empty()) {
        store.set(key, StarNumber);
        if (level == 2) log().game(fmt::format("L2Star   {}", store.get(key)));
    }
    if (const auto key = keys::starKey(2, store.get(keys::LevelNumber1)); !key.empty())
        store.set(key, StarNumber);

    const int env = store.get(keys::env);
    auto advance = [&](std::string_view levelKey) {
        if (store.get(levelKey) <= lastLevelNumber - 1) store.set(levelKey, store.get(levelKey) + 1);
        if (store.get(levelKey) == lastLevelNumber) invoke("lastLevel", 1);
    };
    if (env == 1) advance(keys::LevelNumber);
    if (env == 2) advance(keys::LevelNumber1);
}

void script_handler::suce() {
    succespanel->setActive(true);
}

void script_handler::WinCan() {
    world().system<croc::Audio>()->setMasterVolume(0);
    EndCanvas->setEnabled(true);
    imageFailed->setActive(false);
    imageComplete->setActive(true);
    MOBILE->setEnabled(false);
    extra->setActive(false);
    thir->setActive(false);
    mange_quorvin::manageobject->loading->setActive(true);
    invoke("winad", 1);
}

// The curtain lifts after every end screen; only the ads are once per level (a revive
// followed by a win would otherwise leave the curtain over the completed screen).
void script_handler::winad() {
    invoke("loadingoff", 1);
    if (Ads) return;
    PelkoAdsTest::instance->Banner_Show();
    PelkoAdsTest::instance->instertial_show();
    Ads = true;
}

void script_handler::loadingoff() {
    mange_quorvin::manageobject->loading->setActive(false);
}

void script_handler::lastLevel() {
    clock().setTimeScale(1);
    world().loadScene("PlayScreen1");
}

void script_handler::reward12() {
    clock().setTimeScale(1);
    EndCanvas->setEnabled(false);
    world().system<croc::Audio>()->setMasterVolume(1);
    meter().setValue(1);
    star1->setEnabled(true);
    star2->setEnabled(true);
    star3->setEnabled(true);
    imageFailed->setActive(false);
    imageComplete->setActive(false);
    MOBILE->setEnabled(true);
    if (!crocodileFree_) {
        crocanicontrol::cro->deathoff();
        cam1->setActive(false);
        cam2->setActive(true);
    }
    fail = false;
}

}  // namespace croc::game
