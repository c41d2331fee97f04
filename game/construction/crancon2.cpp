/*
 * Turns a crane's slewing part while a button flag is set, with one sound for both directions. The
 * press operations set the flags, onFrame applies them, and the release operations clear them and
 * stop the sound.
 */
#include "game/construction/crancon2.hpp"

#include <optional>
#include <string>

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void crancon2::describe(croc::TypeBuilder<crancon2>& t) {
    using T = crancon2;
    CROC_FIELDS(t, X, right, left, v1);
    CROC_CLASS_FIELDS(t, sou);
    CROC_OPS(t, awake, right1, rightfalse, left1, leftfalse);
    t.expect("the slewing part X is set", [](const T& c) -> std::optional<std::string> {
        if (!c.X) return "X is not set";
        return std::nullopt;
    });
}

void crancon2::onCreated() {
    // Class-wide, so it names the crancon2 created last.
    sou = this;
}

void crancon2::onStarted() {
    // Drops any state saved with the scene, so the crane stands still until a button is pressed.
    right = false;
    left = false;
}

void crancon2::onFrame() {
    const float dt = deltaTime();
    if (right) {
        X->transform().rotate(croc::Vec3(0, slewSpeed * dt, 0), croc::Space::Self);
        // Tested first because this runs every frame: a clip that is already playing goes on
        // undisturbed.
        if (!v1->isPlaying()) v1->play();
    }
    if (left) {
        X->transform().rotate(croc::Vec3(0, -slewSpeed * dt, 0), croc::Space::Self);
        if (!v1->isPlaying()) v1->play();
    }
}

// The flag first, so a missing sound still lets go of the button.
void crancon2::rightfalse() {
    right = false;
    v1->stop();
}

void crancon2::leftfalse() {
    left = false;
    v1->stop();
}

}  // namespace croc::game
