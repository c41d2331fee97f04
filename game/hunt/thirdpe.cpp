/*
 * Runs the crocodile's part in a hunt level: its kill target, start position, bites, water
 * contact, movement sounds and sprint stamina. A bite spans two calls: the trigger contact hides
 * the prey and shows a carcass, and `bitef`, invoked 3 seconds later, counts the kill, refills the
 * hunger meter and reports a reached target to script_handler. The movement value `ani1` of
 * crocanicontrol drives both sounds and stamina, while `water111` keeps the footsteps silent.
 */
#include "game/hunt/thirdpe.hpp"

#include <string>

#include "engine/physics/collider.hpp"
#include "engine/physics/contact.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/hunt/crocanicontrol.hpp"
#include "game/hunt/mange_quorvin.hpp"
#include "game/hunt/script_handler.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

namespace {

// Kill targets by level 1 to 10.
constexpr std::array<int, 10> targets1 = {1, 2, 3, 5, 7, 8, 11, 15, 17, 18};
// Indexed by level - 1, like targets1: level 4 asks for 4 kills here and 5 there.
constexpr std::array<int, 10> targets2 = {1, 2, 3, 4, 5, 7, 8, 12, 16, 20};

// The civls entry each tag of preyTags shows: "sheep" shares civil6's display.
constexpr std::array<int, 13> carcassByTag = {0, 1, 2, 3, 4, 5, 6, 8, 11, 9, 5, 7, 10};

constexpr float stepThreshold = 0.2f;  // movement above it walks (or swims)

bool holdsObjectNamed(const croc::SceneObject& o, std::string_view name) {
    if (o.name() == name) return true;
    for (const auto& ch : o.children())
        if (holdsObjectNamed(*ch, name)) return true;
    return false;
}

}  // namespace

// Environment 1, level 7 reads targets1[6], which is 11. The 0 for an unknown level or environment
// tells onCreated to keep the `b` the scene supplied.
int thirdpe::killTarget(int environment, int level) {
    if (level < 1 || level > 10) return 0;
    const auto i = static_cast<std::size_t>(level - 1);
    if (environment == 1) return targets1[i];
    if (environment == 2) return targets2[i];
    return 0;
}

void thirdpe::describe(croc::TypeBuilder<thirdpe>& t) {
    using T = thirdpe;
    CROC_FIELDS(t, mobile, swim, civls, kills, valus, a, b, win, kj, runq, mainSlider, swim1, walk1, walk2,
                swim3);
    CROC_CLASS_FIELDS(t, th, win1, water111);
    CROC_OPS(t, posste, bitef, bitoff);
    t.expect("civls holds the 12 carcass displays", [](const T& c) -> std::optional<std::string> {
        if (c.civls.size() != carcassCount)
            return "civls holds " + std::to_string(c.civls.size()) + " entries, the bite needs 12";
        return std::nullopt;
    });
    t.expect("the scene has a start position \"pos\"", [](const T& c) -> std::optional<std::string> {
        for (const auto& root : c.world().roots())
            if (holdsObjectNamed(*root, "pos")) return std::nullopt;
        return "no scene object is named \"pos\": the crocodile stays where the scene placed it";
    });
}

// The level's kill target.
void thirdpe::onCreated() {
    th = this;
    kills = 0;
    // Tag names are resolved to ids once, so the contact handlers compare numbers only.
    waterTag_ = world().tagId("water");
    for (std::size_t i = 0; i < preyTags.size(); ++i)
        preyTags_[i] = world().tagId(preyTags[i]);

    const int environment = settings().get(keys::env);
    if (environment == 1) {
        if (int target = killTarget(1, settings().get(keys::LevelNumber)); target != 0) b = target;
    } else if (environment == 2) {
        if (int target = killTarget(2, settings().get(keys::LevelNumber1)); target != 0) b = target;
    }
    // `a` counts down the kills still to make and is what the display shows; `kills` counts up
    // towards `b`.
    a = b;
    settings().set(keys::killing, a);
    valus->setText(std::to_string(settings().get(keys::killing)));
}

void thirdpe::onStarted() {
    invoke("posste", 1);
}

void thirdpe::posste() {
    croc::SceneObject* pos = world().find("pos");
    if (pos == nullptr) throw croc::MissingReference("no scene object named \"pos\"", nullptr);
    transform().setPosition(pos->transform().position());
    transform().setEulerAngles(pos->transform().eulerAngles());
}

// The position in preyTags_ picks the display: position 7 gives 8, and positions 5 and 10 both
// give 5. A tag that is not prey gives -1.
int thirdpe::carcassOf(std::uint32_t tagId) const {
    for (std::size_t i = 0; i < preyTags_.size(); ++i)
        if (preyTags_[i] == tagId) return carcassByTag[i];
    return -1;
}

// Water entry, and the bite of prey the model touched within the last 0.5 s.
void thirdpe::onTriggerEnter(const croc::Contact& contact) {
    if (contact.tagId == waterTag_) swim = true;
    crocanicontrol& model = *crocanicontrol::cro;
    // Water is noted before these early returns, so entering it registers whether or not a bite is
    // possible.
    if (!model.col) return;
    const int carcass = carcassOf(contact.tagId);
    if (carcass < 0) return;
    contact.otherParent().setActive(false);
    civls[carcass]->setActive(true);
    model.bite1();
    mobile->setEnabled(false);
    // The touch controls stay off until this call switches them back on.
    invoke("bitef", 3);
    model.collides();
    model.enemykil = true;
}

void thirdpe::onTriggerStay(const croc::Contact& contact) {
    if (contact.tagId != waterTag_) return;
    if (crocanicontrol::cro->ani1 > stepThreshold) {
        swim3->setActive(true);
        // Stay contacts repeat, so the sound starts only when it is not already playing.
        // `water111` goes up here, with the first swimming movement, and not on entry.
        if (!swim1->isPlaying()) {
            swim1->play();
            walk1->stop();
            walk2->stop();
            water111 = true;
        }
    } else {
        swim3->setActive(false);
        swim1->stop();
    }
}

void thirdpe::onTriggerLeave(const croc::Contact& contact) {
    if (contact.tagId != waterTag_) return;
    swim = false;
    swim1->stop();
    swim3->setActive(false);
    water111 = false;
}

// End of a bite: the kill counts.
void thirdpe::bitef() {
    crocanicontrol::cro->bite1false();
    // `bitef` receives no index of the carcass shown, so it hides all of them.
    for (int i = 0; i < carcassCount; ++i)
        civls[i]->setActive(false);
    --a;
    ++kills;
    mobile->setEnabled(true);
    croc::Slider& meter = *mange_quorvin::manageobject->mainSlider;
    // Worth ten seconds of hunger at the manager's fall of 0.01 per second.
    meter.setValue(meter.value() + 0.1f);
    // EndCanWin clears `win1`; later bites still count and feed, but leave the display and the
    // outcome alone.
    if (win1) {
        valus->setText(std::to_string(a));
        if (!win && kills == b) {
            script_handler::game->EndCanWin();
            win = true;
        }
    }
}

// Footsteps, then the sprint stamina.
void thirdpe::onFrame() {
    const float ani1 = crocanicontrol::cro->ani1;
    if (!water111) {
        if (ani1 > stepThreshold && !walk1->isPlaying()) {
            walk1->play();
            walk2->play();
        }
        if (ani1 <= stepThreshold) {
            walk1->stop();
            walk2->stop();
        }
    } else {
        walk1->stop();
        walk2->stop();
    }

    croc::Slider& stamina = *mainSlider;
    if (stamina.value() < 1) {
        // An empty bar disables the sprint button, and only a value above 0.4 enables it again; in
        // between it stays as it was. From empty, that takes a little over 4 seconds of refilling.
        if (stamina.value() == 0) {
            kj->setPressBindingEnabled(false);
        } else if (stamina.value() > 0.4f) {
            kj->setPressBindingEnabled(true);
        }
        // `runq` still holds the previous frame's answer here, so refilling begins one frame after
        // `ani1` drops below 1.
        if (ani1 <= 1 && !runq) stamina.setValue(stamina.value() + 0.1f * deltaTime());
    }
    if (ani1 < 1) runq = false;
    if (ani1 > 1) runq = true;
    // Kept outside the block above so that a full bar can start to drain; sprinting empties it in
    // 5 seconds.
    if (ani1 > 1 && runq) stamina.setValue(stamina.value() - 0.2f * deltaTime());
}

}  // namespace croc::game
