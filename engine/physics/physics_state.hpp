#pragma once
// The PhysicsSystem's own state, shared by its source files (the step and
// contacts, the dynamics, the queries). Nothing outside engine/physics includes it.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/contact.hpp"
#include "engine/physics/grid_broadphase.hpp"
#include "engine/physics/key_table.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/physics/rigid_body.hpp"

namespace croc {

namespace physics_detail {

enum EventKind : std::uint8_t { TriggerEnter, TriggerStay, TriggerLeave, CollisionEnter };
inline constexpr const char* eventNames[] = {"trigger enter", "trigger stay", "trigger leave",
                                             "collision enter"};

inline btVector3 toBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat fromBt(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// What a collision object in one of the two Bullet worlds stands for (its user index).
enum ObjectRole : int { ColliderObject = 0, ProxyObject = 1, SimObject = 2 };

// A solid pair with a simulated body touches while the shapes are this close (m):
// the solver rests bodies at about zero distance, sometimes a hair apart.
constexpr btScalar restingGap = 0.01f;

inline bool layerMeets(int layer, std::uint32_t mask) {
    return layer >= 0 && layer < layerCount && (mask >> layer & 1u) != 0;
}

// One hit of a ray, as a query collects them.
struct RayHit {
    const btCollisionObject* object;
    btScalar fraction;
    btVector3 point, normal;
};

// The dynamics world's pair filter: layers and masks (the proxies' filter group is
// their layer's bit, the mask their mask), and never two colliders without a
// simulated body between them.
struct LayerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
            (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
            return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return a->getUserIndex() == SimObject || b->getUserIndex() == SimObject;
    }
};

// Broadphase bounds slack, in m: as far as the collider went in its last step,
// this many times over, within these limits. A jump past the upper limit is a
// placement, not a speed, and gets the least slack.
constexpr btScalar minBoundsSlack = 0.1f;
constexpr btScalar maxBoundsSlack = 1.0f;
constexpr btScalar boundsLookAhead = 4;
// Bounds this many times fatter than the speed asks for are drawn in again.
constexpr btScalar boundsShrink = 4;
// The broadphase grid's cell, in m: about twice the bounds of a person-sized collider with its slack.
constexpr btScalar gridCell = 3;

class Dispatcher : public btCollisionDispatcher {
  public:
    Dispatcher(btCollisionConfiguration* config, PhysicsSystem* system)
        : btCollisionDispatcher(config), system_(system) {}
    PhysicsSystem* system() const { return system_; }

  private:
    PhysicsSystem* system_;
};

// Bullet's pair cache, keeping each collider's list of bounds partners, so that
// removing one collider touches only its own pairs (the stock cache walks every
// pair for each removal, which makes removing many colliders quadratic).
// Only for the collision world, whose proxies all belong to Bodies.
class LinkedPairCache : public btHashedOverlappingPairCache {
  public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) override;
    void* removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1,
                                btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

    static const std::vector<btBroadphaseProxy*>& partners(btBroadphaseProxy* proxy) {
        return partnersOf(proxy);
    }

  private:
    static std::vector<btBroadphaseProxy*>& partnersOf(btBroadphaseProxy* proxy);
    std::vector<btBroadphaseProxy*> partnersCopy_;
};

inline std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    return (static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
}

}  // namespace physics_detail

enum class PhysicsSystem::PairKind : std::uint8_t { None, Trigger, Solid };

struct PhysicsSystem::Body {
    // The shape lives in the Body's own room, so a collider going live allocates no shape.
    struct EndInPlace {
        void operator()(btConvexInternalShape* held) const { std::destroy_at(held); }
    };
    template <class Shape, class... Args>
    void makeShape(Args&&... args) {
        static_assert(sizeof(Shape) <= sizeof(shapeRoom), "the shape fits the record's room");
        static_assert(alignof(Shape) <= shapeAlignment, "the room's alignment suits it");
        shape.reset(new (shapeRoom) Shape(std::forward<Args>(args)...));
    }

    btCollisionObject object;
    // What the step reads of every pair and every live collider, together right after the
    // Bullet object, so that a collider costs a few cache lines a step.
    Collider* collider = nullptr;  // null once destroyed (waiting for flushDead)
    SceneObject* owner = nullptr;
    std::uint64_t movedStep = 0;     // the last step the engine found it moved or reshaped
    std::uint64_t retestStep = 0;    // its pairs get the exact test again from this step (new, new flags)
    std::uint64_t blockedStep = 0;   // forms no pair in this step (its trigger flag just switched)
    std::uint64_t poseClock = 0;     // the transform clock when its world pose was last computed
    RigidBody* rigidBody = nullptr;  // valid while rigidEpoch is current
    std::uint32_t rigidEpoch = 0;
    std::uint32_t slot = 0;
    int layer = 0;  // the collider's layer and mask as of the last sync
    std::uint32_t mask = ~0u;
    // In the dynamics world: a part of a simulated body's shape, or its own kinematic stand-in.
    std::uint32_t sim = ~0u;
    btScalar radius = -1;  // a sphere's radius as its Bullet shape holds it; negative for a box
    bool trigger = false;
    bool proxyAwake = false;  // on the State's list of moving proxies

    static constexpr std::size_t shapeAlignment = 16;
    alignas(shapeAlignment) std::byte shapeRoom[std::max(sizeof(btSphereShape), sizeof(btBoxShape))];
    std::unique_ptr<btConvexInternalShape, EndInPlace> shape;
    std::uint64_t sceneKey = 0;  // object order, then component index
    std::uint32_t liveIndex = 0;
    std::uint32_t joinIndex = ~0u;  // on the State's list of colliders waiting to enter Bullet's world
    std::uint32_t pairCount = 0;
    std::unique_ptr<btRigidBody> proxy;
    std::vector<std::uint32_t> partners;             // slots of the colliders it touches (pairs)
    std::vector<btBroadphaseProxy*> boundsPartners;  // its pairs in Bullet's pair cache
    Contact side;                                    // what the other side of its events receives
    std::uint32_t sideEpoch = 0;                     // the rigid epoch `side` was taken in
    std::uint32_t sharedSide = 0;                    // its side's index among the pending sides...
    std::uint64_t sharedPass = 0;                    // ...as queued in this pair update
    // The bounds the broadphase holds: the shape's own, widened by a slack that
    // grows with the collider's speed, so a moving collider is refiled in the
    // grid only every few steps.
    btVector3 boundsLo{0, 0, 0};
    btVector3 boundsHi{0, 0, 0};
    btScalar boundsSlack = 0;
    // What Bullet was last given.
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    Vec3 center{0, 0, 0};
    Vec3 dims{-1, -1, -1};         // box size, or sphere radius in x
    std::uint64_t queryStamp = 0;  // the last overlap query that listed it

    // Contact pipeline. Whether its object has a component of a type with a trigger stay hook,
    // as of `listenersSeen` such components made anywhere.
    bool hearsStays = false;
    std::uint64_t listenersSeen = ~std::uint64_t{0};
    bool listensToStays();
    // Back to a new Body's state for its slot's next collider, keeping the partner lists' room.
    void recycle();
};

// One side of a queued contact event: the Contact the other object receives, and what its
// collider's body knew of its own object's stay listeners when the event was found.
struct PhysicsSystem::ContactSide {
    Contact contact;
    std::uint64_t listenersSeen;
    bool hearsStays;
};

// A rigid body Bullet simulates: one compound shape over its solid colliders,
// in the body object's frame (the object's origin is the centre of mass).
struct PhysicsSystem::Sim {
    struct Material {
        float mass, drag, angularDrag, friction, bounciness;
        bool useGravity, continuousCollision;
        RigidBodyConstraints constraints;
        bool operator==(const Material&) const = default;
    };

    explicit Sim(RigidBody& b)
        : body(&b),
          compound(false),
          bullet(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &compound)) {}

    RigidBody* body;
    btCompoundShape compound;
    btRigidBody bullet;
    std::vector<Body*> parts;
    std::uint32_t index = 0;
    bool dirty = true;  // its parts or their placement changed: the compound is rebuilt before the next step
    bool awake = true;  // Bullet had it awake after the last step
    Material material{};
    // The object's pose and the velocities as last written back (or handed to Bullet):
    // a difference before a step is the game's own write.
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 velocity{0, 0, 0};
    Vec3 angularVelocity{0, 0, 0};
};

struct PhysicsSystem::State {
    struct Pair {
        std::uint32_t a, b;  // body slots
        PairKind kind;
        std::uint64_t seen;  // the last step it touched
        // Whether one side hears stays, as of `listenersSeen` stay listeners made anywhere.
        std::uint64_t listenersSeen = ~std::uint64_t{0};
        bool heard = false;
    };
    struct Touch {
        std::uint32_t a, b;
        PairKind kind;
        std::uint32_t pair = physics_detail::KeyTable::none;  // its index in pairs, where already known
    };
    struct Event {
        physics_detail::EventKind kind;
        std::uint32_t sides[2];  // sides[i] describes collider i; the other side's object receives it
    };
    // Events and the sides they show, taken when each event was found. The events of one pair
    // update share each collider's side: nothing runs between them that could change it.
    struct Events {
        std::vector<Event> events;
        std::vector<ContactSide> sides;
        void clear() {
            events.clear();
            sides.clear();
        }
    };

    explicit State(PhysicsSystem* system)
        : dispatcher(&config, system),
          broadphase(pairCache, &physics_detail::LinkedPairCache::partners, physics_detail::gridCell),
          world(&dispatcher, &broadphase, &config),
          dynDispatcher(&config),
          dynamics(&dynDispatcher, &dynBroadphase, &solver, &config) {
        dynamics.setGravity(btVector3(0, PhysicsSystem::gravity, 0));
        dynamics.setForceUpdateAllAabbs(false);  // sleeping bodies and resting colliders keep theirs
        dynBroadphase.getOverlappingPairCache()->setOverlapFilterCallback(&layerFilter);
    }

    btDefaultCollisionConfiguration config;
    physics_detail::Dispatcher dispatcher;
    physics_detail::LinkedPairCache pairCache;
    physics_detail::GridBroadphase broadphase;
    btCollisionWorld world;  // every live collider, for contacts and queries

    // The dynamics world: simulated bodies, and a kinematic proxy for every solid
    // collider that is not part of one (only while some body is simulated).
    physics_detail::LayerFilter layerFilter;
    btCollisionDispatcher dynDispatcher;
    btDbvtBroadphase dynBroadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics;
    std::vector<std::unique_ptr<Sim>> sims;
    std::vector<Body*> movingProxies;  // proxies Bullet sees moving (awake)
    std::vector<StepHook*> hooks;
    std::size_t proxyCount = 0;
    std::uint64_t queryStamp = 0;
    std::vector<Body*> queryBodies;  // query buffers, kept so queries allocate only to grow
    std::vector<const btCollisionObject*> touched;
    std::vector<physics_detail::RayHit> rayHits;
    bool structureDirty = false;  // which collider stands for what in the dynamics world may have changed

    // By slot. A slot keeps its Body when freed (out of both worlds, reset when taken
    // again); Bodies are made in blocks, a block
    // as big as all before it (16 to 1024), so a burst of colliders going live allocates little.
    std::vector<Body*> bodies;
    std::vector<std::unique_ptr<Body[]>> bodyBlocks;
    std::size_t blockSize = 0;  // of the last block
    std::size_t blockUsed = 0;  // of those, handed out
    std::vector<std::uint32_t> freeSlots;

    Body& takeBody() {
        if (!freeSlots.empty()) {
            const std::uint32_t slot = freeSlots.back();
            freeSlots.pop_back();
            Body& b = *bodies[slot];
            b.recycle();  // here rather than when freed: its memory is touched once, not twice
            b.slot = slot;
            return b;
        }
        if (blockUsed == blockSize) {
            blockSize = std::clamp<std::size_t>(bodies.size(), 16, 1024);
            blockUsed = 0;
            bodyBlocks.push_back(std::make_unique<Body[]>(blockSize));
        }
        Body& b = bodyBlocks.back()[blockUsed++];
        b.slot = static_cast<std::uint32_t>(bodies.size());
        bodies.push_back(&b);
        return b;
    }
    std::vector<Body*> live;          // colliders in Bullet's world, or waiting to join it
    std::vector<Body*> joining;       // made live since Bullet's world was last needed
    std::vector<std::uint32_t> dead;  // destroyed while live: dropped silently at the next flush
    std::vector<RigidBody*> moving;   // live rigid bodies
    std::uint32_t rigidEpoch = 1;

    std::vector<Pair> pairs;         // in the order first found; ended ones (kind None) until compacted
    std::size_t endedPairs = 0;      // of those, ended and not compacted yet
    std::uint64_t retestStep = 0;    // from this step on, every pair gets the exact test again
    physics_detail::KeyTable table;  // pair key -> index in pairs (maybe an ended one, until compacted)
    std::vector<Touch> touches;
    std::vector<Touch> fresh;
    std::vector<std::uint32_t> ending;  // pair indices, while one collider's pairs end
    Events pending;
    Events delivering;
    std::uint64_t pairUpdates = 0;
    std::uint64_t sharingPass = 0;  // the pair update queueing now, whose events share sides; 0 outside one
    std::uint64_t step = 0;

    void clearBulletPairs() {
        btOverlappingPairCache* cache = broadphase.getOverlappingPairCache();
        btBroadphasePairArray& array = cache->getOverlappingPairArray();
        while (array.size() > 0) {
            btBroadphasePair& p = array[array.size() - 1];
            cache->removeOverlappingPair(p.m_pProxy0, p.m_pProxy1, &dispatcher);
        }
    }
};

}  // namespace croc
