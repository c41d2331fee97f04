// Rigid-body dynamics on Bullet's discrete dynamics world.
//
// The contact world (physics_system.cpp) keeps one collision object per
// collider and finds the game's contact events; the dynamics world beside it
// holds what pushes and is pushed:
//   - a simulated body (mass above 0, not kinematic) is one btRigidBody whose
//     compound shape holds its solid colliders' shapes (shared with the
//     contact world), placed in the body object's frame;
//   - every other solid collider, while any body is simulated, is a kinematic
//     proxy that follows the collider. A proxy that moved is awake for that
//     step, so Bullet gives it the velocity of its move and it pushes what it
//     meets; a proxy at rest sleeps and lets resting bodies sleep on it.
//   - triggers are not there at all: they never push anything.
// Each engine fixed step is one Bullet step (no substeps), so runs are
// deterministic and contact events come one set per step. Before it, the
// game's own writes are handed over: transform changes teleport, velocity
// changes, forces, impulses and torques, material changes. After it, awake
// bodies write their poses and velocities back to their objects and their
// colliders follow in the contact world.
//
// Which collider stands for what (part, proxy, nothing) is worked out again
// only when that can have changed: a collider or rigid body came or went, a
// trigger flag or a layer changed, a body gained or lost its mass.

#include <cmath>

#include "engine/physics/physics_state.hpp"
#include "engine/scene/world.hpp"

namespace croc {

using namespace physics_detail;

namespace {

// A proxy that jumps further than this in one step was placed, not moved: it pushes nothing.
constexpr btScalar placementJump = 2.0f;

int layerBit(int layer) {
    return layer >= 0 && layer < layerCount ? static_cast<int>(1u << layer) : 0;
}

// Damping as Bullet takes it (the share of speed lost per second) from a decay rate.
btScalar damping(float rate) {
    return rate > 0 ? btScalar(1 - std::exp(-rate)) : btScalar(0);
}

void readPose(const Transform& t, Vec3& position, Quat& rotation) {
    if (t.parent() == nullptr) {
        position = t.localPosition();
        rotation = t.localRotation();
    } else {
        position = t.position();
        rotation = t.rotation();
    }
}

}  // namespace

btDiscreteDynamicsWorld& PhysicsSystem::dynamicsWorld() {
    return s_->dynamics;
}

std::size_t PhysicsSystem::simulatedCount() const {
    return s_->sims.size();
}

std::size_t PhysicsSystem::awakeCount() const {
    std::size_t n = 0;
    for (const auto& sim : s_->sims)
        n += sim->bullet.isActive() ? 1 : 0;
    return n;
}

bool PhysicsSystem::isAsleep(const RigidBody& body) const {
    return body.sim_ != RigidBody::noSlot && body.sim_ < s_->sims.size() &&
           s_->sims[body.sim_]->body == &body && !s_->sims[body.sim_]->bullet.isActive();
}

btRigidBody* PhysicsSystem::bulletBody(const RigidBody& body) {
    prepareSims();
    return body.sim_ != RigidBody::noSlot && body.sim_ < s_->sims.size() && s_->sims[body.sim_]->body == &body
               ? &s_->sims[body.sim_]->bullet
               : nullptr;
}

Collider* PhysicsSystem::colliderOf(const btCollisionObject* object) const {
    if (object == nullptr || object->getUserPointer() == nullptr) return nullptr;
    switch (object->getUserIndex()) {
        case ColliderObject: {
            auto* b = static_cast<Body*>(object->getUserPointer());
            return &b->object == object ? b->collider : nullptr;
        }
        case ProxyObject: {
            auto* b = static_cast<Body*>(object->getUserPointer());
            return b->proxy.get() == object ? b->collider : nullptr;
        }
        case SimObject: {
            auto* sim = static_cast<Sim*>(object->getUserPointer());
            return &sim->bullet == object && !sim->parts.empty() ? sim->parts.front()->collider : nullptr;
        }
        default:
            return nullptr;
    }
}

void PhysicsSystem::addStepHook(StepHook* hook) {
    if (hook != nullptr && std::find(s_->hooks.begin(), s_->hooks.end(), hook) == s_->hooks.end())
        s_->hooks.push_back(hook);
}

void PhysicsSystem::removeStepHook(StepHook* hook) {
    std::erase(s_->hooks, hook);
}

// ---- structure -------------------------------------------------------------------

void PhysicsSystem::rebuildStructure() {
    State& s = *s_;
    s.structureDirty = false;
    bool anyDynamic = false;
    for (RigidBody* body : s.moving) {
        body->wasDynamic_ = body->isDynamic();
        anyDynamic = anyDynamic || body->wasDynamic_;
    }
    if (!anyDynamic && s.sims.empty() && s.proxyCount == 0) return;

    for (auto& sim : s.sims)
        sim->parts.clear();
    for (Body* b : s.live) {
        b->sim = ~0u;
        const bool solid = !b->trigger;
        RigidBody* owner = solid ? rigidBodyOf(*b) : nullptr;
        if (owner != nullptr && owner->isDynamic()) {
            dropProxy(*b);
            Sim& sim = simFor(*owner);
            b->sim = sim.index;
            sim.parts.push_back(b);
        } else if (solid && anyDynamic) {
            if (!b->proxy) addProxy(*b);
        } else {
            dropProxy(*b);
        }
    }
    for (std::size_t i = s.sims.size(); i-- > 0;) {
        Sim& sim = *s.sims[i];
        if (sim.parts.empty() || !sim.body->isDynamic() || sim.body->slot_ == RigidBody::noSlot) {
            destroySim(static_cast<std::uint32_t>(i));
        } else {
            sim.dirty = true;  // its children are rebuilt from sim.parts
        }
    }
}

PhysicsSystem::Sim& PhysicsSystem::simFor(RigidBody& body) {
    State& s = *s_;
    if (body.sim_ != RigidBody::noSlot) return *s.sims[body.sim_];
    auto sim = std::make_unique<Sim>(body);
    sim->index = static_cast<std::uint32_t>(s.sims.size());
    sim->bullet.setUserPointer(sim.get());
    sim->bullet.setUserIndex(SimObject);
    sim->velocity = body.velocity;
    sim->angularVelocity = body.angularVelocity;
    sim->bullet.setLinearVelocity(toBt(body.velocity));
    sim->bullet.setAngularVelocity(toBt(body.angularVelocity));
    body.sim_ = sim->index;
    s.sims.push_back(std::move(sim));
    return *s.sims.back();
}

void PhysicsSystem::destroySim(std::uint32_t index) {
    State& s = *s_;
    Sim& sim = *s.sims[index];
    for (Body* part : sim.parts)
        part->sim = ~0u;
    if (sim.bullet.getBroadphaseHandle() != nullptr) s.dynamics.removeRigidBody(&sim.bullet);
    sim.body->sim_ = RigidBody::noSlot;
    if (index + 1 != s.sims.size()) {
        std::swap(s.sims[index], s.sims.back());
        Sim& moved = *s.sims[index];
        moved.index = index;
        moved.body->sim_ = index;
        for (Body* part : moved.parts)
            part->sim = index;
    }
    s.sims.pop_back();
}

// The shape is rebuilt from the parts' current poses, in the body object's frame.
void PhysicsSystem::buildSim(Sim& sim) {
    State& s = *s_;
    sim.dirty = false;
    readPose(sim.body->transform(), sim.position, sim.rotation);
    const btTransform frame(toBt(sim.rotation), toBt(sim.position));
    const btTransform toLocal = frame.inverse();
    for (int i = sim.compound.getNumChildShapes(); i-- > 0;)
        sim.compound.removeChildShapeByIndex(i);
    for (Body* part : sim.parts)
        sim.compound.addChildShape(toLocal * part->object.getWorldTransform(), part->shape.get());
    sim.compound.recalculateLocalAabb();
    sim.bullet.setWorldTransform(frame);
    sim.bullet.setInterpolationWorldTransform(frame);
    const int group = layerBit(sim.parts.front()->layer);
    const int mask = static_cast<int>(sim.parts.front()->mask);
    if (sim.bullet.getBroadphaseHandle() == nullptr) {
        s.dynamics.addRigidBody(&sim.bullet, group, mask);
    } else {
        sim.bullet.getBroadphaseHandle()->m_collisionFilterGroup = group;
        sim.bullet.getBroadphaseHandle()->m_collisionFilterMask = mask;
    }
    sim.material.mass = -1;  // the shape changed: inertia and sweep sizes with it
    applyMaterial(sim);
    s.dynamics.updateSingleAabb(&sim.bullet);
    sim.bullet.activate(true);
}

void PhysicsSystem::applyMaterial(Sim& sim) {
    const RigidBody& b = *sim.body;
    const Sim::Material m{b.mass,       b.drag,       b.angularDrag,         b.friction,
                          b.bounciness, b.useGravity, b.continuousCollision, b.constraints};
    if (m == sim.material) return;
    sim.material = m;
    btRigidBody& r = sim.bullet;
    btVector3 inertia(0, 0, 0);
    sim.compound.calculateLocalInertia(m.mass, inertia);
    r.setMassProps(m.mass, inertia);
    r.updateInertiaTensor();
    r.setDamping(damping(m.drag), damping(m.angularDrag));
    r.setFriction(std::max(0.0f, m.friction));
    r.setRestitution(std::clamp(m.bounciness, 0.0f, 1.0f));
    if (m.useGravity) {
        r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(s_->dynamics.getGravity());
    } else {
        r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(btVector3(0, 0, 0));
    }
    const btScalar linear = b.positionFrozen() ? 0 : 1;
    const btScalar angular = b.rotationFrozen() ? 0 : 1;
    r.setLinearFactor(btVector3(linear, linear, linear));
    r.setAngularFactor(btVector3(angular, angular, angular));
    // A fast body sweeps a sphere well inside its shape, from the step's start to its end.
    btVector3 lo, hi;
    sim.compound.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    const btScalar smallest = std::max(btScalar(0), std::min(half.x(), std::min(half.y(), half.z())));
    r.setCcdMotionThreshold(m.continuousCollision ? smallest : 0);
    r.setCcdSweptSphereRadius(m.continuousCollision ? smallest * 0.5f : 0);
    r.activate(true);
}

void PhysicsSystem::leaveSim(Body& b) {
    if (b.sim == ~0u) return;
    Sim& sim = *s_->sims[b.sim];
    std::erase(sim.parts, &b);
    sim.compound.removeChildShape(b.shape.get());
    sim.dirty = true;
    b.sim = ~0u;
    s_->structureDirty = true;
}

void PhysicsSystem::addProxy(Body& b) {
    State& s = *s_;
    b.proxy =
        std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, b.shape.get()));
    btRigidBody& p = *b.proxy;
    p.setCollisionFlags(p.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    p.setWorldTransform(b.object.getWorldTransform());
    p.setInterpolationWorldTransform(b.object.getWorldTransform());
    // Bullet multiplies the two sides' friction and restitution: 1 leaves the body's own.
    p.setFriction(1);
    p.setRestitution(1);
    p.setUserPointer(&b);
    p.setUserIndex(ProxyObject);
    s.dynamics.addRigidBody(&p, layerBit(b.layer), static_cast<int>(b.mask));
    p.setActivationState(ISLAND_SLEEPING);
    ++s.proxyCount;
}

void PhysicsSystem::dropProxy(Body& b) {
    if (!b.proxy) return;
    State& s = *s_;
    if (b.proxyAwake) std::erase(s.movingProxies, &b);
    b.proxyAwake = false;
    s.dynamics.removeRigidBody(b.proxy.get());
    b.proxy.reset();
    --s.proxyCount;
}

// The collider moved (`moved` m): its proxy follows and is awake for this step.
void PhysicsSystem::placeProxy(Body& b, btScalar moved) {
    btRigidBody& p = *b.proxy;
    p.setWorldTransform(b.object.getWorldTransform());
    if (moved > placementJump) p.setInterpolationWorldTransform(b.object.getWorldTransform());
    if (!b.proxyAwake) {
        b.proxyAwake = true;
        s_->movingProxies.push_back(&b);
    }
    p.setActivationState(ACTIVE_TAG);
}

void PhysicsSystem::prepareSims() {
    State& s = *s_;
    if (s.structureDirty) rebuildStructure();
    for (auto& sim : s.sims) {
        if (!sim->dirty) continue;
        for (Body* part : sim->parts)
            sync(*part, true);
        buildSim(*sim);
    }
}

// ---- the step ----------------------------------------------------------------------

void PhysicsSystem::simulate(float dt) {
    State& s = *s_;
    if (s.structureDirty) rebuildStructure();
    for (std::size_t i = 0; i < s.movingProxies.size();) {
        Body& b = *s.movingProxies[i];
        if (b.movedStep == s.step) {
            ++i;
            continue;
        }
        btRigidBody& p = *b.proxy;  // came to rest: it sleeps, and pushes nothing
        p.setInterpolationWorldTransform(p.getWorldTransform());
        p.setLinearVelocity(btVector3(0, 0, 0));
        p.setAngularVelocity(btVector3(0, 0, 0));
        p.setActivationState(ISLAND_SLEEPING);
        b.proxyAwake = false;
        s.movingProxies[i] = s.movingProxies.back();
        s.movingProxies.pop_back();
    }
    for (auto& simPtr : s.sims) {
        Sim& sim = *simPtr;
        RigidBody& body = *sim.body;
        btRigidBody& r = sim.bullet;
        if (sim.dirty) {
            buildSim(sim);
        } else {
            applyMaterial(sim);
            Vec3 position;
            Quat rotation;
            readPose(body.transform(), position, rotation);
            if (position != sim.position || rotation != sim.rotation) {  // the game placed it
                const btTransform pose(toBt(rotation), toBt(position));
                r.setWorldTransform(pose);
                r.setInterpolationWorldTransform(pose);
                sim.position = position;
                sim.rotation = rotation;
                r.activate(true);
            }
        }
        if (body.positionFrozen()) body.velocity = Vec3(0, 0, 0);
        if (body.rotationFrozen()) body.angularVelocity = Vec3(0, 0, 0);
        if (body.velocity != sim.velocity) {
            r.setLinearVelocity(toBt(body.velocity));
            sim.velocity = body.velocity;
            r.activate(true);
        }
        if (body.angularVelocity != sim.angularVelocity) {
            r.setAngularVelocity(toBt(body.angularVelocity));
            sim.angularVelocity = body.angularVelocity;
            r.activate(true);
        }
        const Vec3 zero(0, 0, 0);
        if (body.force_ != zero || body.impulse_ != zero || body.torque_ != zero) {
            r.applyCentralForce(toBt(body.force_));
            r.applyCentralImpulse(toBt(body.impulse_));
            r.applyTorque(toBt(body.torque_));
            body.force_ = body.impulse_ = body.torque_ = zero;
            r.activate(true);
        }
    }
    for (StepHook* hook : s.hooks)
        hook->beforeStep(dt);
    s.dynamics.stepSimulation(dt, 0, dt);
    for (auto& sim : s.sims) {
        const bool awake = sim->bullet.isActive();
        if (awake || sim->awake) writeBack(*sim);
        sim->awake = awake;
    }
    for (StepHook* hook : s.hooks)
        hook->afterStep(dt);
}

void PhysicsSystem::writeBack(Sim& sim) {
    RigidBody& body = *sim.body;
    const btTransform& pose = sim.bullet.getWorldTransform();
    Transform& t = body.transform();
    if (t.parent() == nullptr) {
        t.setLocalPosition(fromBt(pose.getOrigin()));
        t.setLocalRotation(fromBt(pose.getRotation()));
    } else {
        t.setPosition(fromBt(pose.getOrigin()));
        t.setRotation(fromBt(pose.getRotation()));
    }
    readPose(t, sim.position, sim.rotation);
    sim.velocity = body.velocity = fromBt(sim.bullet.getLinearVelocity());
    sim.angularVelocity = body.angularVelocity = fromBt(sim.bullet.getAngularVelocity());
    for (Body* part : sim.parts)
        sync(*part, true);
}

}  // namespace croc
