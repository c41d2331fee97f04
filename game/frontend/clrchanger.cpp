/*
 * Lets the player browse crocodile skins and buy them with the score. The stored color is the
 * index of the skin on show: browsing moves it, then the texture, the select or buy control and
 * the arrows are brought in line with it. Ownership is one stored flag per paid skin, and a
 * purchase writes both the flag and the reduced score.
 */
#include "game/frontend/clrchanger.hpp"

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/errors.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

namespace {
constexpr int lastSkin = 4;
}

void clrchanger::describe(croc::TypeBuilder<clrchanger>& t) {
    CROC_FIELDS(t, a1, a2, a3, a4, a5, RockMat, left1, right1, select, score1, score2, score3, score4, scor,
                scor1, cli);
    CROC_CLASS_FIELDS(t, cl);
    CROC_OPS(t, left, right, purchase1, purchase2, purchase3, purchase4, scorecall, btns);
}

void clrchanger::onStarted() {
    scorecall();
    cl = this;
    scor->setText(std::to_string(settings().get(keys::score)));
    // Each start goes back to the free skin, whatever was shown before.
    settings().set(keys::color, 0);
    setTexture(texture(settings().get(keys::color)));
    btns();
}

void clrchanger::scorecall() {
    std::string score = std::to_string(settings().get(keys::score));
    scor->setText(score);
    scor1->setText(score);
}

// An end only switches off its own arrow. That is enough because color moves one step at a time:
// going from 4 to 0 passes 3, where both arrows are switched on again.
void clrchanger::btns() {
    int color = settings().get(keys::color);
    if (color == 0) {
        left1->setInteractable(false);
    } else if (color == lastSkin) {
        right1->setInteractable(false);
    } else {
        left1->setInteractable(true);
        right1->setInteractable(true);
    }
}

void clrchanger::left() {
    browse(-1);
}

void clrchanger::right() {
    browse(+1);
}

// A step past either end leaves color as it is: at 4, a step of +1 still clicks and redraws skin
// 4. A stored value outside 0 to 4 skips all but the arrows.
void clrchanger::browse(int step) {
    int color = settings().get(keys::color);
    if (color >= 0 && color <= lastSkin) {
        cli->play();
        if (step < 0 && color >= 1) settings().set(keys::color, color - 1);
        if (step > 0 && color <= lastSkin - 1) settings().set(keys::color, color + 1);
        showSkin(settings().get(keys::color));
    }
    btns();
}

void clrchanger::showSkin(int k) {
    setTexture(texture(k));
    if (k == 0) {
        select->setActive(true);
        for (int i = 1; i <= lastSkin; ++i)
            buyControl(i)->setActive(false);
        return;
    }
    // Skin 0 has no flag, so skin k uses entry k - 1 of skinKeys; k = 0 must have returned above.
    if (settings().get(keys::skinKeys[static_cast<std::size_t>(k - 1)]) == 1) {
        select->setActive(true);
        for (int i = 1; i <= lastSkin; ++i)
            buyControl(i)->setActive(false);
    } else {
        for (int i = 1; i <= lastSkin; ++i)
            buyControl(i)->setActive(i == k);
    }
}

void clrchanger::purchase(int skin) {
    int score = settings().get(keys::score);
    // The threshold is tested but only the price is taken: skin 2 needs 2000 and costs 1000, so a
    // score of 2300 drops to 1300.
    if (score < threshold(skin)) return;
    settings().set(keys::skinKeys[static_cast<std::size_t>(skin - 1)], 1);
    settings().set(keys::score, score - price(skin));
    buyControl(skin)->setActive(false);
    select->setActive(true);
    scorecall();
}

void clrchanger::setTexture(const std::shared_ptr<croc::Texture>& texture) {
    if (!RockMat) throw croc::MissingReference("no material in RockMat", &RockMat);
    RockMat->mainTexture = texture;
}

// `k` is 0 to 4: every caller keeps `color` in that range before it asks.
const std::shared_ptr<croc::Texture>& clrchanger::texture(int k) const {
    switch (k) {
        case 1:
            return a2;
        case 2:
            return a3;
        case 3:
            return a4;
        case 4:
            return a5;
        default:
            return a1;
    }
}

croc::Handle<croc::SceneObject>& clrchanger::buyControl(int k) {
    switch (k) {
        case 1:
            return score1;
        case 2:
            return score2;
        case 3:
            return score3;
        default:
            return score4;
    }
}

}  // namespace croc::game
