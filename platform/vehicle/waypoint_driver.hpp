#pragma once
// A rival: drives a Vehicle round a list of waypoint objects.
//
// It steers for the next waypoint and counts it reached within `reachRadius`
// (or once past it along the way in, near it); after the last it goes on at the first when
// `loop` is set, and every pass of the last is a lap. It holds `targetSpeed`
// on the straights and plans its braking for the corner ahead: the turn at
// the next waypoint sets the speed to take it at (`cornerSpeed` for a right
// angle, more for gentler turns) and it brakes at `deceleration` to get there.
//
// Recovery: a car that wants to go but has hardly moved for `recoverAfter`
// seconds backs up for `reverseTime` with the wheel the other way, then drives
// on; one that is still stuck after three tries, or lies on its side or roof
// for `recoverAfter`, is put back on the track at the last waypoint it reached,
// upright and facing the next, at rest.
//
// Runs on every physics step, before the physics step reads the inputs.

#include "engine/core/list.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class Vehicle;
}

namespace croc::platform {

class WaypointDriver final : public Behaviour {
  public:
    Handle<Vehicle> vehicle;  // the car it drives; the Vehicle on its own object when not set
    List<Handle<SceneObject>> waypoints;
    bool loop = true;
    float targetSpeed = 25;    // m/s on the straights
    float cornerSpeed = 10;    // m/s through a right-angle turn
    float deceleration = 8;    // m/s² its braking plans for
    float reachRadius = 6;     // m
    float recoverAfter = 2;    // s stuck or overturned before it recovers
    float reverseTime = 1.5f;  // s it backs up for when stuck

    int nextWaypoint = 0;  // read back: the waypoint it drives for
    int laps = 0;          // read back: passes of the last waypoint
    int recoveries = 0;    // read back: times it backed up or was put back on the track

    static void describe(TypeBuilder<WaypointDriver>& t);
    void onPhysicsStep() override;
    // Puts the car back at the last waypoint reached, upright, facing the next one, at rest.
    void putBack();

  private:
    Vehicle* car() const;
    void advance(const Vec3& position);
    void drive(Vehicle& v, const Vec3& position, const Vec3& forward);
    void watchForTrouble(Vehicle& v, float dt);
    int previousIndex(int index) const;
    int lastReached() const;

    float stuckFor_ = 0;
    float overturnedFor_ = 0;
    float reversingFor_ = 0;
    int triesSinceProgress_ = 0;
    bool reached_ = false;  // some waypoint has been reached
};

}  // namespace croc::platform
