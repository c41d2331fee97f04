#pragma once
// PhysicsSystem: moves rigid bodies and finds contacts on each fixed step,
// then delivers the contact events of that step; answers ray, overlap and
// sweep queries. See physics_system.cpp for the design note. Bullet stays
// behind this header, except for the few entry points other physics pieces
// (vehicles) build on.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/physics_query.hpp"
#include "engine/scene/system.hpp"

class btBroadphasePair;
class btCollisionDispatcher;
class btCollisionObject;
class btConvexShape;
class btTransform;
class btDiscreteDynamicsWorld;
class btRigidBody;
struct btDispatcherInfo;

namespace croc {

namespace physics_detail {
class LinkedPairCache;
}

class Collider;
class RigidBody;
struct Contact;
class World;

// Runs around Bullet's step, once per engine fixed step: beforeStep after the
// engine has handed Bullet the game's changes, afterStep once simulated poses
// and velocities are written back to the scene.
struct StepHook {
    virtual ~StepHook() = default;
    virtual void beforeStep(float dt) = 0;
    virtual void afterStep(float dt) = 0;
};

class PhysicsSystem : public System {
  public:
    static constexpr float gravity = -9.81f;  // m/s², along y

    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    void fixedStep(double dt) override;
    void deliverContacts() override;
    void sceneUnloaded() override;

    std::size_t colliderCount() const;  // colliders in the physics world (live ones)
    std::size_t contactCount() const;   // pairs touching as of the last step
    std::uint64_t stepCount() const;
    std::size_t boundsPairCount() const;         // pairs of overlapping bounds Bullet's broadphase holds
    std::size_t simulatedCount() const;          // rigid bodies Bullet simulates
    std::size_t awakeCount() const;              // of those, the ones not asleep
    bool isAsleep(const RigidBody& body) const;  // simulated, and put to sleep by Bullet

    // Queries (see physics_query.hpp). Directions need not be unit length.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                 const QueryFilter& filter = {});
    // Every hit along the ray, nearest first; returns how many (`hits` is replaced).
    std::size_t raycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::vector<RaycastHit>& hits,
                           const QueryFilter& filter = {});
    // The colliders overlapping the shape, in scene order; returns how many (`out` is replaced).
    std::size_t overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out,
                              const QueryFilter& filter = {});
    std::size_t overlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, std::vector<Collider*>& out,
                           const QueryFilter& filter = {});
    // The first collider a shape moving from `from` to `to` touches; `distance` is how far it got.
    bool sweepSphere(Vec3 from, Vec3 to, float radius, RaycastHit& hit, const QueryFilter& filter = {});
    // An upright capsule: `halfHeight` is half the distance between its two cap centres.
    bool sweepCapsule(Vec3 from, Vec3 to, float radius, float halfHeight, RaycastHit& hit,
                      const QueryFilter& filter = {});

    // For other physics pieces. The dynamics world holds the simulated bodies and
    // every solid collider that can touch them; it is stepped only while it has bodies
    // or step hooks.
    btDiscreteDynamicsWorld& dynamicsWorld();
    btRigidBody* bulletBody(const RigidBody& body);               // nullptr unless Bullet simulates it
    Collider* colliderOf(const btCollisionObject* object) const;  // nullptr if not ours
    void addStepHook(StepHook* hook);
    void removeStepHook(StepHook* hook);

    // Engine side: what colliders and rigid bodies report of themselves.
    void colliderLive(Collider& collider);
    void colliderOff(Collider& collider);   // while live: its touching pairs end, triggers report leave
    void colliderGone(Collider& collider);  // destroyed while still live (scene unload): silently
    void rigidBodyLive(RigidBody& body);
    void rigidBodyOff(RigidBody& body);
    void rigidBodyGone(RigidBody& body);
    void rigidBodiesChanged();  // which collider moves with which rigid body may have changed

  private:
    friend class physics_detail::LinkedPairCache;
    struct Body;
    struct Sim;
    struct State;
    enum class PairKind : std::uint8_t;

    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    PairKind pairKind(Body& a, Body& b);
    RigidBody* rigidBodyOf(Body& body);
    void integrate(float dt);
    void syncLive();
    void sync(Body& body, bool simulated = false);
    void submitBounds(Body& body, float moved);
    void testPairs();
    void updatePairs();
    void startPairs();
    void endPairsOf(Body& body, bool report);
    void endPair(std::size_t index);
    const Contact& sideOf(Body& body);
    void compactPairs();
    std::uint32_t pendingSide(Body& body);
    void queue(int event, Body& a, Body& b);
    struct ContactSide;
    bool mayHear(int event, const ContactSide& side);
    void deliver(int event, SceneObject& object, const Contact& contact);
    void flushDead(bool unloading);
    void joinPending();
    void removeFromBullet(Body& body);
    void removeBody(Body& body);

    // Dynamics (physics_dynamics.cpp).
    void rebuildStructure();
    void prepareSims();
    void simulate(float dt);
    void placeProxy(Body& body, float moved);
    void addProxy(Body& body);
    void dropProxy(Body& body);
    void leaveSim(Body& body);
    Sim& simFor(RigidBody& body);
    void buildSim(Sim& sim);
    void applyMaterial(Sim& sim);
    void destroySim(std::uint32_t index);
    void writeBack(Sim& sim);
    bool queryAccepts(const Body& body, const QueryFilter& filter);
    std::size_t overlapShape(btConvexShape& shape, const btTransform& pose, std::vector<Collider*>& out,
                             const QueryFilter& filter);
    bool sweepUprightCapsule(Vec3 from, Vec3 to, float radius, float halfHeight, RaycastHit& hit,
                             const QueryFilter& filter);

    World& world_;
    std::unique_ptr<State> s_;
};

}  // namespace croc
