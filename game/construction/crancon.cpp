/*
 * Turns the crane's held-button flags into movement and sound. The button operations write only
 * flags and, on release, stop a sound; onFrame reads the flags and moves the parts, so a press
 * shows its effect when the next frame runs and lasts until its release operation is called. The
 * hoist, trolley and slewing branches are independent, and the two directions of a part share one
 * audio source. describe registers the fields and operations and states where the parts have to
 * start for the limits in onFrame to make sense.
 */
#include "game/construction/crancon.hpp"

#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

namespace {

// Called on each frame of movement. The test lets a running clip play on instead of being started
// anew every frame, and it brings back a clip that has ended or that the release of the opposite
// button stopped.
void keepPlaying(croc::AudioSource& sound) {
    if (!sound.isPlaying()) sound.play();
}

// Null when `part` is set and its starting value lies within [low, high].
std::optional<std::string> startsWithin(const croc::Handle<croc::SceneObject>& part, const char* name,
                                        const char* what, float value, float low, float high) {
    if (!part) return std::string(name) + " is not set";
    // Both ends pass: a trolley starting at exactly 1.44 is accepted, though onFrame will then
    // move it only forward, since moving back needs a z above 1.44.
    if (value < low || value > high)
        return fmt::format("{}'s {} starts at {:g}, outside {:g} to {:g}", name, what, value, low, high);
    return std::nullopt;
}

}  // namespace

void CRANCON::describe(croc::TypeBuilder<CRANCON>& t) {
    using T = CRANCON;
    CROC_FIELDS(t, X, right, left, Y, forw, back, Z, animator, up, down, v1, v2, v3);
    CROC_CLASS_FIELDS(t, craobjct);
    CROC_OPS(t, awake, up1, upfalse, down1, downfalse, forward, forwardfalse, back1, backfalse, right1,
             rightfalse, left1, leftfalse);
    t.expect("the slewing part X is set", [](const T& c) -> std::optional<std::string> {
        if (!c.X) return "X is not set";
        return std::nullopt;
    });
    t.expect("the trolley Y starts within its run", [](const T& c) {
        // With Y unset the 0 is never judged, because startsWithin tests the handle first and
        // reports that instead.
        const float z = c.Y ? c.Y->transform().localPosition().z : 0;
        return startsWithin(c.Y, "Y", "local position z", z, trolleyBack, trolleyFront);
    });
    t.expect("the hoist Z starts within its range", [](const T& c) {
        const float y = c.Z ? c.Z->transform().localScale().y : 0;
        return startsWithin(c.Z, "Z", "local scale y", y, hoistBottom, hoistTop);
    });
}

void CRANCON::onCreated() {
    // The handle is class-wide, so it names the CRANCON created last.
    craobjct = this;
}

// The hoist buttons keep their state from the scene; the others start released.
void CRANCON::onStarted() {
    right = false;
    left = false;
    forw = false;
    back = false;
}

void CRANCON::onFrame() {
    const float dt = deltaTime();
    if (up) {
        croc::Transform& hoist = Z->transform();
        // At 2.19 the test passes and the hoist grows to 2.2; the next frame refuses the step. The
        // sound sits inside the test, so a button held at the limit no longer restarts it.
        if (hoist.localScale().y <= hoistTop) {
            hoist.setLocalScale(hoist.localScale() + croc::Vec3(0, hoistStep, 0));
            keepPlaying(*v2);
        }
    }
    if (down) {
        croc::Transform& hoist = Z->transform();
        if (hoist.localScale().y > hoistBottom) {
            hoist.setLocalScale(hoist.localScale() - croc::Vec3(0, hoistStep, 0));
            keepPlaying(*v2);
        }
    }
    if (forw) {
        croc::Transform& trolley = Y->transform();
        if (trolley.localPosition().z <= trolleyFront) {
            // Scaled by the frame time: a frame of 0.02 s moves the trolley 0.04 m, which is also
            // the furthest it can pass 13.8 at that rate.
            trolley.translate(croc::Vec3(0, 0, trolleySpeed * dt), croc::Space::Self);
            keepPlaying(*v3);
        }
    }
    if (back) {
        croc::Transform& trolley = Y->transform();
        if (trolley.localPosition().z > trolleyBack) {
            trolley.translate(croc::Vec3(0, 0, -trolleySpeed * dt), croc::Space::Self);
            keepPlaying(*v3);
        }
    }
    if (right) {
        // A frame of 0.02 s turns X by 0.2 degrees. The left branch uses the same dt, so with both
        // buttons held the two turns cancel.
        X->transform().rotate(croc::Vec3(0, slewSpeed * dt, 0), croc::Space::Self);
        keepPlaying(*v1);
    }
    if (left) {
        X->transform().rotate(croc::Vec3(0, -slewSpeed * dt, 0), croc::Space::Self);
        keepPlaying(*v1);
    }
}

// Each release clears its flag before the sound, so a missing sound still lets go of the button.
void CRANCON::upfalse() {
    up = false;
    v2->stop();
}

void CRANCON::downfalse() {
    down = false;
    v2->stop();
}

void CRANCON::forwardfalse() {
    forw = false;
    v3->stop();
}

void CRANCON::backfalse() {
    back = false;
    v3->stop();
}

void CRANCON::rightfalse() {
    right = false;
    v1->stop();
}

void CRANCON::leftfalse() {
    left = false;
    v1->stop();
}

}  // namespace croc::game
