// The physics step and contact delivery.
//
// Requirements: on each fixed step move the rigid bodies, then find which
// enabled colliders on active objects touch, and report per pair trigger enter
// (first step of overlap), stay (every later step) and leave (first step
// apart, or when a collider is disabled, deactivated, destroyed or switches
// between trigger and solid), and collision enter for solid pairs with a rigid
// body. Events of a step are delivered after it, in a fixed order, and a
// scene unload drops every pair without a word.
//
// Algorithm, per step:
//   1. Integrate the rigid bodies without mass (semi-implicit Euler: velocity,
//      then position).
//   2. Sync: a collider whose transform chain changed since its last sync (the
//      transforms' change stamps say so without any arithmetic) has its world
//      pose and shape computed and compared with what Bullet has; only a
//      collider that moved or changed hands Bullet a new transform, and new
//      bounds only when it left its old ones. The bounds are widened by a
//      slack of twice the last step's travel (0.1 to 1 m), so a moving
//      collider is refiled in the broadphase only every few steps. A collider whose
//      trigger flag switched while touching ends its pairs here and forms no
//      new pair until the next step. A solid collider's kinematic proxy in
//      the dynamics world follows it.
//   3. Simulate (physics_dynamics.cpp): one Bullet step of the dynamics world,
//      then the simulated bodies' poses and velocities are written back to
//      their objects and their colliders synced again.
//   4. The broadphase (grid_broadphase.hpp: a uniform hash grid, big colliders
//      on a list of their own; measured against Bullet's tree, it keeps a still
//      field out of the broadphase entirely) updates the pairs of overlapping
//      bounds of the colliders whose bounds changed; our near callback runs
//      the exact test only for pairs that can report anything (spheres and
//      boxes by our own tests, narrow_phase.hpp, which give Bullet's answer
//      without its contact points; other shapes by Bullet's test once their
//      unwidened bounds meet), and
//      records the pairs that touch (a contact point at negative distance, or
//      within a hair for a simulated body). A pair neither of whose colliders
//      moved or changed flags since its last exact test (stamped on Bullet's
//      pair) keeps that answer, touching or not: resting and sleeping things
//      cost no exact test. Bullet's pair cache keeps each collider's partners,
//      so removing a collider costs its own pairs only.
//   5. The pairs touching are matched against the pairs of the last step (a
//      hash table keyed by the two colliders' slots): known pairs report stay
//      (only where one object has a behaviour type with a stay hook), known
//      pairs not seen report leave, new pairs report enter. The pair list
//      keeps the order in which pairs were first found; the new pairs of one
//      step join it sorted by their colliders' scene order, so the order of
//      events never depends on Bullet's internal order.
// Events hold snapshots (handles, the tag id), are queued while the step runs
// or when a collider switches off between steps, and are delivered in
// deliverContacts. A behaviour may deactivate or destroy things inside an
// event: leaves that causes are queued and delivered in the same pass, and
// every receiver is looked up through a handle just before its event.
//
// Which object receives: the collider's own object only (its behaviours), never
// the object of the rigid body it moves with. A pair of two colliders on the
// same object, or on the same rigid body, reports nothing, and neither does a
// pair whose layers and masks keep them apart.

#include "engine/physics/physics_system.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/narrow_phase.hpp"
#include "engine/physics/physics_state.hpp"
#include "engine/scene/world.hpp"

namespace croc {

using namespace physics_detail;

namespace physics_detail {

std::vector<btBroadphaseProxy*>& LinkedPairCache::partnersOf(btBroadphaseProxy* proxy) {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    return static_cast<PhysicsSystem::Body*>(object->getUserPointer())->boundsPartners;
}

namespace {

void unlink(std::vector<btBroadphaseProxy*>& list, btBroadphaseProxy* proxy) {
    const auto it = std::find(list.begin(), list.end(), proxy);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

}  // namespace

btBroadphasePair* LinkedPairCache::addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(p0, p1);
    if (getNumOverlappingPairs() > before) {
        partnersOf(p0).push_back(p1);
        partnersOf(p1).push_back(p0);
    }
    return pair;
}

void* LinkedPairCache::removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1,
                                             btDispatcher* dispatcher) {
    const int before = getNumOverlappingPairs();
    void* data = btHashedOverlappingPairCache::removeOverlappingPair(p0, p1, dispatcher);
    if (getNumOverlappingPairs() < before) {
        unlink(partnersOf(p0), p1);
        unlink(partnersOf(p1), p0);
    }
    return data;
}

void LinkedPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    for (btBroadphaseProxy* other : partnersOf(proxy))
        if (btBroadphasePair* pair = findPair(proxy, other)) cleanOverlappingPair(*pair, dispatcher);
}

void LinkedPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                                            btDispatcher* dispatcher) {
    partnersCopy_ = partnersOf(proxy);  // the list shrinks as its pairs go
    for (btBroadphaseProxy* other : partnersCopy_)
        removeOverlappingPair(proxy, other, dispatcher);
}

}  // namespace physics_detail

PhysicsSystem::PhysicsSystem(World& world) : world_(world), s_(std::make_unique<State>(this)) {
    s_->dispatcher.setNearCallback(&PhysicsSystem::nearCallback);
}

PhysicsSystem::~PhysicsSystem() {
    // Bullet's own teardown walks every pair once per object; empty the pairs first.
    s_->clearBulletPairs();
    while (!s_->sims.empty())
        destroySim(static_cast<std::uint32_t>(s_->sims.size() - 1));
    for (Body* body : s_->bodies) {  // a freed slot's Body is out of both worlds already
        dropProxy(*body);
        if (body->object.getBroadphaseHandle() != nullptr) s_->world.removeCollisionObject(&body->object);
    }
}

std::size_t PhysicsSystem::colliderCount() const {
    return s_->live.size();
}
std::size_t PhysicsSystem::contactCount() const {
    return s_->pairs.size() - s_->endedPairs;
}
std::uint64_t PhysicsSystem::stepCount() const {
    return s_->step;
}
std::size_t PhysicsSystem::boundsPairCount() const {
    return static_cast<std::size_t>(s_->broadphase.getOverlappingPairCache()->getNumOverlappingPairs());
}

// ---- colliders and rigid bodies ---------------------------------------------

void PhysicsSystem::colliderLive(Collider& collider) {
    if (collider.body_ != Collider::noBody) return;
    State& s = *s_;
    Body& b = s.takeBody();
    b.collider = &collider;
    b.owner = &collider.object();
    b.trigger = collider.isTrigger;
    b.layer = collider.layer;
    b.mask = collider.mask.bits;
    std::uint64_t index = 0;
    const auto& components = b.owner->components();
    while (index < components.size() && components[index].get() != &collider)
        ++index;
    b.sceneKey = (b.owner->order() << 16) | std::min<std::uint64_t>(index, 0xffff);
    if (collider.shape() == Collider::Shape::Sphere) {
        b.makeShape<btSphereShape>(btScalar(0.5));
    } else {
        b.makeShape<btBoxShape>(btVector3(0.5, 0.5, 0.5));
    }
    b.object.setCollisionShape(b.shape.get());
    b.object.setUserPointer(&b);
    b.object.setUserIndex(ColliderObject);
    b.object.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Room for a crowd's partners up front, so a step of pairs forming and ending allocates nothing.
    b.partners.reserve(8);
    b.boundsPartners.reserve(16);
    collider.body_ = b.slot;
    sync(b);  // pose and shape before Bullet first sees it
    b.retestStep = s.step + 1;
    b.liveIndex = static_cast<std::uint32_t>(s.live.size());
    s.live.push_back(&b);
    b.joinIndex = static_cast<std::uint32_t>(s.joining.size());
    s.joining.push_back(&b);
    if (!b.trigger) s.structureDirty = true;
}

void PhysicsSystem::colliderOff(Collider& collider) {
    if (collider.body_ == Collider::noBody) return;
    Body& b = *s_->bodies[collider.body_];
    endPairsOf(b, true);
    removeFromBullet(b);
    removeBody(b);
}

void PhysicsSystem::colliderGone(Collider& collider) {
    if (collider.body_ == Collider::noBody) return;
    Body& b = *s_->bodies[collider.body_];
    State& s = *s_;
    Body* last = s.live.back();
    last->liveIndex = b.liveIndex;
    s.live[b.liveIndex] = last;
    s.live.pop_back();
    b.collider = nullptr;
    collider.body_ = Collider::noBody;
    s.dead.push_back(b.slot);
    leaveSim(b);
    dropProxy(b);
}

// Off the live list and the slot freed; the Bullet object is already out of the world.
void PhysicsSystem::removeBody(Body& b) {
    State& s = *s_;
    if (!b.trigger || b.proxy || b.sim != ~0u) s.structureDirty = true;
    leaveSim(b);
    dropProxy(b);
    if (b.collider != nullptr) {
        Body* last = s.live.back();
        last->liveIndex = b.liveIndex;
        s.live[b.liveIndex] = last;
        s.live.pop_back();
        b.collider->body_ = Collider::noBody;
        b.collider = nullptr;
    }
    s.freeSlots.push_back(b.slot);
}

void PhysicsSystem::Body::recycle() {
    std::vector<std::uint32_t> keptPartners = std::move(partners);
    std::vector<btBroadphaseProxy*> keptBoundsPartners = std::move(boundsPartners);
    keptPartners.clear();
    keptBoundsPartners.clear();
    std::destroy_at(this);
    std::construct_at(this);
    partners = std::move(keptPartners);
    boundsPartners = std::move(keptBoundsPartners);
}

void PhysicsSystem::rigidBodyLive(RigidBody& body) {
    if (body.slot_ == RigidBody::noSlot) {
        body.slot_ = static_cast<std::uint32_t>(s_->moving.size());
        s_->moving.push_back(&body);
    }
    rigidBodiesChanged();
}

void PhysicsSystem::rigidBodyOff(RigidBody& body) {
    if (body.sim_ != RigidBody::noSlot) destroySim(body.sim_);
    if (body.slot_ != RigidBody::noSlot) {
        RigidBody* last = s_->moving.back();
        last->slot_ = body.slot_;
        s_->moving[body.slot_] = last;
        s_->moving.pop_back();
        body.slot_ = RigidBody::noSlot;
    }
    rigidBodiesChanged();
}

void PhysicsSystem::rigidBodyGone(RigidBody& body) {
    rigidBodyOff(body);
}

void PhysicsSystem::rigidBodiesChanged() {
    ++s_->rigidEpoch;
    s_->structureDirty = true;
    s_->retestStep = s_->step + 1;  // pair kinds may change: no pair keeps its last answer
}

RigidBody* PhysicsSystem::rigidBodyOf(Body& body) {
    if (body.rigidEpoch != s_->rigidEpoch) {
        body.rigidBody = body.collider != nullptr ? body.collider->attachedRigidBody() : nullptr;
        body.rigidEpoch = s_->rigidEpoch;
    }
    return body.rigidBody;
}

// ---- the step -----------------------------------------------------------------

void PhysicsSystem::fixedStep(double dt) {
    State& s = *s_;
    ++s.step;
    if (!s.dead.empty()) flushDead(false);
    joinPending();
    if (s.structureDirty) rebuildStructure();
    integrate(static_cast<float>(dt));
    syncLive();
    if (!s.sims.empty() || !s.hooks.empty()) simulate(static_cast<float>(dt));
    s.world.computeOverlappingPairs();
    s.touches.clear();
    testPairs();
    updatePairs();
}

// Each pair of overlapping bounds through the near callback, as Bullet's dispatch would, in the
// cache's order; the colliders of the pairs a few ahead are fetched into the cache meanwhile,
// since reaching them is most of what a pair costs.
void PhysicsSystem::testPairs() {
    State& s = *s_;
    btBroadphasePairArray& pairs = s.pairCache.getOverlappingPairArray();
    const int count = pairs.size();
    constexpr int proxiesAhead = 16;
    constexpr int objectsAhead = 8;
    auto fetchObject = [](const btBroadphaseProxy* proxy) {
        const char* o = static_cast<const char*>(proxy->m_clientObject);
        // The pose, the Body pointer and the Body's own fields after the Bullet object.
        for (std::size_t offset :
             {std::size_t{0}, std::size_t{256}, sizeof(btCollisionObject), sizeof(btCollisionObject) + 64})
            __builtin_prefetch(o + offset);
    };
    for (int i = 0; i < count; ++i) {
        if (i + proxiesAhead < count) {
            __builtin_prefetch(pairs[i + proxiesAhead].m_pProxy0);
            __builtin_prefetch(pairs[i + proxiesAhead].m_pProxy1);
        }
        if (i + objectsAhead < count) {
            fetchObject(pairs[i + objectsAhead].m_pProxy0);
            fetchObject(pairs[i + objectsAhead].m_pProxy1);
        }
        nearCallback(pairs[i], s.dispatcher, s.world.getDispatchInfo());
    }
}

// Every live collider synced, in list order; the colliders a few ahead are fetched into the
// cache meanwhile (each is a Body, its Collider and its object's transform, apart in memory).
void PhysicsSystem::syncLive() {
    State& s = *s_;
    const std::size_t count = s.live.size();
    constexpr std::size_t bodiesAhead = 16;
    constexpr std::size_t partsAhead = 8;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + bodiesAhead < count) {
            const Body& b = *s.live[i + bodiesAhead];
            __builtin_prefetch(&b.collider);
            __builtin_prefetch(&b.layer);
            __builtin_prefetch(&b.dims);
        }
        if (i + partsAhead < count) {
            const Body& b = *s.live[i + partsAhead];
            __builtin_prefetch(b.collider);
            __builtin_prefetch(&b.collider->center);
            __builtin_prefetch(&b.owner->transform());
        }
        sync(*s.live[i]);
    }
}

void PhysicsSystem::integrate(float dt) {
    for (RigidBody* body : s_->moving) {
        if (body->isDynamic() != body->wasDynamic_) {  // Bullet takes it over, or hands it back, this step
            s_->structureDirty = true;
            continue;
        }
        if (body->sim_ != RigidBody::noSlot || body->isKinematic) continue;
        if (body->positionFrozen()) {  // held still: nothing carries over to when it is let go
            body->velocity = Vec3(0, 0, 0);
            continue;
        }
        if (body->useGravity) body->velocity.y += gravity * dt;
        if (body->velocity == Vec3(0, 0, 0)) continue;
        Transform& t = body->transform();
        const Vec3 delta = body->velocity * dt;
        if (t.parent() == nullptr) {
            t.setLocalPosition(t.localPosition() + delta);
        } else {
            t.setPosition(t.position() + delta);
        }
    }
}

// `simulated`: the collider moved with its simulated body, which already knows.
void PhysicsSystem::sync(Body& b, bool simulated) {
    Collider& c = *b.collider;
    if (c.isTrigger != b.trigger) {
        b.trigger = c.isTrigger;
        s_->structureDirty = true;
        if (b.pairCount > 0) {  // a switch while touching: its pairs end and are found anew next step
            endPairsOf(b, true);
            b.blockedStep = s_->step;
        }
        b.retestStep = s_->step + 1;
    }
    if (c.layer != b.layer || c.mask.bits != b.mask) {
        b.layer = c.layer;
        b.mask = c.mask.bits;
        b.retestStep = s_->step;
        if (b.proxy || b.sim != ~0u) {
            dropProxy(b);  // placed again with its new layer and mask
            if (b.sim != ~0u) s_->sims[b.sim]->dirty = true;
            s_->structureDirty = true;
        }
    }
    const Vec3 dims = c.shape() == Collider::Shape::Sphere
                          ? Vec3(static_cast<SphereCollider&>(c).radius, 0, 0)
                          : static_cast<BoxCollider&>(c).size;
    const Transform& t = b.owner->transform();
    // Nothing on the chain changed since the pose was last computed: it is what Bullet has.
    if (t.chainStamp() <= b.poseClock && dims == b.dims && c.center == b.center) return;
    b.poseClock = Transform::changeClock();
    Vec3 position, scale;
    Quat rotation;
    if (t.parent() == nullptr) {  // the common case: local values are world values
        position = t.localPosition();
        rotation = t.localRotation();
        scale = t.localScale();
    } else {
        scale = t.worldPose(position, rotation) ? Vec3(1, 1, 1) : t.lossyScale();
    }
    const bool reshaped = scale != b.scale || dims != b.dims;
    if (!reshaped && position == b.position && rotation == b.rotation && c.center == b.center) return;

    if (reshaped) {
        const Vec3 s = glm::abs(scale);
        if (c.shape() == Collider::Shape::Sphere) {
            const float r = std::abs(dims.x) * std::max(s.x, std::max(s.y, s.z));
            static_cast<btSphereShape&>(*b.shape).setUnscaledRadius(r);
            b.radius = static_cast<btSphereShape&>(*b.shape).getRadius();
        } else {
            auto& box = static_cast<btBoxShape&>(*b.shape);
            const Vec3 half = 0.5f * glm::abs(dims) * s;
            // Bullet keeps its margin inside the box: the outer extents stay exactly `half`.
            const float margin =
                std::min(float(CONVEX_DISTANCE_MARGIN), 0.1f * std::min(half.x, std::min(half.y, half.z)));
            box.setMargin(margin);
            box.setImplicitShapeDimensions(toBt(half - Vec3(margin)));
        }
    }
    b.position = position;
    b.rotation = rotation;
    b.scale = scale;
    b.center = c.center;
    b.dims = dims;
    const Vec3 worldCenter = position + rotation * (scale * c.center);
    const btVector3 origin = toBt(worldCenter);
    const btScalar moved = (origin - b.object.getWorldTransform().getOrigin()).length();
    b.object.setWorldTransform(btTransform(toBt(rotation), origin));
    b.movedStep = s_->step;
    if (b.object.getBroadphaseHandle() != nullptr) submitBounds(b, moved);
    if (b.proxy) placeProxy(b, moved);
    if (b.sim != ~0u && !simulated) s_->sims[b.sim]->dirty = true;
}

// `moved`: how far the collider went since the last step; negative for a collider new to the broadphase.
void PhysicsSystem::submitBounds(Body& b, btScalar moved) {
    btVector3 lo, hi;
    b.shape->getAabb(b.object.getWorldTransform(), lo, hi);
    btScalar slack = minBoundsSlack;
    if (moved > 0 && moved <= maxBoundsSlack)
        slack = std::clamp(boundsLookAhead * moved, minBoundsSlack, maxBoundsSlack);
    const bool inside = b.boundsLo.x() <= lo.x() && b.boundsLo.y() <= lo.y() && b.boundsLo.z() <= lo.z() &&
                        hi.x() <= b.boundsHi.x() && hi.y() <= b.boundsHi.y() && hi.z() <= b.boundsHi.z();
    if (moved >= 0 && inside && b.boundsSlack <= boundsShrink * slack && b.boundsSlack != 0) return;
    b.boundsLo = lo - btVector3(slack, slack, slack);
    b.boundsHi = hi + btVector3(slack, slack, slack);
    b.boundsSlack = slack;
    s_->broadphase.setAabb(b.object.getBroadphaseHandle(), b.boundsLo, b.boundsHi, &s_->dispatcher);
}

namespace {

bool boundsMeet(const btCollisionObject& a, const btCollisionObject& b) {
    btVector3 aLo, aHi, bLo, bHi;
    a.getCollisionShape()->getAabb(a.getWorldTransform(), aLo, aHi);
    b.getCollisionShape()->getAabb(b.getWorldTransform(), bLo, bHi);
    return TestAabbAgainstAabb2(aLo, aHi, bLo, bHi);
}

// Whether the pair's shapes are closer than `gap`, by Bullet's exact test.
bool shapesTouch(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info,
                 btScalar gap) {
    auto* oa = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* ob = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    btCollisionObjectWrapper wa(nullptr, oa->getCollisionShape(), oa, oa->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper wb(nullptr, ob->getCollisionShape(), ob, ob->getWorldTransform(), -1, -1);
    if (pair.m_algorithm == nullptr)
        pair.m_algorithm = dispatcher.findAlgorithm(&wa, &wb, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (pair.m_algorithm == nullptr) return false;
    btManifoldResult result(&wa, &wb);
    pair.m_algorithm->processCollision(&wa, &wb, info, &result);
    btPersistentManifold* manifold = result.getPersistentManifold();
    if (manifold == nullptr) return false;
    bool touching = false;
    for (int i = 0; i < manifold->getNumContacts() && !touching; ++i)
        touching = manifold->getContactPoint(i).getDistance() < gap;
    manifold->clearManifold();
    return touching;
}

}  // namespace

PhysicsSystem::PairKind PhysicsSystem::pairKind(Body& a, Body& b) {
    if (a.collider == nullptr || b.collider == nullptr || a.owner == b.owner) return PairKind::None;
    if (a.blockedStep == s_->step || b.blockedStep == s_->step) return PairKind::None;
    RigidBody* ra = rigidBodyOf(a);
    RigidBody* rb = rigidBodyOf(b);
    if (ra != nullptr && ra == rb) return PairKind::None;  // parts of one body
    if (!layerMeets(a.layer, b.mask) || !layerMeets(b.layer, a.mask)) return PairKind::None;
    if (a.trigger || b.trigger) return PairKind::Trigger;
    if (ra == nullptr && rb == nullptr) return PairKind::None;
    return PairKind::Solid;
}

// Bullet's default near callback, narrowed: only pairs that can report anything
// get the exact test, and the result is read at once. The manifold is cleared
// afterwards, so each step's answer comes from that step's positions alone.
void PhysicsSystem::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                 const btDispatcherInfo& info) {
    PhysicsSystem& self = *static_cast<Dispatcher&>(dispatcher).system();
    auto* oa = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* ob = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    Body& a = *static_cast<Body*>(oa->getUserPointer());
    Body& b = *static_cast<Body*>(ob->getUserPointer());
    const PairKind kind = self.pairKind(a, b);
    if (kind == PairKind::None) return;
    State& s = *self.s_;
    // Tested at or after every change of either collider: the answer stands, touching only if it was.
    const auto tested = static_cast<std::uint32_t>(pair.m_internalTmpValue);
    const bool asBefore = tested != 0 && tested >= s.retestStep && a.movedStep <= tested &&
                          b.movedStep <= tested && a.retestStep <= tested && b.retestStep <= tested;
    if (asBefore) {
        const std::uint32_t index = s.table.find(pairKey(a.slot, b.slot));
        if (index == KeyTable::none || s.pairs[index].kind == PairKind::None) return;
        if (s.pairs[index].kind == kind) {
            s.touches.push_back({std::min(a.slot, b.slot), std::max(a.slot, b.slot), kind, index});
            return;
        }
    }
    pair.m_internalTmpValue = static_cast<int>(s.step);
    const btScalar gap = kind == PairKind::Solid && (a.sim != ~0u || b.sim != ~0u) ? restingGap : 0;
    if (a.radius >= 0 && b.radius >= 0) {
        if (spheresTouch(oa->getWorldTransform().getOrigin(), a.radius, ob->getWorldTransform().getOrigin(),
                         b.radius, gap))
            s.touches.push_back({std::min(a.slot, b.slot), std::max(a.slot, b.slot), kind});
        return;
    }

    // The broadphase holds widened bounds; shapes whose own bounds are apart are apart (a resting
    // gap is not looked for past them), and need none of the memory Bullet gives each pair it tests.
    const bool boundsFirst = gap > 0;
    if (boundsFirst && !boundsMeet(*oa, *ob)) return;
    switch (primitivesTouch(*oa, *ob, gap)) {
        case PrimitiveAnswer::Apart:
            return;
        case PrimitiveAnswer::Touching:
            break;
        case PrimitiveAnswer::NotPrimitive:
            if ((!boundsFirst && !boundsMeet(*oa, *ob)) || !shapesTouch(pair, dispatcher, info, gap)) return;
            break;
    }
    s.touches.push_back({std::min(a.slot, b.slot), std::max(a.slot, b.slot), kind});
}

void PhysicsSystem::updatePairs() {
    State& s = *s_;
    s.sharingPass = ++s.pairUpdates;
    for (const State::Touch& t : s.touches) {
        const std::uint32_t index = t.pair != KeyTable::none ? t.pair : s.table.find(pairKey(t.a, t.b));
        if (index != KeyTable::none && s.pairs[index].kind == t.kind) {
            s.pairs[index].seen = s.step;
        } else {
            s.fresh.push_back(
                t);  // new, or its kind changed (a rigid body came or went): ends and starts anew
        }
    }
    // The pair keeps its answer too, so a stay nobody hears costs no look at either collider.
    const std::uint64_t listenersMade = stayListenersMade.load(std::memory_order_relaxed);
    // A stay reads both colliders' sides and their objects: those of the pairs a few ahead are
    // fetched into the cache meanwhile.
    constexpr std::size_t bodiesAhead = 8;
    constexpr std::size_t objectsAhead = 4;
    auto fetch = [&](std::size_t index, bool objects) {
        const State::Pair& ahead = s.pairs[index];
        if (ahead.kind != PairKind::Trigger || !ahead.heard) return;
        for (std::uint32_t slot : {ahead.a, ahead.b}) {
            const Body& body = *s.bodies[slot];
            if (objects) {
                __builtin_prefetch(body.owner);
            } else {
                __builtin_prefetch(&body.side);
                __builtin_prefetch(&body.sharedPass);
            }
        }
    };
    const std::size_t count = s.pairs.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + bodiesAhead < count) fetch(i + bodiesAhead, false);
        if (i + objectsAhead < count) fetch(i + objectsAhead, true);
        State::Pair& p = s.pairs[i];
        if (p.kind == PairKind::None) continue;
        Body& a = *s.bodies[p.a];
        Body& b = *s.bodies[p.b];
        if (p.seen == s.step) {
            if (p.kind != PairKind::Trigger) continue;
            if (p.listenersSeen != listenersMade) {
                p.listenersSeen = listenersMade;
                p.heard = a.listensToStays() || b.listensToStays();
            }
            if (p.heard) queue(TriggerStay, a, b);
            continue;
        }
        if (p.kind == PairKind::Trigger) queue(TriggerLeave, a, b);
        endPair(i);
    }
    // Ended pairs wait in place until they are a quarter of the list: a field where a few pairs
    // end every step rebuilds the list and its table every few steps, not every step.
    if (s.endedPairs * 4 > s.pairs.size()) compactPairs();
    if (!s.fresh.empty()) startPairs();
    s.sharingPass = 0;
}

void PhysicsSystem::startPairs() {
    State& s = *s_;
    auto sceneOrder = [&](const State::Touch& t) {
        std::uint64_t ka = s.bodies[t.a]->sceneKey, kb = s.bodies[t.b]->sceneKey;
        return std::pair(std::min(ka, kb), std::max(ka, kb));
    };
    std::sort(s.fresh.begin(), s.fresh.end(),
              [&](const State::Touch& x, const State::Touch& y) { return sceneOrder(x) < sceneOrder(y); });
    for (const State::Touch& t : s.fresh) {
        Body& a = *s.bodies[t.a];
        Body& b = *s.bodies[t.b];
        s.table.insert(pairKey(t.a, t.b), static_cast<std::uint32_t>(s.pairs.size()));
        s.pairs.push_back({t.a, t.b, t.kind, s.step, ~std::uint64_t{0}, false});
        ++a.pairCount;
        ++b.pairCount;
        a.partners.push_back(t.b);
        b.partners.push_back(t.a);
        queue(t.kind == PairKind::Trigger ? TriggerEnter : CollisionEnter, a, b);
    }
    s.fresh.clear();
}

// A stay nobody hears is never built: only a type with a stay hook makes one. Disabled ones count,
// so one enabled during delivery hears the stays still to come; one added during delivery hears
// them from the next step on. Looked at again only once some such component was made.
bool PhysicsSystem::Body::listensToStays() {
    const std::uint64_t made = stayListenersMade.load(std::memory_order_relaxed);
    if (made == listenersSeen) return hearsStays;
    listenersSeen = made;
    const auto& components = owner->components();
    hearsStays = std::any_of(components.begin(), components.end(),
                             [](const auto& c) { return (c->type().hooks & HookTriggerStay) != 0; });
    return hearsStays;
}

// Marks the pair ended; the pair list drops it at its next compaction.
void PhysicsSystem::endPair(std::size_t index) {
    State& s = *s_;
    State::Pair& p = s.pairs[index];
    Body& a = *s.bodies[p.a];
    Body& b = *s.bodies[p.b];
    --a.pairCount;
    --b.pairCount;
    auto drop = [](std::vector<std::uint32_t>& list, std::uint32_t slot) {
        const auto it = std::find(list.begin(), list.end(), slot);
        *it = list.back();
        list.pop_back();
    };
    drop(a.partners, p.b);
    drop(b.partners, p.a);
    p.kind = PairKind::None;
    ++s.endedPairs;
}

// Ends the body's pairs through its own list of partners, so that switching off many
// colliders costs each one its own pairs, not the whole list; leaves go out in pair order.
void PhysicsSystem::endPairsOf(Body& body, bool report) {
    if (body.pairCount == 0) return;
    State& s = *s_;
    std::vector<std::uint32_t>& indices = s.ending;
    indices.clear();
    for (std::uint32_t other : body.partners)
        indices.push_back(s.table.find(pairKey(body.slot, other)));
    std::sort(indices.begin(), indices.end());
    // Nothing runs between these leaves: they share each collider's side, as a pair update's events do.
    const bool sharing = s.sharingPass == 0;
    if (sharing) s.sharingPass = ++s.pairUpdates;
    for (std::uint32_t index : indices) {
        State::Pair& p = s.pairs[index];
        if (report && p.kind == PairKind::Trigger) queue(TriggerLeave, *s.bodies[p.a], *s.bodies[p.b]);
        endPair(index);
    }
    if (sharing) s.sharingPass = 0;
}

void PhysicsSystem::compactPairs() {
    State& s = *s_;
    std::erase_if(s.pairs, [](const State::Pair& p) { return p.kind == PairKind::None; });
    s.endedPairs = 0;
    s.table.clear();
    for (std::size_t i = 0; i < s.pairs.size(); ++i)
        s.table.insert(pairKey(s.pairs[i].a, s.pairs[i].b), static_cast<std::uint32_t>(i));
}

// Each collider keeps the side its events show, taken again only when its parent or
// rigid body may have changed; the tag is read at every event.
const Contact& PhysicsSystem::sideOf(Body& body) {
    Contact& c = body.side;
    if (body.sideEpoch != s_->rigidEpoch || c.parent.get() != body.owner->parent()) {
        c.collider.reset(body.collider);
        c.object.reset(body.owner);
        c.parent.reset(body.owner->parent());
        c.rigidBody.reset(rigidBodyOf(body));
        c.world = &world_;
        body.sideEpoch = s_->rigidEpoch;
    }
    c.tagId = body.owner->tagId();
    return c;
}

// The index of the body's side among the pending sides: taken once per pair update, anew for
// each event queued elsewhere (behaviours may have changed it in between).
std::uint32_t PhysicsSystem::pendingSide(Body& body) {
    State& s = *s_;
    if (s.sharingPass != 0 && body.sharedPass == s.sharingPass) return body.sharedSide;
    const auto index = static_cast<std::uint32_t>(s.pending.sides.size());
    s.pending.sides.push_back({sideOf(body), body.listenersSeen, body.hearsStays});
    body.sharedPass = s.sharingPass;
    body.sharedSide = index;
    return index;
}

void PhysicsSystem::queue(int event, Body& a, Body& b) {
    const std::uint32_t sideA = pendingSide(a);
    s_->pending.events.push_back({static_cast<EventKind>(event), {sideA, pendingSide(b)}});
}

// Colliders destroyed while live (a scene unload, the end of the World): their
// pairs end without events. Bullet's pair cache removes each one's pairs through
// its own list of partners, so this costs what the dead had, not the whole world.
void PhysicsSystem::flushDead(bool unloading) {
    State& s = *s_;
    auto isDead = [&](std::uint32_t slot) { return s.bodies[slot]->collider == nullptr; };
    bool ended = s.endedPairs > 0;
    for (State::Pair& p : s.pairs) {
        if (p.kind == PairKind::None || (!isDead(p.a) && !isDead(p.b))) continue;
        endPair(static_cast<std::size_t>(&p - s.pairs.data()));
        ended = true;
    }
    if (ended) compactPairs();
    if (unloading) {
        std::erase_if(s.pending.events, [&](const State::Event& e) {
            return !s.pending.sides[e.sides[0]].contact.object.valid() ||
                   !s.pending.sides[e.sides[1]].contact.object.valid();
        });
    }
    for (std::uint32_t slot : s.dead) {
        removeFromBullet(*s.bodies[slot]);
        removeBody(*s.bodies[slot]);
    }
    s.dead.clear();
}

// Colliders made live between steps enter Bullet's world together, before the
// step or a query needs them; their pairs are found by the next broadphase
// update, each from the grid cells it covers.
void PhysicsSystem::joinPending() {
    State& s = *s_;
    if (s.joining.empty()) return;
    constexpr std::size_t bodiesAhead = 8;  // a burst's Bodies are cold: fetched a few ahead
    for (std::size_t i = 0; i < s.joining.size(); ++i) {
        if (i + bodiesAhead < s.joining.size()) {
            const Body& next = *s.joining[i + bodiesAhead];
            __builtin_prefetch(&next.object);
            __builtin_prefetch(&next.object.getWorldTransform());
            __builtin_prefetch(next.shape.get());
            __builtin_prefetch(&next.boundsLo);
        }
        Body* b = s.joining[i];
        b->joinIndex = ~0u;
        s.world.addCollisionObject(&b->object);
        // Bullet placed it with its shape's own bounds: those stand until it first moves,
        // so a collider that never moves is filed in the grid once.
        b->shape->getAabb(b->object.getWorldTransform(), b->boundsLo, b->boundsHi);
        b->boundsSlack = 0;
    }
    s.joining.clear();
}

void PhysicsSystem::removeFromBullet(Body& b) {
    State& s = *s_;
    if (b.joinIndex != ~0u) {  // never entered
        Body* last = s.joining.back();
        last->joinIndex = b.joinIndex;
        s.joining[b.joinIndex] = last;
        s.joining.pop_back();
        b.joinIndex = ~0u;
        return;
    }
    // Its pairs go first, each looked up once: Bullet's removal would clean each pair, then look
    // it up again to remove it.
    s.pairCache.removeOverlappingPairsContainingProxy(b.object.getBroadphaseHandle(), &s.dispatcher);
    s.world.removeCollisionObject(&b.object);
}

void PhysicsSystem::sceneUnloaded() {
    flushDead(true);
}

// ---- delivery -------------------------------------------------------------------

void PhysicsSystem::deliverContacts() {
    State& s = *s_;
    while (!s.pending.events.empty()) {
        // Leaves caused inside an event (a deactivation) queue up behind and go out in this same pass.
        std::swap(s.delivering, s.pending);
        const std::vector<ContactSide>& sides = s.delivering.sides;
        for (std::size_t i = 0; i < s.delivering.events.size(); ++i) {
            const State::Event& e = s.delivering.events[i];
            const ContactSide* side[2] = {&sides[e.sides[0]], &sides[e.sides[1]]};
            const bool hears[2] = {mayHear(e.kind, *side[0]), mayHear(e.kind, *side[1])};
            SceneObject* object[2] = {hears[0] ? side[0]->contact.object.get() : nullptr,
                                      hears[1] ? side[1]->contact.object.get() : nullptr};
            // Both objects hear it: the earlier in scene order first.
            const int first =
                object[0] != nullptr && object[1] != nullptr && object[1]->order() < object[0]->order() ? 1
                                                                                                        : 0;
            for (int k = 0; k < 2; ++k) {
                const int receiver = k == 0 ? first : 1 - first;
                if (object[receiver] != nullptr)
                    deliver(e.kind, *object[receiver], side[1 - receiver]->contact);
            }
        }
        s.delivering.clear();
    }
}

// False when the side's object certainly has no component that would do anything with the
// event: a stay goes only to a type with a stay hook. What its body knew when the event was
// found stands while no such component was made since; otherwise the body looks again.
bool PhysicsSystem::mayHear(int event, const ContactSide& side) {
    if (event != TriggerStay) return true;
    if (side.listenersSeen == stayListenersMade.load(std::memory_order_relaxed)) return side.hearsStays;
    const Collider* collider = side.contact.collider.get();
    if (collider == nullptr || collider->body_ == Collider::noBody) return true;
    Body& body = *s_->bodies[collider->body_];
    return body.collider != collider || body.listensToStays();
}

void PhysicsSystem::deliver(int event, SceneObject& object, const Contact& contact) {
    // By index: a behaviour may add components while it handles the event.
    for (std::size_t c = 0; c < object.components().size(); ++c) {
        Component& component = *object.components()[c];
        const TypeInfo& type = component.type();
        if (!type.isBehaviour || (type.hooks & HookContacts) == 0 || !component.isActiveAndEnabled())
            continue;
        auto& behaviour = static_cast<Behaviour&>(component);
        world_.guarded(behaviour, eventNames[event], [&] {
            switch (event) {
                case TriggerEnter:
                    behaviour.onTriggerEnter(contact);
                    break;
                case TriggerStay:
                    behaviour.onTriggerStay(contact);
                    break;
                case TriggerLeave:
                    behaviour.onTriggerLeave(contact);
                    break;
                case CollisionEnter:
                    behaviour.onCollisionEnter(contact);
                    break;
            }
        });
    }
}

}  // namespace croc
