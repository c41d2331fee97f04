/*
 * Runs the bridge-building machine as a chain of button flags, trigger stops and operations.
 * Buttons set flags, and `onFrame` turns them into movement within fixed bounds. A stop met by the
 * trigger hides itself, halts the drive and swaps the cameras and control panels for the next
 * task; `scndjack`, `panel` and `panelpicked` end that task and bring the driving view back. Other
 * classes reach the machine through the class-wide `po`, set at creation.
 */
#include "game/construction/brdgcons.hpp"

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/contact.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/scene_walk.hpp"
#include "engine/scene/world.hpp"
#include "game/construction/jackscrpt.hpp"

namespace croc::game {

namespace {

// Its y of -0.86 lies inside the lift's range, 0.04 below `liftTop` and 0.64 above `liftBottom`,
// so both lift buttons still work from here.
const croc::Vec3 liftPose{1.2f, -0.86f, 0.64f};          // the lift lowered, panel stage and after
const croc::Vec3 secondJackPose{0.396f, 0.349f, 3.37f};  // jeck1 at the second jack stop
const croc::Vec3 panelJackPose{0.4f, 0.35f, 0.7f};       // jeck1 once the lift is done
const croc::Vec3 deckPose{-3.49f, 49.01f, 0.01f};        // cubepanels once the panel is picked

// One frame's step of a held part, in its own axes; its sound starts if it is silent.
void step(croc::SceneObject& part, const croc::Vec3& delta, croc::AudioSource& sound) {
    part.transform().translate(delta, croc::Space::Self);
    if (!sound.isPlaying()) sound.play();
}

}  // namespace

// Walks the scene once per tag and stops at the first object that carries it. The opening words
// are added only for the first missing tag: with "jack" and "lastjeck" absent the result reads: no
// object is tagged "jack", "lastjeck".
std::optional<std::string> missingTags(const croc::World& world,
                                       std::initializer_list<std::string_view> tags) {
    std::string missing;
    for (std::string_view tag : tags) {
        const bool found = croc::walkScene(world.roots(), [&](const croc::SceneObject& o) {
                               return o.compareTag(tag) ? croc::Walk::Stop : croc::Walk::Continue;
                           }) != nullptr;
        if (found) continue;
        missing += missing.empty() ? "no object is tagged " : ", ";
        missing += "\"" + std::string(tag) + "\"";
    }
    if (missing.empty()) return std::nullopt;
    return missing;
}

void brdgcons::describe(croc::TypeBuilder<brdgcons>& t) {
    CROC_FIELDS(t, X, Y, forw, back, forw1, back12, Z, animator, up, down, jack, mainfor, jackfor, jackcube,
                jackcube2, jeck1, jeck12, jeckcube2, jeck13, cam1, cam2, cam3, cubecontol, brdgcube,
                panelpickcube, brdgepanel, brdgepanel2);
    CROC_CLASS_FIELDS(t, po);
    CROC_FIELDS(t, cubepanels, brgefirstcube, pfor, pback, jackf, jackb, blockup, blockdown, v1, v2, v3);
    CROC_OPS(t, forward, forwardfalse, back1, backfalse, forward1, forwardfalse1, back2, backfalse2, up1,
             upfalse, down1, downfalse, jackup, scndjack, cams, panel, panelpicked, wait1);
    t.expect("the road holds the stops \"jack\", \"jack1\", \"lastjeck\" and \"panelpick\"",
             [](const brdgcons& b) {
                 return missingTags(b.world(), {"jack", "jack1", "lastjeck", "panelpick"});
             });
    t.expect("X, Y and Z are set", [](const brdgcons& b) -> std::optional<std::string> {
        if (!b.X || !b.Y || !b.Z) return "the carrier X, the machine Y and the lift Z are all needed to move";
        return std::nullopt;
    });
}

// The tag ids are looked up once here, so `onTriggerEnter` compares plain numbers. A later
// brdgcons replaces an earlier one in `po`.
void brdgcons::onCreated() {
    po = this;
    jackTag_ = world().tagId("jack");
    jack1Tag_ = world().tagId("jack1");
    lastjeckTag_ = world().tagId("lastjeck");
    panelpickTag_ = world().tagId("panelpick");
}

void brdgcons::onStarted() {
    forw = false;
    back = false;
    mainfor->setActive(true);
    pfor->setActive(true);
}

// Each held direction moves its part while its bound, tested before the step, allows.
void brdgcons::onFrame() {
    const float dt = deltaTime();
    // Because the bound is tested before the move, a part can pass it by up to one step: at 0.02 s
    // a frame the lift moves 0.01, so from exactly -0.82 it ends at -0.81 and then stops.
    if (up && Z->transform().localPosition().y <= liftTop) step(*Z, {0, liftSpeed * dt, 0}, *v1);
    if (down && Z->transform().localPosition().y > liftBottom) step(*Z, {0, -liftSpeed * dt, 0}, *v1);
    // Y moves along its own z axis but is bounded by the y of its local position, which is
    // measured in its parent's axes. The bounds hold only while Y is turned so that its z runs
    // along the parent's y.
    if (forw && Y->transform().localPosition().y <= machineFront) step(*Y, {0, 0, driveSpeed * dt}, *v2);
    if (back && Y->transform().localPosition().y > machineRear) step(*Y, {0, 0, -driveSpeed * dt}, *v2);
    if (forw1 && X->transform().localPosition().z <= carrierFront) step(*X, {0, 0, driveSpeed * dt}, *v3);
    if (back12 && X->transform().localPosition().z > carrierRear) step(*X, {0, 0, -driveSpeed * dt}, *v3);
}

// Forward and back share the sound `v2`. If the other direction is still held and can move, `step`
// starts the sound again on the next frame.
void brdgcons::forwardfalse() {
    forw = false;
    v2->stop();
}

void brdgcons::backfalse() {
    back = false;
    v2->stop();
}

void brdgcons::forwardfalse1() {
    forw1 = false;
    v3->stop();
}

void brdgcons::backfalse2() {
    back12 = false;
    v3->stop();
}

void brdgcons::upfalse() {
    up = false;
    v1->stop();
}

void brdgcons::downfalse() {
    down = false;
    v1->stop();
}

// Clears the flags without waiting for a button release; a flag left set would keep the machine
// rolling past the stop.
void brdgcons::stopDriving() {
    forwardfalse();
    backfalse();
}

void brdgcons::onTriggerEnter(const croc::Contact& contact) {
    if (contact.tagId == jackTag_) {
        firstJackStop(contact.otherObject());
    } else if (contact.tagId == jack1Tag_) {
        secondJackStop(contact.otherObject());
    } else if (contact.tagId == lastjeckTag_) {
        liftStop(contact.otherObject());
    } else if (contact.tagId == panelpickTag_) {
        panelStop(contact.otherObject());
    }
}

// Hands control from driving to the jack carrier: the driving panel goes off, the carrier's comes
// on, and the camera changes from `cam1` to `cam2`. `scndjack` undoes the carrier panel and the
// camera, but not the driving panel.
void brdgcons::firstJackStop(croc::SceneObject& stop) {
    stop.setActive(false);
    jack->setBool("jack", true);
    jackfor->setActive(true);
    jackf->setActive(true);
    mainfor->setActive(false);
    stopDriving();
    jackcube->setActive(true);
    log().game("jack");
    cam1->setActive(false);
    cam2->setActive(true);
}

void brdgcons::secondJackStop(croc::SceneObject& stop) {
    jack->setBool("jack", true);
    stop.setActive(false);
    jackfor->setActive(true);
    mainfor->setActive(false);
    stopDriving();
    jeck1->setActive(true);
    // The same `jeck1` object serves more than once: it is placed here for the second stop and
    // moved again by `panel`.
    jeck1->transform().setLocalPosition(secondJackPose);
    jeck12->setActive(false);
    log().game("jack");
    cam1->setActive(false);
    cam2->setActive(true);
    jackcube2->setActive(true);
}

// Both `mainfor` and `pfor` go off, so driving stays closed during the lift work. `panel` turns on
// only `mainfor` again; `pfor` is left to the caller that finishes the panel pick-up.
void brdgcons::liftStop(croc::SceneObject& stop) {
    jack->setBool("jack", true);
    stop.setActive(false);
    stopDriving();
    cam1->setActive(false);
    cam3->setActive(true);
    cubecontol->setActive(true);
    brdgcube->setActive(true);
    mainfor->setActive(false);
    pfor->setActive(false);
    blockup->setActive(true);
    pback->setActive(true);
}

void brdgcons::panelStop(croc::SceneObject& stop) {
    mainfor->setActive(false);
    stop.setActive(false);
    cubecontol->setActive(true);
    cam3->setActive(true);
    cam1->setActive(false);
    stopDriving();
    pback->setActive(false);
}

void brdgcons::jackup() {
    jack->setBool("jack", false);
}

// A jack is placed: the carrier panel goes and the driving camera returns in 2 s.
void brdgcons::scndjack() {
    jackfor->setActive(false);
    // The carrier flags are cleared along with its panel, since `onFrame` would otherwise go on
    // moving X.
    forw1 = false;
    back12 = false;
    v3->stop();
    jackcube->setActive(false);
    jackcube2->setActive(false);
    // The string must match the operation name `cams` listed in `describe`, so rename both
    // together.
    invoke("cams", 2);
}

void brdgcons::cams() {
    cam1->setActive(true);
    cam2->setActive(false);
}

// The lift is done: back to driving, to the panel stop.
void brdgcons::panel() {
    jeck1->setActive(true);
    jeck1->transform().setLocalPosition(panelJackPose);
    mainfor->setActive(true);
    cubecontol->setActive(false);
    cam3->setActive(false);
    cam1->setActive(true);
    jeck13->setActive(false);
    // Needs a jackscrpt reachable through `pl` at this point.
    jackscrpt::pl->jeckof();
    down = false;
    v1->stop();
    up = false;
    Z->transform().setLocalPosition(liftPose);
    panelpickcube->setActive(true);
    brdgepanel->setActive(true);
}

// The flags are cleared along with the pose; with one still set, `onFrame` would move the lift
// away from it again.
void brdgcons::resetLift() {
    up = false;
    down = false;
    v1->stop();
    Z->transform().setLocalPosition(liftPose);
}

void brdgcons::panelpicked() {
    startSequence(wait1(), "wait1");
    resetLift();
    mainfor->setActive(true);
    cubecontol->setActive(false);
    cam3->setActive(false);
    cam1->setActive(true);
    cubepanels->transform().setLocalPosition(deckPose);
    brdgcube->setActive(false);
    brgefirstcube->setActive(true);
}

croc::Sequence brdgcons::wait1() {
    co_await croc::wait(2);
}

}  // namespace croc::game
