/*
 * Turns the held button into a push on the car. fire and stop only set a flag; the physics step
 * combines it with the dry state, moves the gauge and then applies the force. The slider itself is
 * the tank, so whatever else sets its value, as NosOff does, changes the fuel.
 */
#include "game/racing/nitro_boost.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/physics/rigid_body.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/slider.hpp"
#include "game/construction/brdgcons.hpp"
#include "game/racing/nos_off.hpp"

namespace croc::game {

void NitroBoost::describe(croc::TypeBuilder<NitroBoost>& t) {
    CROC_FIELDS(t, gauge, boostSpeed, push, burnRate, fillRate, readyAt);
    CROC_OPS(t, fire, stop);
    t.expect("a gauge and rates above 0", [](const NitroBoost& n) -> std::optional<std::string> {
        if (!n.gauge) return std::string("gauge is not set: the nitro has no tank");
        // A fillRate of 0 is allowed: the tank then does not refill by itself.
        if (n.boostSpeed <= 0 || n.push <= 0 || n.burnRate <= 0 || n.fillRate < 0)
            return std::string("boostSpeed, push and burnRate must be above 0, fillRate at least 0");
        return std::nullopt;
    });
    t.expect("the player's car tagged \"Player\"",
             [](const NitroBoost& n) { return missingTags(n.world(), {"Player"}); });
}

void NitroBoost::onCreated() {
    playerTag_ = world().tagId("Player");
}

croc::SceneObject* NitroBoost::playerCar() {
    croc::SceneObject* car = car_.get();
    if (car == nullptr || !car->activeInHierarchy() || car->tagId() != playerTag_) {
        car = world().findWithTagFirst("Player");
        car_.reset(car);
    }
    return car;
}

void NitroBoost::onPhysicsStep() {
    croc::Slider& tank = *gauge;
    const float dt = deltaTime();
    // Between the two limits dry_ keeps its value, which stops the boost flickering near empty. At
    // the default rates a tank at 0.01 needs 6 s to reach 0.25.
    if (tank.value() <= NosOff::drainedGauge)
        dry_ = true;
    else if (tank.value() >= readyAt)
        dry_ = false;
    boosting_ = held_ && !dry_;
    if (!boosting_) {
        tank.setValue(std::min(tank.maxValue(), tank.value() + fillRate * dt));
        return;
    }
    // The gauge burns before the car is looked up, so it falls even when there is no car to push.
    tank.setValue(std::max(tank.minValue(), tank.value() - burnRate * dt));
    croc::SceneObject* car = playerCar();
    if (car == nullptr) return;
    croc::RigidBody* body = car->getComponent<croc::RigidBody>();
    if (body == nullptr)
        throw croc::MissingReference("no rigid body on the object tagged \"Player\"", nullptr);
    const croc::Vec3 forward = car->transform().forward();
    // Only speed along forward counts towards the limit, so a sideways slide does not use it up.
    // Multiplying by the mass gives heavy and light cars the same acceleration.
    if (glm::dot(body->velocity, forward) < boostSpeed) body->addForce(forward * (body->mass * push));
}

}  // namespace croc::game
