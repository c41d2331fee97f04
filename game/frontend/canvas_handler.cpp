/*
 * Moves the player through the selection by switching off one layer and switching on the next:
 * play screen, environment, crocodile, levels. The back operations undo one step each. The choices
 * travel through the settings store, where env and Croc are written on the way, and lockNumb
 * decides whether environment 2 may be entered.
 */
#include "game/frontend/canvas_handler.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui_layer.hpp"
#include "game/frontend/lvl.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

namespace {
constexpr int secondEnvironmentOpensAt = 6;  // lockNumb from which environment 2 is open
constexpr double noticeSeconds = 2;
}  // namespace

void Canvas_handler::describe(croc::TypeBuilder<Canvas_handler>& t) {
    CROC_FIELDS(t, button, LevelCanvas, playscreen, Envcanvas, Crocodile, lockbtn, ins);
    CROC_CLASS_FIELDS(t, busobj, win);
    CROC_OPS(t, BusSelect, Envselection, Envselectionback, env1, env2, crocback, crocselect, back, insoff);
}

void Canvas_handler::onCreated() {
    // Set on creation, ahead of the start step, so other code can reach this handler through the
    // class-wide handle.
    busobj = this;
}

void Canvas_handler::onStarted() {
    if (settings().get(keys::lockNumb) >= secondEnvironmentOpensAt) lockbtn->setActive(false);
}

void Canvas_handler::BusSelect() {
    if (settings().get(keys::SoundOnOff) == 0) button->play();
    Envcanvas->setEnabled(true);
    playscreen->setEnabled(false);
}

void Canvas_handler::Envselection() {
    playscreen->setEnabled(false);
    Envcanvas->setEnabled(true);
}

void Canvas_handler::Envselectionback() {
    Envcanvas->setEnabled(false);
    playscreen->setEnabled(true);
}

void Canvas_handler::env1() {
    settings().set(keys::env, 1);
    Envcanvas->setEnabled(false);
    Crocodile->setEnabled(true);
}

void Canvas_handler::env2() {
    // The lock mark is only a picture, so the press checks lockNumb itself. At 5 the notice shows
    // for 2 s and neither env nor the layers change; at 6 the choice goes through.
    if (settings().get(keys::lockNumb) < secondEnvironmentOpensAt) {
        ins->setActive(true);
        invoke("insoff", noticeSeconds);
        return;
    }
    settings().set(keys::env, 2);
    Envcanvas->setEnabled(false);
    Crocodile->setEnabled(true);
    lockbtn->setActive(false);
}

void Canvas_handler::crocback() {
    Crocodile->setEnabled(false);
    Envcanvas->setEnabled(true);
}

void Canvas_handler::crocselect() {
    settings().set(keys::Croc, 0);
    Crocodile->setEnabled(false);
    LevelCanvas->setEnabled(true);
    // In the forward flow env1 or env2 has already stored env by now.
    Lvl::l->envcall();
}

void Canvas_handler::back() {
    LevelCanvas->setEnabled(false);
    Crocodile->setEnabled(true);
}

void Canvas_handler::insoff() {
    ins->setActive(false);
}

}  // namespace croc::game
