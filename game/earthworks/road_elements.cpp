/*
 * Finishes a road once an object tagged "lvl4b" arrives. Control passes along a timed chain: the
 * entry schedules `road`, which swaps the objects and cameras, freezes the truck and schedules
 * `win`, which reports to the linked script_handler. The trigger starts this chain at most once
 * per instance, because `finishing_` is not reset.
 */
#include "game/earthworks/road_elements.hpp"

#include <optional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/contact.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/construction/brdgcons.hpp"
#include "game/hunt/script_handler.hpp"

namespace croc::game {

void road_elements::describe(croc::TypeBuilder<road_elements>& t) {
    using T = road_elements;
    CROC_FIELDS(t, Road_mat, cube, colliders, rockani, cam, camoof, rcccanvas, truck, a);
    CROC_OPS(t, road, win);
    t.expect("a truck with a RigidBody", [](const T& r) -> std::optional<std::string> {
        // The handle is tested first because the next test reads a component through it.
        if (!r.truck) return "truck is not set";
        if (r.truck->getComponent<croc::RigidBody>() == nullptr) return "truck has no RigidBody to freeze";
        return std::nullopt;
    });
    t.expect("a is set", [](const T& r) -> std::optional<std::string> {
        if (!r.a) return "a names no script_handler: the finished road never wins";
        return std::nullopt;
    });
    t.expect("the finishing object tagged \"lvl4b\"",
             [](const T& r) { return missingTags(r.world(), {"lvl4b"}); });
}

void road_elements::onCreated() {
    finishTag_ = world().tagId("lvl4b");
}

void road_elements::onTriggerEnter(const croc::Contact& contact) {
    if (contact.tagId != finishTag_) return;
    // Without this guard each further entry would schedule another `road` and so another `win`.
    // The log below stands outside it, so repeated entries still show up there.
    if (!finishing_) {
        finishing_ = true;
        invoke("road", finishDelay);
    }
    log().game("collidinggggggg");
}

void road_elements::road() {
    cube->setActive(false);
    Road_mat->setActive(true);
    rockani->setActive(true);
    cam->setActive(true);
    camoof->setActive(false);
    rcccanvas->setActive(false);
    auto* body = truck->getComponent<croc::RigidBody>();
    // Thrown after the swaps but before `win` is scheduled, so without a body the finished road is
    // visible and no win follows from this call.
    if (body == nullptr) throw croc::MissingReference("no RigidBody on truck", &truck);
    // Assigned, not combined, so it replaces whatever constraints the body had.
    body->constraints = croc::RigidBodyConstraints::FreezePosition;
    invoke("win", winDelay);
}

void road_elements::win() {
    a->EndCanWin();
}

}  // namespace croc::game
