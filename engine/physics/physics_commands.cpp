/*
 * Lets scripts push rigid bodies and check physics results. Each command or expectation is a
 * lambda that first requires its minimum word count, then reads its words by position, finds the
 * world's PhysicsSystem or an object's RigidBody, and asks it. An expectation answers with a
 * Found: empty when it holds, otherwise the text of what was found instead. Wrong input, such as
 * an unknown trailing word or an object without a body, throws a ScriptError rather than counting
 * as a failed expectation.
 */
#include "engine/physics/physics_commands.hpp"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/world.hpp"
#include "engine/script/script_runner.hpp"

namespace croc {

namespace {

using Found = std::optional<std::string>;
using Args = ScriptRunner::Args;

// Reads the words `at` to `at + 2` without checking that they exist, so callers must first require
// a count that covers them.
Vec3 vec3(const Args& a, std::size_t at) {
    return {ScriptRunner::real(a[at]), ScriptRunner::real(a[at + 1]), ScriptRunner::real(a[at + 2])};
}

PhysicsSystem& physicsOf(ScriptRunner& r) {
    return ScriptRunner::need(r.world().system<PhysicsSystem>(), "physics");
}

RigidBody& bodyOf(ScriptRunner& r, const std::string& ref) {
    SceneObject& o = r.object(ref);
    auto* body = o.getComponent<RigidBody>();
    if (body == nullptr) throw ScriptError(fmt::format("'{}' has no RigidBody", o.path()));
    return *body;
}

// The trailing word `triggers` makes a query see trigger volumes too.
QueryFilter filterOf(const Args& a, std::size_t at) {
    QueryFilter filter;
    // The word is optional, but any other word in its place throws, so a misspelt `triggers` can't
    // quietly run as a query for solid colliders.
    if (a.size() > at) {
        if (a[at] != "triggers")
            throw ScriptError(fmt::format("expected 'triggers' or nothing, found '{}'", a[at]));
        filter.hitTriggers = true;
    }
    return filter;
}

// Holds when the collider hit is on the object `ref` names, or nothing was hit and `ref` is `none`.
Found sameObject(ScriptRunner& r, Collider* hit, const std::string& ref) {
    // `none` is tested before the lookup, so it is never taken as an object's name.
    if (ref == "none") return hit == nullptr ? Found{} : Found{hit->object().path()};
    SceneObject& want = r.object(ref);
    // Compares the objects, not the colliders: on an object with several colliders, a hit on any
    // of them counts.
    if (hit != nullptr && &hit->object() == &want) return {};
    return Found{hit != nullptr ? hit->object().path() : "nothing"};
}

Found vectorWithin(const Vec3& v, const Vec3& want, double tol) {
    // The negated `<=` also makes a NaN component fail, since every comparison with NaN is false.
    // The limit is inclusive: with a tolerance of 0.5, 2.5 matches 2. One axis out of range
    // reports all three.
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(v[i] - want[i]) <= tol)) return fmt::format("{} {} {}", v.x, v.y, v.z);
    return {};
}

void addExpectations(ScriptRunner& runner) {
    runner.addExpectation("expect raycast X Y Z DX DY DZ DIST OBJ|none [triggers]",
                          "the first solid collider a ray from X Y Z along DX DY DZ meets within DIST m is "
                          "on OBJ (none: it meets "
                          "nothing); `triggers` lets it stop at trigger volumes too",
                          [](ScriptRunner& r, const Args& a) -> Found {
                              r.require(a, 8);
                              RaycastHit hit;
                              const bool any = physicsOf(r).raycast(
                                  vec3(a, 0), vec3(a, 3), ScriptRunner::real(a[6]), hit, filterOf(a, 8));
                              // The hit's collider is read only when the ray met something; a miss
                              // passes null, which `none` accepts.
                              return sameObject(r, any ? hit.collider : nullptr, a[7]);
                          });
    runner.addExpectation(
        "expect raydistance X Y Z DX DY DZ DIST D [TOL]",
        "that ray's first hit is D m away (TOL 0.0001); a ray that meets nothing fails",
        [](ScriptRunner& r, const Args& a) -> Found {
            r.require(a, 8);
            RaycastHit hit;
            // The word after D is the tolerance here, so this form has no place for `triggers` and
            // passes no filter.
            if (!physicsOf(r).raycast(vec3(a, 0), vec3(a, 3), ScriptRunner::real(a[6]), hit))
                return Found{"no hit"};
            const double want = ScriptRunner::number(a[7]);
            return std::fabs(hit.distance - want) <= ScriptRunner::tolerance(a, 8)
                       ? Found{}
                       : Found{fmt::format("{}", hit.distance)};
        });
    runner.addExpectation(
        "expect overlap X Y Z RADIUS N [triggers]",
        "N colliders (solid ones, or triggers too) overlap the sphere of RADIUS m at X Y Z",
        [](ScriptRunner& r, const Args& a) -> Found {
            r.require(a, 5);
            std::vector<Collider*> found;
            const std::size_t n =
                physicsOf(r).overlapSphere(vec3(a, 0), ScriptRunner::real(a[3]), found, filterOf(a, 5));
            // An N of 0 checks that the sphere is empty.
            return static_cast<int>(n) == ScriptRunner::integer(a[4]) ? Found{} : Found{fmt::format("{}", n)};
        });
    runner.addExpectation("expect velocity OBJ X Y Z [TOL]",
                          "the object's rigid body moves at X Y Z m/s, each axis within TOL (0.0001)",
                          [](ScriptRunner& r, const Args& a) -> Found {
                              r.require(a, 4);
                              // Compares the component's own field, which the physics step
                              // refreshes from Bullet while the body is awake.
                              return vectorWithin(bodyOf(r, a[0]).velocity, vec3(a, 1),
                                                  ScriptRunner::tolerance(a, 4));
                          });
    runner.addExpectation(
        "expect angularvelocity OBJ X Y Z [TOL]",
        "the object's rigid body turns at X Y Z rad/s about the world axes, each within TOL (0.0001)",
        [](ScriptRunner& r, const Args& a) -> Found {
            r.require(a, 4);
            return vectorWithin(bodyOf(r, a[0]).angularVelocity, vec3(a, 1), ScriptRunner::tolerance(a, 4));
        });
    runner.addExpectation("expect asleep OBJ true|false",
                          "the object's rigid body is simulated and at rest (Bullet put it to sleep)",
                          [](ScriptRunner& r, const Args& a) -> Found {
                              r.require(a, 2);
                              // isAsleep is also false for a body that isn't simulated, so `false`
                              // holds for a kinematic one as well as for one that is awake.
                              const bool asleep = physicsOf(r).isAsleep(bodyOf(r, a[0]));
                              return asleep == ScriptRunner::boolean(a[1]) ? Found{}
                                                                           : Found{asleep ? "true" : "false"};
                          });
}

}  // namespace

void addPhysicsCommands(ScriptRunner& runner) {
    runner.section("physics (engine/physics)");
    runner.addCommand("impulse OBJ X Y Z", "gives the object's simulated rigid body an impulse of X Y Z N s",
                      [](ScriptRunner& r, const Args& a) {
                          r.require(a, 4);
                          // A body's pending impulse reaches Bullet at the start of the next
                          // physics step, so `expect velocity` shows its effect only after that
                          // step.
                          bodyOf(r, a[0]).addImpulse(vec3(a, 1));
                      });
    addExpectations(runner);
}

}  // namespace croc
