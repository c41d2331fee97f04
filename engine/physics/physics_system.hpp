#pragma once
// PhysicsSystem: moves rigid bodies and finds contacts on each fixed step,
// then delivers the contact events of that step. See physics_system.cpp for
// the design note. Bullet stays behind this header.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/scene/system.hpp"

class btBroadphasePair;
class btCollisionDispatcher;
struct btDispatcherInfo;

namespace croc {

class Collider;
class RigidBody;
class World;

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
    std::size_t boundsPairCount() const;  // pairs of overlapping bounds Bullet's broadphase holds

    // Engine side: what colliders and rigid bodies report of themselves.
    void colliderLive(Collider& collider);
    void colliderOff(Collider& collider);   // while live: its touching pairs end, triggers report leave
    void colliderGone(Collider& collider);  // destroyed while still live (scene unload): silently
    void rigidBodyLive(RigidBody& body);
    void rigidBodyOff(RigidBody& body);
    void rigidBodyGone(RigidBody& body);
    void rigidBodiesChanged();  // which collider moves with which rigid body may have changed

  private:
    struct Body;
    struct State;
    enum class PairKind : std::uint8_t;

    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    PairKind pairKind(Body& a, Body& b);
    RigidBody* rigidBodyOf(Body& body);
    void integrate(float dt);
    void sync(Body& body);
    void submitBounds(Body& body, float moved);
    void updatePairs();
    void endPairsOf(Body& body, bool report);
    void compactPairs();
    void queue(int event, Body& a, Body& b);
    void flushDead(bool unloading);
    void removeBody(Body& body);

    World& world_;
    std::unique_ptr<State> s_;
};

}  // namespace croc
