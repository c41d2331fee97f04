/*
 * Steers a car along a list of waypoints by writing its throttle, brake and steering on every
 * physics step. A step first moves the route on, then looks for trouble, then either backs up or
 * drives. The index of the next waypoint ties these together, and an index equal to the list's
 * length marks an open route as finished. The trouble check reads the throttle written on the step
 * before, so it has to run before the new one is set.
 */
#include "platform/vehicle/waypoint_driver.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/rigid_body.hpp"
#include "engine/physics/vehicle.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "platform/vehicle/driving.hpp"

namespace croc::platform {

namespace {

// The y of a unit up vector is the cosine of its tilt, so 0.5 means leaning more than 60 degrees.
constexpr float overturnedUp = 0.5f;  // the car's up below this much of world up: on its side or roof
constexpr float stuckSpeed = 1;       // m/s
constexpr float wantsToGo = 0.2f;     // throttle above this: it is trying to move
constexpr int triesBeforePutBack = 3;
constexpr float putBackHeight = 1;  // m above the waypoint
constexpr float speedGain = 0.5f;   // throttle per m/s short of the wanted speed
constexpr float speedSlack = 0.5f;  // m/s too fast before it brakes
constexpr float brakeLag = 0.3f;    // s between wanting to slow and the brakes biting
constexpr float passedNear = 3;     // a waypoint overshot within this many reach radii counts

}  // namespace

void WaypointDriver::describe(TypeBuilder<WaypointDriver>& t) {
    using D = WaypointDriver;
    CROC_FIELDS(t, vehicle, waypoints, loop, targetSpeed, cornerSpeed, deceleration, reachRadius,
                recoverAfter, reverseTime, nextWaypoint, laps, recoveries);
    CROC_OPS(t, putBack);
    t.expect("has a car to drive", [](const D& d) -> std::optional<std::string> {
        if (d.vehicle.get() == nullptr && d.object().getComponent<Vehicle>() == nullptr)
            return "vehicle is not set and its object has no Vehicle";
        return std::nullopt;
    });
    t.expect("has waypoints", [](const D& d) -> std::optional<std::string> {
        for (int i = 0; i < d.waypoints.length(); ++i)
            if (d.waypoints[i].get() == nullptr)
                return "waypoints[" + std::to_string(i) + "] names no object";
        if (d.waypoints.length() < 2) return "waypoints holds fewer than 2 objects";
        return std::nullopt;
    });
    t.expect("speeds and distances above 0", [](const D& d) -> std::optional<std::string> {
        if (d.targetSpeed <= 0 || d.cornerSpeed <= 0 || d.deceleration <= 0 || d.reachRadius <= 0)
            return "targetSpeed, cornerSpeed, deceleration and reachRadius must all be above 0";
        return std::nullopt;
    });
}

Vehicle* WaypointDriver::car() const {
    if (Vehicle* v = vehicle.get()) return v;
    return object().getComponent<Vehicle>();
}

int WaypointDriver::previousIndex(int index) const {
    // Adding length - 1 instead of subtracting 1 keeps the result from going negative: with 4
    // waypoints, 0 gives 3. The list must not be empty, or this divides by zero.
    return (index + waypoints.length() - 1) % waypoints.length();
}

int WaypointDriver::lastReached() const {
    // Until a waypoint has been reached, the one being driven for takes its place. Afterwards a
    // finished open route of 4 has nextWaypoint 4, which leads back to index 3.
    if (!reached_) return std::min(nextWaypoint, waypoints.length() - 1);
    return previousIndex(std::min(nextWaypoint, waypoints.length()));
}

void WaypointDriver::onPhysicsStep() {
    Vehicle* v = car();
    if (v == nullptr) return;
    const int count = waypoints.length();
    // The index is a reflected field, so it can hold an unusable value; count itself is let
    // through because it means the route is finished.
    if (nextWaypoint < 0 || nextWaypoint > count) nextWaypoint = 0;
    const Transform& t = v->transform();
    const Vec3 position = t.position();
    if (count > 0 && nextWaypoint < count) advance(position);
    if (count == 0 || nextWaypoint >= count) {  // nowhere to go, or the last one of an open route reached
        v->throttle = 0;
        v->brake = 1;
        v->steer = 0;
        return;
    }
    watchForTrouble(*v, deltaTime());
    if (reversingFor_ > 0) {
        reversingFor_ -= deltaTime();
        const float error =
            driving::headingError(position, t.forward(), waypoints[nextWaypoint]->transform().position());
        v->throttle = -1;
        v->brake = 0;
        v->steer = error > 0 ? -1.0f : 1.0f;  // backing up with the wheel the other way points the nose at it
        return;
    }
    drive(*v, position, t.forward());
}

void WaypointDriver::advance(const Vec3& position) {
    const int count = waypoints.length();
    const Vec3 target = waypoints[nextWaypoint]->transform().position();
    const float distance = driving::flatDistance(position, target);
    bool reached = distance <= reachRadius;
    // With a radius of 6 m, a car that slips by 15 m to the side can still count, but not one 20 m
    // away, as the limit is 18 m. The first waypoint of an open route has no leg leading to it, so
    // there the radius alone decides.
    if (!reached && distance <= passedNear * reachRadius && (loop || nextWaypoint > 0)) {
        const Vec3 before = waypoints[previousIndex(nextWaypoint)]->transform().position();
        const Vec3 leg = target - before;
        const Vec3 from = position - target;
        reached = leg.x * from.x + leg.z * from.z > 0;  // beyond it, along the way in
    }
    if (!reached) return;
    reached_ = true;
    triesSinceProgress_ = 0;
    if (nextWaypoint + 1 < count) {
        ++nextWaypoint;
        return;
    }
    ++laps;
    // An open route parks the index at count, which makes onPhysicsStep brake from this same step
    // on.
    nextWaypoint = loop ? 0 : count;
}

void WaypointDriver::drive(Vehicle& v, const Vec3& position, const Vec3& forward) {
    const int count = waypoints.length();
    const Vec3 target = waypoints[nextWaypoint]->transform().position();
    const float error = driving::headingError(position, forward, target);
    // Full lock is asked for once the error reaches the car's largest steering angle: 15 against a
    // maximum of 30 gives half lock. The floor of 1 prevents a division by zero.
    v.steer = clamp(error / std::max(v.maxSteerAngle, 1.0f), -1.0f, 1.0f);

    // The last waypoint of an open route has no corner after it, so the car is not slowed for it
    // in advance.
    float speedThere = targetSpeed;
    if (loop || nextWaypoint + 1 < count) {
        // Before the first waypoint is reached, the car did not come from the previous one in the
        // list, so the turn is measured from where it stands.
        const Vec3 from =
            reached_ ? waypoints[previousIndex(nextWaypoint)]->transform().position() : position;
        const Vec3 after = waypoints[(nextWaypoint + 1) % count]->transform().position();
        speedThere = driving::cornerSpeed(driving::turnAngle(from, target, after), targetSpeed, cornerSpeed);
    }
    // Braking starts a moment after it is called for: that stretch is lost to it.
    const float lost = reachRadius + std::max(v.speed, 0.0f) * brakeLag;
    // At 20 m/s with a radius of 6 m, 6 + 20 * 0.3 = 12 m are lost, so a corner 50 m off is
    // planned for as if it were 38 m off.
    const float distance = std::max(0.0f, driving::flatDistance(position, target) - lost);
    float wanted = std::min(targetSpeed, driving::brakingSpeed(speedThere, distance, deceleration));
    // Pointing away from the waypoint is a corner too.
    wanted = std::min(wanted, driving::cornerSpeed(error, targetSpeed, cornerSpeed));
    const driving::Pedals p = driving::holdSpeed(v.speed, wanted, speedGain, speedSlack);
    v.throttle = p.throttle;
    v.brake = p.brake;
}

void WaypointDriver::watchForTrouble(Vehicle& v, float dt) {
    overturnedFor_ = v.transform().up().y < overturnedUp ? overturnedFor_ + dt : 0;
    if (overturnedFor_ >= recoverAfter) {
        putBack();
        return;
    }
    // The stuck timer rests while backing up, but the overturned check above still runs.
    if (reversingFor_ > 0) return;
    stuckFor_ = v.throttle > wantsToGo && std::fabs(v.speed) < stuckSpeed ? stuckFor_ + dt : 0;
    if (stuckFor_ < recoverAfter) return;
    stuckFor_ = 0;
    // Three stuck spells in a row are answered by reversing and the fourth by putting the car
    // back; reaching a waypoint starts the count again.
    if (++triesSinceProgress_ > triesBeforePutBack) {
        putBack();
        return;
    }
    ++recoveries;
    reversingFor_ = reverseTime;
}

void WaypointDriver::putBack() {
    Vehicle* v = car();
    if (v == nullptr || waypoints.empty()) return;
    const int count = waypoints.length();
    const int from = lastReached();
    int to = std::min(nextWaypoint, count - 1);
    // Both indices agree before the first waypoint is reached and after an open route ends, so the
    // car faces the one after, wrapping round to the first. With a single waypoint they stay equal
    // and the heading is zero.
    if (to == from) to = (from + 1) % count;
    const Vec3 at = waypoints[from]->transform().position();
    Vec3 heading = waypoints[to]->transform().position() - at;
    // Flattened so that a height difference between waypoints does not pitch the car.
    heading.y = 0;
    Transform& t = v->transform();
    t.setPosition(at + Vec3(0, putBackHeight, 0));
    t.setRotation(heading.x == 0 && heading.z == 0 ? Quat(1, 0, 0, 0) : lookRotation(heading));
    // Without this the body would carry its old motion on from the new place.
    if (auto* body = v->object().getComponent<RigidBody>()) {
        body->velocity = Vec3(0, 0, 0);
        body->angularVelocity = Vec3(0, 0, 0);
    }
    v->throttle = 0;
    v->brake = 0;
    v->steer = 0;
    stuckFor_ = overturnedFor_ = reversingFor_ = 0;
    triesSinceProgress_ = 0;
    ++recoveries;
}

}  // namespace croc::platform
