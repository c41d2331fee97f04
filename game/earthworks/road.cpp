/*
 * Shows or lowers pieces of road when the player's vehicle enters a trigger volume. The base class
 * interns the tag in onCreated, and each section asks `playerEntered` before it acts, at once or
 * through a delayed call by name. The sections keep no record of earlier entries.
 */
#include "game/earthworks/road.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/contact.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void RoadSection::onCreated() {
    playerTag_ = world().tagId("Player");
}

void road::describe(croc::TypeBuilder<road>& t) {
    CROC_FIELDS(t, road1);
    CROC_OPS(t, roo1234);
}

void road::onTriggerEnter(const croc::Contact& contact) {
    if (playerEntered(contact)) invoke("roo1234", showDelay);
}

void road1::describe(croc::TypeBuilder<road1>& t) {
    CROC_FIELDS(t, road2);
}

void road1::onTriggerEnter(const croc::Contact& contact) {
    if (playerEntered(contact)) road2->setActive(true);
}

void roadnew::describe(croc::TypeBuilder<roadnew>& t) {
    CROC_FIELDS(t, Road_mat, animationfall);
    CROC_OPS(t, road);
}

void roadnew::onTriggerEnter(const croc::Contact& contact) {
    if (!playerEntered(contact)) return;
    invoke("road", finishDelay);
    log().game("collidinggggggg");
}

// Within `roadnew` the plain name `road` means this method and hides the class `road`.
void roadnew::road() {
    Road_mat->setActive(true);
    animationfall->setActive(true);
}

void roaddown::describe(croc::TypeBuilder<roaddown>& t) {
    CROC_FIELDS(t, wheat);
}

void roaddown::onTriggerEnter(const croc::Contact& contact) {
    if (!playerEntered(contact)) return;
    // Held by reference so that the new position reaches the object itself. Only y changes, and
    // the drops add up: from a height of 10 the first entry gives 6 and the second 2.
    croc::Transform& tr = wheat->transform();
    tr.setPosition(tr.position() - croc::Vec3(0, drop, 0));
}

}  // namespace croc::game
